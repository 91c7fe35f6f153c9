#pragma once
// The one executor of the shared connection. Its lock is held for the whole
// of each statement, so statements from different threads never interleave;
// a Hold keeps it across several statements (update-or-insert, a batch in
// one transaction).
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>

#include "core/store/db_value.h"
#include "core/store/prepared_statement.h"
#include "core/store/query_rows.h"

struct sqlite3;

namespace quarnel {

class StatementExecutor {
 public:
  // nullptr when the transaction statements do not compile.
  static std::unique_ptr<StatementExecutor> Create(sqlite3* db);
  ~StatementExecutor();

  class Hold {
   public:
    // Rows changed by the statement; nullopt on a database error.
    std::optional<int> Execute(PreparedStatement& statement, std::span<const DbValue> params);
    bool Query(PreparedStatement& statement, std::span<const DbValue> params, QueryRows& out);

    // A transaction that is still open when the hold ends is rolled back.
    bool Begin();
    bool Commit();
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    friend class StatementExecutor;
    explicit Hold(StatementExecutor& owner) : owner_(&owner), lock_(owner.mutex_) {}
    StatementExecutor* owner_;
    std::unique_lock<std::mutex> lock_;
    bool inTransaction_ = false;
  };

  Hold Lock() { return Hold(*this); }
  // Grows with every statement that changed rows (rolled-back ones included),
  // before the lock is released: a reader that notes it before reading rows
  // and finds it the same later knows that no row has changed since.
  uint64_t Revision() const { return revision_.load(std::memory_order_acquire); }
  std::optional<int> ExecuteStatement(PreparedStatement& statement,
                                      std::span<const DbValue> params);
  bool RunQuery(PreparedStatement& statement, std::span<const DbValue> params, QueryRows& out);

 private:
  StatementExecutor(sqlite3* db) : db_(db) {}
  sqlite3* db_;
  std::mutex mutex_;
  std::atomic<uint64_t> revision_{0};
  std::unique_ptr<PreparedStatement> begin_;
  std::unique_ptr<PreparedStatement> commit_;
  std::unique_ptr<PreparedStatement> rollback_;
};

}  // namespace quarnel
