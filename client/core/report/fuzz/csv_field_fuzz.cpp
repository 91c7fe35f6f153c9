// The CSV writer's rows read back by a strict RFC 4180 reader: every record
// and every field comes back, each field as the text that was written (in
// GBK; a character GBK lacks is '?', as the writer promises).
//
// Input: rows until the end, each a u8 field count (1 to 8) and the fields,
// each a u8 length and that many bytes of text.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/report/csv_file.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "protocol/gbk_text.h"

namespace {

using pelmark::fuzz::FuzzInput;
using Records = std::vector<std::vector<std::string>>;

using pelmark::fuzz::Check;

// RFC 4180: records end with CR LF; a field is either quoted, with each
// quote inside doubled, or holds no quote, comma, CR or LF at all. Nothing
// when the text breaks a rule. (GBK's second bytes are all above 0x3F, so
// the reader can work on the bytes.)
std::optional<Records> ReadRfc4180(std::string_view text) {
  Records records;
  size_t at = 0;
  while (at < text.size()) {
    std::vector<std::string> record;
    for (;;) {
      std::string field;
      if (at < text.size() && text[at] == '"') {
        for (++at;; ++at) {
          if (at >= text.size()) return std::nullopt;  // unclosed quote
          if (text[at] != '"') {
            field += text[at];
          } else if (at + 1 < text.size() && text[at + 1] == '"') {
            field += '"';
            ++at;
          } else {
            ++at;
            break;
          }
        }
      } else {
        while (at < text.size() && text[at] != ',' && text[at] != '\r') {
          if (text[at] == '"' || text[at] == '\n') return std::nullopt;
          field += text[at++];
        }
      }
      record.push_back(std::move(field));
      if (at < text.size() && text[at] == ',') {
        ++at;
        continue;
      }
      if (text.substr(at, 2) != "\r\n") return std::nullopt;
      at += 2;
      break;
    }
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  std::vector<quarnel::CsvRow> rows;
  while (!in.Empty()) {
    quarnel::CsvRow row(1 + in.U8() % 8);
    for (std::string& field : row) {
      const std::vector<uint8_t> bytes = in.Bytes(in.U8());
      field.assign(bytes.begin(), bytes.end());
    }
    rows.push_back(std::move(row));
  }

  const std::optional<Records> read = ReadRfc4180(quarnel::CsvBytes(rows));
  Check(read.has_value() && read->size() == rows.size());
  for (size_t r = 0; r < rows.size(); ++r) {
    Check((*read)[r].size() == rows[r].size());
    for (size_t f = 0; f < rows[r].size(); ++f) {
      const std::string& text = rows[r][f];
      const std::string& back = (*read)[r][f];
      Check(back == pelmark::Utf8ToGbkLossy(text));
      if (pelmark::Utf8ToGbk(text)) Check(pelmark::GbkToUtf8(back) == text);
    }
  }
  return 0;
}
