#include "core/report/csv_file.h"

#include <cerrno>
#include <cstring>

#include "core/settings/atomic_file_write.h"
#include "protocol/gbk_text.h"

namespace quarnel {

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string CsvBytes(const std::vector<CsvRow>& rows) {
  std::string utf8;
  for (const CsvRow& row : rows) {
    for (size_t i = 0; i < row.size(); ++i) {
      if (i > 0) utf8 += ',';
      utf8 += CsvField(row[i]);
    }
    utf8 += "\r\n";
  }
  return pelmark::Utf8ToGbkLossy(utf8);
}

std::string WriteCsvFile(const std::string& path, const std::vector<CsvRow>& rows) {
  const std::string bytes = CsvBytes(rows);
  errno = 0;
  if (WriteFileAtomically(path, bytes)) return {};
  const int error = errno;
  return error != 0 ? std::string(std::strerror(error)) : std::string("the file could not be written");
}

}  // namespace quarnel
