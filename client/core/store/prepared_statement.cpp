#include "core/store/prepared_statement.h"

#include <sqlcipher/sqlite3.h>

#include <type_traits>

namespace quarnel {
namespace {

int BindOne(sqlite3_stmt* statement, int index, const DbValue& value) {
  return std::visit(
      [&](const auto& v) -> int {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return sqlite3_bind_null(statement, index);
        } else if constexpr (std::is_same_v<T, int64_t>) {
          return sqlite3_bind_int64(statement, index, v);
        } else if constexpr (std::is_same_v<T, double>) {
          return sqlite3_bind_double(statement, index, v);
        } else if constexpr (std::is_same_v<T, std::string>) {
          return sqlite3_bind_text(statement, index, v.data(), static_cast<int>(v.size()),
                                   SQLITE_STATIC);
        } else if constexpr (std::is_same_v<T, YesNo>) {
          return sqlite3_bind_int(statement, index, v.value ? 1 : 0);
        } else {
          if (!v.valid) return sqlite3_bind_null(statement, index);
          return sqlite3_bind_text(statement, index, FormatDeviceTime(v.value).c_str(), -1,
                                   SQLITE_TRANSIENT);
        }
      },
      value);
}

}  // namespace

std::unique_ptr<PreparedStatement> PreparedStatement::Prepare(sqlite3* db, std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) !=
          SQLITE_OK ||
      !statement) {
    sqlite3_finalize(statement);
    return nullptr;
  }
  return std::unique_ptr<PreparedStatement>(new PreparedStatement(statement));
}

PreparedStatement::~PreparedStatement() { sqlite3_finalize(statement_); }

void PreparedStatement::Reset() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

bool PreparedStatement::Bind(std::span<const DbValue> params) {
  Reset();
  if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(statement_)) return false;
  for (size_t i = 0; i < params.size(); ++i) {
    if (BindOne(statement_, static_cast<int>(i + 1), params[i]) != SQLITE_OK) return false;
  }
  return true;
}

}  // namespace quarnel
