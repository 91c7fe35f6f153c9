// Statements are kept prepared between uses; a use must never see what an
// earlier one left behind.
#include "store/database.h"

#include <gtest/gtest.h>

namespace sandrel {
namespace {

class DatabaseStatements : public ::testing::Test {
 protected:
  void SetUp() override {
    db.Exec("CREATE TABLE t (k INTEGER, v TEXT); INSERT INTO t VALUES (1, 'a'), (2, 'b'), (3, 'c');");
  }
  int64_t CountWhere(int64_t k) {
    auto s = db.Prepare("SELECT COUNT(*) FROM t WHERE k = ?1 OR ?1 IS NULL");
    if (k != 0) s.Bind(1, k);
    s.Step();
    return s.Int(0);
  }
  Database db{":memory:"};
};

TEST_F(DatabaseStatements, AReusedStatementStartsUnboundAndFromTheTop) {
  EXPECT_EQ(CountWhere(2), 1);
  EXPECT_EQ(CountWhere(0), 3);  // the 2 bound before is gone: NULL matches every row
  EXPECT_EQ(CountWhere(3), 1);
}

TEST_F(DatabaseStatements, TheSameSqlTwiceAtOnceGivesTwoIndependentStatements) {
  const char* sql = "SELECT k FROM t ORDER BY k";
  auto outer = db.Prepare(sql);
  ASSERT_TRUE(outer.Step());
  {
    auto inner = db.Prepare(sql);
    int rows = 0;
    while (inner.Step()) ++rows;
    EXPECT_EQ(rows, 3);
  }
  ASSERT_TRUE(outer.Step());
  EXPECT_EQ(outer.Int(0), 2);
  auto again = db.Prepare(sql);  // one of the two copies, from the top
  ASSERT_TRUE(again.Step());
  EXPECT_EQ(again.Int(0), 1);
}

TEST_F(DatabaseStatements, AStatementLeftMidwayHoldsNothingOpen) {
  db.Exec("SAVEPOINT s; INSERT INTO t VALUES (4, 'd');");
  {
    auto s = db.Prepare("SELECT v FROM t");
    ASSERT_TRUE(s.Step());
  }
  // A statement still stepping would keep the table busy.
  EXPECT_NO_THROW(db.Exec("ROLLBACK TO s; RELEASE s; DROP TABLE t;"));
}

TEST_F(DatabaseStatements, SqlThatDoesNotCompileThrowsAndTheDatabaseGoesOn) {
  EXPECT_THROW(db.Prepare("SELECT nothing FROM nowhere"), DatabaseError);
  EXPECT_EQ(CountWhere(1), 1);
}

}  // namespace
}  // namespace sandrel
