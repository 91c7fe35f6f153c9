#include "core/store/query_cursor.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/store/database_connection.h"
#include "core/store/prepared_statement.h"
#include "core/store/statement_executor.h"
#include "core/store/tests/store_test_support.h"

namespace quarnel {
namespace {

class RecordsetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    connection_ = DatabaseConnection::OpenConnection(dir_.path() / "typed.db", "secret");
    ASSERT_TRUE(connection_);
    executor_ = StatementExecutor::Create(connection_->handle());
    ASSERT_TRUE(executor_);
  }

  std::optional<int> Run(const std::string& sql, std::vector<DbValue> params = {}) {
    auto statement = PreparedStatement::Prepare(connection_->handle(), sql);
    if (!statement) return std::nullopt;
    return executor_->ExecuteStatement(*statement, params);
  }

  bool Open(QueryCursor& set, const std::string& sql) {
    query_ = PreparedStatement::Prepare(connection_->handle(), sql);
    return query_ && set.Open(*executor_, *query_);
  }

  test::TempDir dir_;
  std::unique_ptr<DatabaseConnection> connection_;
  std::unique_ptr<StatementExecutor> executor_;
  std::unique_ptr<PreparedStatement> query_;
};

constexpr int32_t kUntouched = 77;

struct ReadCase {
  const char* name;
  const char* declaredType;
  DbValue value;
  bool textOk;
  std::string text;
  bool intOk;
  int32_t intValue;
  bool longOk;
  int32_t longValue;  // kUntouched when the read leaves the output alone
  double doubleValue;
  bool onlineOk;
  bool online;  // stays true when the read leaves the output alone
  bool timeOk;
  DeviceTime time;  // stays the origin when the read leaves the output alone
};

TEST_F(RecordsetTest, TypedReadsFollowTheDeclaredTypeAndTheStoredValue) {
  const DeviceTime origin;
  const DeviceTime noon = DeviceTime::At(MakeLocalTime(2000, 1, 1, 12, 0, 0));
  const std::vector<ReadCase> cases{
      {"integer", "INTEGER", int64_t{42}, true, "42", true, 42, true, 42, 42, false, true, false,
       origin},
      {"negative", "INTEGER", int64_t{-7}, true, "-7", true, -7, true, -7, -7, false, true, false,
       origin},
      {"beyond 32 bits", "INTEGER", int64_t{0x100000005}, true, "4294967301", false, kUntouched,
       true, 5, 4294967301.0, false, true, false, origin},
      {"small integer", "SMALLINT", int64_t{255}, true, "255", true, 255, true, 255, 255, false,
       true, false, origin},
      {"double", "DOUBLE", 2.5, true, "2.500000", false, kUntouched, false, kUntouched, 2.5, false,
       true, false, origin},
      {"text", "TEXT", std::string("O'Brien; --"), true, "O'Brien; --", false, kUntouched, false,
       kUntouched, 0, false, true, false, origin},
      {"yes", "BOOLEAN", YesNo{true}, true, "T", true, 1, true, 1, 1, true, true, false, origin},
      {"no", "BOOLEAN", YesNo{false}, true, "F", true, 0, true, 0, 0, true, false, false, origin},
      {"yes as -1", "BOOLEAN", int64_t{-1}, true, "T", true, -1, true, -1, -1, true, true, false,
       origin},
      {"yes/no holding 2", "BOOLEAN", int64_t{2}, true, "T", true, 2, true, 2, 2, true, false,
       false, origin},
      {"date", "DATETIME", noon, false, "", false, kUntouched, false, kUntouched, 0, false, true,
       true, noon},
      {"malformed date", "DATETIME", std::string("yesterday"), false, "", false, kUntouched, false,
       kUntouched, 0, false, true, false, origin},
      {"null integer", "INTEGER", std::monostate{}, true, "", true, 0, true, kUntouched, 0, true,
       false, true, DeviceTime::Null()},
      {"null date", "DATETIME", DeviceTime::Null(), true, "", true, 0, true, kUntouched, 0, true,
       false, true, DeviceTime::Null()},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Run("DROP TABLE IF EXISTS t"));
    ASSERT_TRUE(Run(std::string("CREATE TABLE t (v ") + c.declaredType + ")"));
    ASSERT_EQ(Run("INSERT INTO t (v) VALUES (?1)", {c.value}), 1);
    QueryCursor set;
    ASSERT_TRUE(Open(set, "SELECT v FROM t"));
    ASSERT_TRUE(set.MoveFirst());

    std::string text = "stale";
    EXPECT_EQ(set.GetText(1, text), c.textOk);
    EXPECT_EQ(text, c.text);
    int32_t intValue = kUntouched;
    EXPECT_EQ(set.GetIntOrZero(1, intValue), c.intOk);
    EXPECT_EQ(intValue, c.intValue);
    int32_t longValue = kUntouched;
    EXPECT_EQ(set.GetInt32(1, longValue), c.longOk);
    EXPECT_EQ(longValue, c.longValue);
    double doubleValue = -1;
    EXPECT_TRUE(set.GetDouble(1, doubleValue));
    EXPECT_DOUBLE_EQ(doubleValue, c.doubleValue);
    bool online = true;
    EXPECT_EQ(set.GetOnline(1, online), c.onlineOk);
    EXPECT_EQ(online, c.online);
    DeviceTime time;
    EXPECT_EQ(set.GetTimeStamp(1, time), c.timeOk);
    EXPECT_EQ(time, c.time);
  }
}

TEST_F(RecordsetTest, EmptySetHasNoRowsToReadOrWalk) {
  ASSERT_TRUE(Run("CREATE TABLE t (v INTEGER)"));
  QueryCursor set;
  ASSERT_TRUE(Open(set, "SELECT v FROM t"));
  EXPECT_EQ(set.GetRecordCount(), 0);
  EXPECT_TRUE(set.IsEOF());
  EXPECT_FALSE(set.MoveFirst());
  EXPECT_FALSE(set.MoveNext());
  int32_t value = kUntouched;
  EXPECT_FALSE(set.GetIntOrZero(1, value));
  EXPECT_EQ(value, kUntouched);
}

TEST_F(RecordsetTest, WalksEveryRowOnceAndStopsAtTheEnd) {
  ASSERT_TRUE(Run("CREATE TABLE t (v INTEGER)"));
  for (int64_t v : {3, 1, 2}) ASSERT_EQ(Run("INSERT INTO t (v) VALUES (?1)", {v}), 1);
  QueryCursor set;
  ASSERT_TRUE(Open(set, "SELECT v FROM t ORDER BY v"));
  EXPECT_EQ(set.GetRecordCount(), 3);
  std::vector<int32_t> seen;
  for (set.MoveFirst(); !set.IsEOF(); set.MoveNext()) {
    int32_t v = 0;
    ASSERT_TRUE(set.GetInt32(1, v));
    seen.push_back(v);
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_FALSE(set.MoveNext());
  int32_t v = kUntouched;
  EXPECT_FALSE(set.GetInt32(1, v));
  ASSERT_TRUE(set.MoveFirst());
  EXPECT_FALSE(set.GetInt32(0, v));
  EXPECT_FALSE(set.GetInt32(2, v));
  EXPECT_EQ(v, kUntouched);
}

TEST_F(RecordsetTest, ExecutorCountsChangedRowsAndReportsErrors) {
  ASSERT_TRUE(Run("CREATE TABLE t (k TEXT UNIQUE, v INTEGER)"));
  EXPECT_EQ(Run("UPDATE t SET v = ?1 WHERE k = ?2", {int64_t{1}, std::string("none")}), 0);
  EXPECT_EQ(Run("INSERT INTO t (k, v) VALUES (?1, ?2)", {std::string("a"), int64_t{1}}), 1);
  EXPECT_EQ(Run("INSERT INTO t (k, v) VALUES (?1, ?2)", {std::string("b"), int64_t{1}}), 1);
  EXPECT_EQ(Run("UPDATE t SET v = ?1", {int64_t{5}}), 2);
  // A constraint violation and a wrong number of values are errors, not 0.
  EXPECT_EQ(Run("INSERT INTO t (k, v) VALUES (?1, ?2)", {std::string("a"), int64_t{2}}),
            std::nullopt);
  EXPECT_EQ(Run("INSERT INTO t (k, v) VALUES (?1, ?2)", {std::string("c")}), std::nullopt);
}

TEST_F(RecordsetTest, HoldRollsBackATransactionThatWasNotCommitted) {
  ASSERT_TRUE(Run("CREATE TABLE t (v INTEGER)"));
  auto insert = PreparedStatement::Prepare(connection_->handle(), "INSERT INTO t (v) VALUES (?1)");
  ASSERT_TRUE(insert);
  const std::vector<DbValue> one{int64_t{1}};
  {
    auto hold = executor_->Lock();
    ASSERT_TRUE(hold.Begin());
    ASSERT_EQ(hold.Execute(*insert, one), 1);
  }
  {
    auto hold = executor_->Lock();
    ASSERT_TRUE(hold.Begin());
    ASSERT_EQ(hold.Execute(*insert, one), 1);
    ASSERT_TRUE(hold.Commit());
  }
  QueryCursor set;
  ASSERT_TRUE(Open(set, "SELECT v FROM t"));
  EXPECT_EQ(set.GetRecordCount(), 1);
}

}  // namespace
}  // namespace quarnel
