#include "core/store/query_cursor.h"

#include <cstdio>
#include <limits>

#include "core/store/statement_executor.h"

namespace quarnel {

using Storage = QueryCell::Storage;

bool QueryCursor::Open(StatementExecutor& executor, PreparedStatement& query,
                         std::span<const DbValue> params) {
  current_ = 0;
  return executor.RunQuery(query, params, rows_);
}

bool QueryCursor::MoveFirst() {
  if (rows_.rows.empty()) return false;
  current_ = 0;
  return true;
}

bool QueryCursor::MoveNext() {
  if (IsEOF()) return false;
  ++current_;
  return true;
}

const QueryCell* QueryCursor::Cell(int position, ColumnKind* kind) const {
  if (IsEOF() || position < 1 || static_cast<size_t>(position) > rows_.columns.size()) {
    return nullptr;
  }
  const size_t index = static_cast<size_t>(position - 1);
  if (kind) *kind = rows_.columns[index];
  return &rows_.rows[current_][index];
}

bool QueryCursor::TakeText(int position, std::string& out) {
  ColumnKind kind;
  const QueryCell* cell = Cell(position, &kind);
  if (cell && cell->storage == Storage::kText && kind != ColumnKind::kDateTime) {
    out = std::move(rows_.rows[current_][static_cast<size_t>(position - 1)].text);
    return true;
  }
  return GetText(position, out);
}

bool QueryCursor::GetText(int position, std::string& out) const {
  ColumnKind kind;
  const QueryCell* cell = Cell(position, &kind);
  out.clear();
  if (!cell) return false;
  switch (cell->storage) {
    case Storage::kNull:
      return true;
    case Storage::kInteger:
      if (kind == ColumnKind::kDateTime) return false;
      out =
          kind == ColumnKind::kYesNo ? (cell->integer ? "T" : "F") : std::to_string(cell->integer);
      return true;
    case Storage::kReal: {
      if (kind == ColumnKind::kDateTime) return false;
      char text[400];
      std::snprintf(text, sizeof text, "%f", cell->real);
      out = text;
      return true;
    }
    case Storage::kText:
      if (kind == ColumnKind::kDateTime) return false;
      out = cell->text;
      return true;
    case Storage::kBlob:
      return false;
  }
  return false;
}

bool QueryCursor::GetIntOrZero(int position, int32_t& out) const {
  const QueryCell* cell = Cell(position);
  if (!cell) return false;
  if (cell->storage == Storage::kNull) {
    out = 0;
    return true;
  }
  // Other types are refused rather than read through their low 16 bits.
  if (cell->storage != Storage::kInteger || cell->integer < std::numeric_limits<int32_t>::min() ||
      cell->integer > std::numeric_limits<int32_t>::max()) {
    return false;
  }
  out = static_cast<int32_t>(cell->integer);
  return true;
}

bool QueryCursor::GetInt32(int position, int32_t& out) const {
  const QueryCell* cell = Cell(position);
  if (!cell) return false;
  if (cell->storage == Storage::kNull) return true;
  if (cell->storage != Storage::kInteger) return false;
  out = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(cell->integer)));
  return true;
}

bool QueryCursor::GetDouble(int position, double& out) const {
  const QueryCell* cell = Cell(position);
  if (!cell) return false;
  switch (cell->storage) {
    case Storage::kInteger:
      out = static_cast<double>(cell->integer);
      break;
    case Storage::kReal:
      out = cell->real;
      break;
    default:
      out = 0;
      break;
  }
  return true;
}

bool QueryCursor::GetOnline(int position, bool& out) const {
  ColumnKind kind;
  const QueryCell* cell = Cell(position, &kind);
  if (!cell) return false;
  if (cell->storage == Storage::kNull) {
    out = false;
    return true;
  }
  if (cell->storage != Storage::kInteger || kind != ColumnKind::kYesNo) return false;
  out = cell->integer == 1 || cell->integer == -1;
  return true;
}

bool QueryCursor::GetTimeStamp(int position, DeviceTime& out) const {
  ColumnKind kind;
  const QueryCell* cell = Cell(position, &kind);
  if (!cell) return false;
  if (cell->storage == Storage::kNull) {
    out = DeviceTime::Null();
    return true;
  }
  if (cell->storage != Storage::kText || kind != ColumnKind::kDateTime) return false;
  const auto parsed = ParseDeviceTime(cell->text);
  if (!parsed) return false;
  out = DeviceTime::At(*parsed);
  return true;
}

}  // namespace quarnel
