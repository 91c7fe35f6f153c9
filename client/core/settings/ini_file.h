#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/settings/ini_text_encoding.h"

namespace quarnel {

// One section of an INI document; keyNames and values are parallel.
struct IniSection {
  std::vector<std::string> keyNames;
  std::vector<std::string> values;
  std::vector<std::string> comments;
};

// Reader and writer of INI-style text files. The document holds 8-bit text
// exactly as it stood in the file, in code page 936 or, for a file that a
// UTF-8 editor saved (see DetectIniTextEncoding), in UTF-8; ReadWideString
// and WriteWideString convert from and to the program's text (UTF-8), and
// the file is written back in the encoding it was read in.
//
// Lines end at LF; the CRs before it are no part of the line. The loader
// stops at a line that begins with a byte outside 0x20-0x7E. The
// bytes from that line to the end of the file are kept as they are and
// written back after the document, so saving never loses a part of the file
// that was not understood. Saving replaces the file atomically.
//
// A document is used by one thread at a time.
class IniFile {
 public:
  // Limits of the conversions to and from the program's text: the code-page
  // bytes and the UTF-16 units of a value, each counted with a terminating
  // zero. A value beyond them converts to the empty text.
  static constexpr size_t kMaxCodePageBytes = 2048;
  static constexpr size_t kMaxUtf16Units = 4096;

  explicit IniFile(std::string path);
  virtual ~IniFile() = default;

  void SetPath(std::string newPath) { path = std::move(newPath); }
  const std::string& Path() const { return path; }

  // True when the document has at least one section afterwards. A file that
  // cannot be read leaves the document unchanged.
  bool LoadFile();
  // True when the whole document (and any unparsed tail) is on disk.
  bool SaveFile() const;

  // Code page 936 unless the last load found a UTF-8 file.
  IniTextEncoding Encoding() const { return encoding; }

  // False after a load that stopped at a line it could not read.
  bool LoadedWhole() const { return unparsedTail.empty(); }
  // The bytes of the file from the line that stopped the load to its end.
  const std::string& UnparsedTail() const { return unparsedTail; }

  std::string FoldCase(std::string_view name) const;
  int FindSection(std::string_view name) const;
  int FindKey(int sectionIndex, std::string_view keyName) const;
  int AppendSection(std::string_view name);

  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;
  int32_t ReadInt(std::string_view section, std::string_view key, int32_t defaultValue) const;
  bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;
  // UTF-8 in and out; the stored value is converted from the file's encoding.
  std::string ReadWideString(std::string_view section, std::string_view key,
                             std::string_view defaultValue) const;

  bool WriteString(std::string_view section, std::string_view key, std::string_view value,
                   bool create);
  bool WriteInt(std::string_view section, std::string_view key, int32_t value);
  bool WriteBool(std::string_view section, std::string_view key, bool value);
  // UTF-8 value, stored in the file's encoding.
  bool WriteWideString(std::string_view section, std::string_view key, std::string_view value,
                       bool create);

  void AddHeaderComment(std::string_view text);
  bool AddSectionComment(int sectionIndex, std::string_view text);
  bool AddSectionComment(std::string_view sectionName, std::string_view text);

  const std::vector<IniSection>& Sections() const { return sections; }
  const std::vector<std::string>& SectionNames() const { return sectionNames; }
  const std::vector<std::string>& HeaderComments() const { return headerComments; }

  // The canonical text of the document followed by the unparsed tail: what
  // SaveFile writes. A text that the next load would take for the other
  // encoding starts with a comment that declares it (EncodingDeclaration).
  std::string Serialize() const;

 private:
  void ParseLine(std::string_view line, std::string& currentSection);
  // The document in the canonical layout under the given header comments.
  std::string CanonicalText(const std::vector<std::string>& header) const;
  // The encoding a header comment declares.
  std::optional<IniTextEncoding> Declared() const;
  // FoldCase(a) == FoldCase(b).
  bool NamesMatch(std::string_view a, std::string_view b) const;

  bool caseInsensitive = true;
  std::string path;
  std::vector<IniSection> sections;
  std::vector<std::string> sectionNames;
  std::vector<std::string> headerComments;
  std::string unparsedTail;
  IniTextEncoding encoding = IniTextEncoding::kCodePage936;
};

// Conversions with the limits above: text whose converted form would not fit
// converts to the empty text.
std::string Utf8ToIniText(std::string_view utf8,
                          IniTextEncoding encoding = IniTextEncoding::kCodePage936);
std::string IniTextToUtf8(std::string_view fileText,
                          IniTextEncoding encoding = IniTextEncoding::kCodePage936);

}  // namespace quarnel
