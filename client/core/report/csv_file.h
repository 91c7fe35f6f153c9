#pragma once
// Report files in the comma-separated form that spreadsheet programs on the
// operators' desktops open directly: code page 936 (GBK) without a
// byte-order mark, records ended with CR LF.
#include <string>
#include <string_view>
#include <vector>

namespace quarnel {

using CsvRow = std::vector<std::string>;  // fields as UTF-8 text

// A field as it stands in the file: unchanged, or, when it holds a comma, a
// double quote, CR or LF, between double quotes with its quotes doubled.
std::string CsvField(std::string_view text);

// The file's bytes: each row's fields joined by commas and ended with CR LF,
// converted to GBK (a character GBK lacks becomes '?').
std::string CsvBytes(const std::vector<CsvRow>& rows);

// Writes the rows to path through a temporary file beside it, renamed over
// the target only when complete, so a failure never leaves half a file or
// destroys the earlier one. Returns an empty text on success, otherwise the
// reason for the operator.
std::string WriteCsvFile(const std::string& path, const std::vector<CsvRow>& rows);

}  // namespace quarnel
