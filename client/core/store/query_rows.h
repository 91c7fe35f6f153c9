#pragma once
// The rows of one query, copied out of the database so that the reader can
// walk them without holding the statement lock.
#include <cstdint>
#include <string>
#include <vector>

namespace quarnel {

// What a column was declared as; decides how the typed reads see a value.
enum class ColumnKind { kInteger, kReal, kText, kYesNo, kDateTime, kOther };

struct QueryCell {
  enum class Storage { kNull, kInteger, kReal, kText, kBlob };
  Storage storage = Storage::kNull;
  int64_t integer = 0;
  double real = 0;
  std::string text;
};

struct QueryRows {
  std::vector<ColumnKind> columns;
  std::vector<std::vector<QueryCell>> rows;
};

}  // namespace quarnel
