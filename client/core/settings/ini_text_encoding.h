#pragma once
#include <optional>
#include <string_view>

namespace quarnel {

// The encoding of the 8-bit text of an INI file. config.ini is kept in code
// page 936 (GBK), as the files of existing installations are; a file that a
// UTF-8 editor has saved is recognised, read as UTF-8 and written back in
// UTF-8, so that its Chinese text neither reads as mojibake nor is turned
// into it.
enum class IniTextEncoding { kCodePage936, kUtf8 };

// UTF-8 when the bytes are valid UTF-8, hold a byte above 0x7F and do not
// read as GBK text: either they are not valid GBK at all, or their GBK
// reading holds a double-byte character outside the GB2312 area (first byte
// 0xA1-0xF7, second 0xA1-0xFE). Stored GBK files hold GB2312 text and are
// hardly ever valid UTF-8; UTF-8 Chinese text is often valid GBK, but then
// reads as rare characters, which this second test catches. Everything
// else, plain ASCII included, is code page 936.
IniTextEncoding DetectIniTextEncoding(std::string_view bytes);

// A header comment that settles the encoding ("encoding=GBK" or
// "encoding=UTF-8", without the comment character). The writer adds one
// only to a file whose text would otherwise be taken for the other encoding
// at the next load, which happens when a save drops or replaces the bytes
// that decided it.
std::string_view EncodingDeclaration(IniTextEncoding encoding);
std::optional<IniTextEncoding> DeclaredEncoding(std::string_view headerComment);

// Well-formed UTF-8: no stray continuation byte, no overlong form, no
// surrogate, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

}  // namespace quarnel
