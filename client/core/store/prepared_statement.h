#pragma once
// One statement compiled once and run many times: every run resets it and
// clears the previous bindings first.
#include <memory>
#include <span>
#include <string_view>

#include "core/store/db_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace quarnel {

class PreparedStatement {
 public:
  // nullptr when the text does not compile against the database.
  static std::unique_ptr<PreparedStatement> Prepare(sqlite3* db, std::string_view sql);
  ~PreparedStatement();
  PreparedStatement(const PreparedStatement&) = delete;
  PreparedStatement& operator=(const PreparedStatement&) = delete;

  // Resets, clears and binds params to ?1, ?2, ... Texts are bound without a
  // copy: params must outlive the run.
  bool Bind(std::span<const DbValue> params);
  void Reset();
  sqlite3_stmt* handle() const { return statement_; }

 private:
  explicit PreparedStatement(sqlite3_stmt* statement) : statement_(statement) {}
  sqlite3_stmt* statement_;
};

}  // namespace quarnel
