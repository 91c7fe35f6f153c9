#pragma once
// The dotted server address text of the settings as the four bytes handed to
// the library's Start, first octet first.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quarnel {

// Each byte is the decimal value of the text before the next "." (leading
// blanks and a sign allowed, digits up to the first other character, 0 when
// there are none), cut to 8 bits; when a "." is missing that byte is 0 and the
// remaining text goes on to the next byte, so "1.2.3" gives 1, 2, 0, 3.
std::array<uint8_t, 4> ParseServerAddress(std::string_view text);

// "a.b.c.d:port": the server as the kept alarms name their owner's.
std::string ServerText(const std::array<uint8_t, 4>& address, int port);

}  // namespace quarnel
