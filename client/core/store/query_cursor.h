#pragma once
// The result of one query, walked forward and read by column position
// (counted from 1). The rows are copied out under the executor's lock when
// the set opens; after that the set belongs to the thread that opened it.
// Adding, editing, deleting and requerying rows through the set are left
// out: the device table changes rows only through statements.
#include <cstdint>
#include <span>
#include <string>

#include "core/store/db_value.h"
#include "core/store/device_time.h"
#include "core/store/query_rows.h"

namespace quarnel {

class PreparedStatement;
class StatementExecutor;

class QueryCursor {
 public:
  bool Open(StatementExecutor& executor, PreparedStatement& query,
            std::span<const DbValue> params = {});

  int GetRecordCount() const { return static_cast<int>(rows_.rows.size()); }
  bool MoveFirst();
  bool MoveNext();
  bool IsEOF() const { return current_ >= rows_.rows.size(); }

  // Empty or null -> ""; integer -> decimal; real -> "%f"; text unchanged;
  // yes/no -> "T" or "F"; anything else -> "" and false.
  bool GetText(int position, std::string& out) const;
  // GetText for a reader that reads each row once: a text value is moved
  // out of the row instead of copied.
  bool TakeText(int position, std::string& out);
  // Empty or null -> 0; an integer that fits 32 bits -> its value.
  bool GetIntOrZero(int position, int32_t& out) const;
  // An integer's low 32 bits taken as signed; empty or null leaves out as it is.
  bool GetInt32(int position, int32_t& out) const;
  // Empty or null -> 0; integers and reals -> their value; anything else -> 0.
  bool GetDouble(int position, double& out) const;
  // Empty or null -> false; yes/no -> true for 1 or -1; anything else fails
  // and leaves out as it is.
  bool GetOnline(int position, bool& out) const;
  // Empty or null -> a null time; a date -> that time; anything else fails
  // and leaves out as it is.
  bool GetTimeStamp(int position, DeviceTime& out) const;

 private:
  const QueryCell* Cell(int position, ColumnKind* kind = nullptr) const;

  QueryRows rows_;
  size_t current_ = 0;
};

}  // namespace quarnel
