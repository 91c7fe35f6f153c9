#include "core/settings/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "core/settings/atomic_file_write.h"
#include "protocol/gbk_text.h"
#include "core/settings/leading_integer.h"

namespace quarnel {
namespace {

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  char buffer[4096];
  while (ok) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    bytes.append(buffer, static_cast<size_t>(got));
  }
  close(fd);
  return ok;
}

bool IsPrintableAscii(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b >= 0x20 && b <= 0x7E;
}

// The program's text counted in UTF-16 units, the measure of the format's
// limit: characters beyond U+FFFF take two.
size_t Utf16Units(std::string_view utf8) {
  size_t units = 0;
  for (const char c : utf8) {
    const auto b = static_cast<unsigned char>(c);
    if ((b & 0xC0) != 0x80) ++units;
    if (b >= 0xF0) ++units;
  }
  return units;
}

}  // namespace

std::string Utf8ToIniText(std::string_view utf8, IniTextEncoding encoding) {
  std::string converted =
      encoding == IniTextEncoding::kUtf8 ? std::string(utf8) : pelmark::Utf8ToGbkLossy(utf8);
  if (converted.size() + 1 > IniFile::kMaxCodePageBytes) return {};
  return converted;
}

std::string IniTextToUtf8(std::string_view fileText, IniTextEncoding encoding) {
  std::string converted =
      encoding == IniTextEncoding::kUtf8 ? std::string(fileText) : pelmark::GbkToUtf8Lossy(fileText);
  if (Utf16Units(converted) + 1 > IniFile::kMaxUtf16Units) return {};
  return converted;
}

IniFile::IniFile(std::string path) : path(std::move(path)) {}

bool IniFile::LoadFile() {
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) return false;
  unparsedTail.clear();
  std::string currentSection;
  size_t lineStart = 0;
  while (lineStart < bytes.size()) {
    const size_t lineFeed = bytes.find('\n', lineStart);
    const size_t lineEnd = lineFeed == std::string::npos ? bytes.size() : lineFeed;
    std::string_view line(bytes.data() + lineStart, lineEnd - lineStart);
    const size_t nextLine = lineFeed == std::string::npos ? bytes.size() : lineFeed + 1;
    // Every CR before the LF goes: a value that kept one would lose it at the
    // next load of the saved file, which ends its lines with LF alone.
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) {
      if (!IsPrintableAscii(line.front())) {
        std::printf("Failing on char %d\n", static_cast<int>(static_cast<signed char>(line.front())));
        std::fflush(stdout);
        unparsedTail = bytes.substr(lineStart);
        break;
      }
      ParseLine(line, currentSection);
    }
    lineStart = nextLine;
  }
  // A declared encoding holds; otherwise the encoding of what the document
  // keeps, which is what a save writes: judged on the bytes as read, a line
  // the rewrite drops (or a value a later line replaces) could decide it,
  // and the saved file would read differently at the next start.
  encoding = Declared().value_or(DetectIniTextEncoding(CanonicalText(headerComments)));
  return !sections.empty();
}

void IniFile::ParseLine(std::string_view line, std::string& currentSection) {
  const size_t mark = line.find_first_of(";#[=");
  if (mark == std::string_view::npos) return;
  switch (line[mark]) {
    case '[': {
      const size_t close = line.rfind(']');
      if (close == std::string_view::npos || close <= mark) return;
      currentSection = std::string(line.substr(mark + 1, close - mark - 1));
      AppendSection(currentSection);
      return;
    }
    case '=':
      WriteString(currentSection, line.substr(0, mark), line.substr(mark + 1), true);
      return;
    default:  // ';' or '#'
      if (sections.empty()) {
        AddHeaderComment(line.substr(mark + 1));
      } else {
        AddSectionComment(std::string_view(currentSection), line.substr(mark + 1));
      }
      return;
  }
}

std::optional<IniTextEncoding> IniFile::Declared() const {
  for (const std::string& comment : headerComments)
    if (const auto declared = DeclaredEncoding(comment)) return declared;
  return std::nullopt;
}

std::string IniFile::Serialize() const {
  std::string out = CanonicalText(headerComments);
  // Text that the next load would take for the other encoding (the changes
  // since the load dropped the bytes that decided it) gets a declaration.
  if (!Declared() && DetectIniTextEncoding(out) != encoding) {
    std::vector<std::string> declared = headerComments;
    declared.insert(declared.begin(), std::string(EncodingDeclaration(encoding)));
    out = CanonicalText(declared);
  }
  return out;
}

std::string IniFile::CanonicalText(const std::vector<std::string>& header) const {
  std::string out;
  for (const std::string& comment : header) out += ";" + comment + "\n";
  if (!header.empty()) out += "\n";
  for (size_t i = 0; i < sections.size(); ++i) {
    out += "[" + sectionNames[i] + "]\n";
    const IniSection& section = sections[i];
    for (const std::string& comment : section.comments) out += ";" + comment + "\n";
    for (size_t k = 0; k < section.keyNames.size(); ++k) {
      out += section.keyNames[k] + "=" + section.values[k] + "\n";
    }
    out += "\n";
  }
  return out + unparsedTail;
}

bool IniFile::SaveFile() const { return WriteFileAtomically(path, Serialize()); }

std::string IniFile::FoldCase(std::string_view name) const {
  std::string folded(name);
  if (!caseInsensitive) return folded;
  for (size_t i = 0; i < folded.size(); ++i) {
    const auto b = static_cast<unsigned char>(folded[i]);
    if (b >= 0x81 && b <= 0xFE) {
      ++i;  // the second byte of a double-byte character is no letter
    } else if (b >= 'A' && b <= 'Z') {
      folded[i] = static_cast<char>(b - 'A' + 'a');
    }
  }
  return folded;
}

bool IniFile::NamesMatch(std::string_view a, std::string_view b) const {
  if (a.size() != b.size()) return false;
  if (!caseInsensitive) return a == b;
  // FoldCase(a) == FoldCase(b) without building either copy: lookups run
  // for every key of every load.
  bool trailA = false, trailB = false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    const unsigned char foldedX = !trailA && x >= 'A' && x <= 'Z' ? x - 'A' + 'a' : x;
    const unsigned char foldedY = !trailB && y >= 'A' && y <= 'Z' ? y - 'A' + 'a' : y;
    if (foldedX != foldedY) return false;
    trailA = !trailA && x >= 0x81 && x <= 0xFE;
    trailB = !trailB && y >= 0x81 && y <= 0xFE;
  }
  return true;
}

int IniFile::FindSection(std::string_view name) const {
  for (size_t i = 0; i < sectionNames.size(); ++i) {
    if (NamesMatch(sectionNames[i], name)) return static_cast<int>(i);
  }
  return -1;
}

int IniFile::FindKey(int sectionIndex, std::string_view keyName) const {
  if (sectionIndex < 0 || static_cast<size_t>(sectionIndex) >= sections.size()) return -1;
  const std::vector<std::string>& names = sections[static_cast<size_t>(sectionIndex)].keyNames;
  for (size_t i = 0; i < names.size(); ++i) {
    if (NamesMatch(names[i], keyName)) return static_cast<int>(i);
  }
  return -1;
}

int IniFile::AppendSection(std::string_view name) {
  sectionNames.emplace_back(name);
  sections.emplace_back();
  return static_cast<int>(sections.size() - 1);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const {
  const int sectionIndex = FindSection(section);
  const int keyIndex = FindKey(sectionIndex, key);
  if (keyIndex < 0) return std::string(defaultValue);
  return sections[static_cast<size_t>(sectionIndex)].values[static_cast<size_t>(keyIndex)];
}

int32_t IniFile::ReadInt(std::string_view section, std::string_view key,
                          int32_t defaultValue) const {
  return ParseLeadingInteger(ReadString(section, key, std::to_string(defaultValue)));
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
  return ReadInt(section, key, defaultValue ? 1 : 0) != 0;
}

std::string IniFile::ReadWideString(std::string_view section, std::string_view key,
                                     std::string_view defaultValue) const {
  return IniTextToUtf8(ReadString(section, key, Utf8ToIniText(defaultValue, encoding)), encoding);
}

bool IniFile::WriteString(std::string_view section, std::string_view key,
                           std::string_view value, bool create) {
  int sectionIndex = FindSection(section);
  if (sectionIndex < 0) {
    if (!create) return false;
    sectionIndex = AppendSection(section);
  }
  IniSection& target = sections[static_cast<size_t>(sectionIndex)];
  const int keyIndex = FindKey(sectionIndex, key);
  if (keyIndex < 0) {
    if (!create) return false;
    target.keyNames.emplace_back(key);
    target.values.emplace_back(value);
  } else {
    target.values[static_cast<size_t>(keyIndex)] = std::string(value);
  }
  return true;
}

bool IniFile::WriteInt(std::string_view section, std::string_view key, int32_t value) {
  return WriteString(section, key, std::to_string(value), true);
}

bool IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  return WriteInt(section, key, value ? 1 : 0);
}

bool IniFile::WriteWideString(std::string_view section, std::string_view key,
                               std::string_view value, bool create) {
  return WriteString(section, key, Utf8ToIniText(value, encoding), create);
}

void IniFile::AddHeaderComment(std::string_view text) { headerComments.emplace_back(text); }

bool IniFile::AddSectionComment(int sectionIndex, std::string_view text) {
  if (sectionIndex < 0 || static_cast<size_t>(sectionIndex) >= sections.size()) return false;
  sections[static_cast<size_t>(sectionIndex)].comments.emplace_back(text);
  return true;
}

bool IniFile::AddSectionComment(std::string_view sectionName, std::string_view text) {
  return AddSectionComment(FindSection(sectionName), text);
}

}  // namespace quarnel
