#pragma once
// How many bytes a text takes in the link's code page (GBK), as the core
// writes it into a request field: a character GBK lacks takes one
// replacement byte. For checks that a text fits its field before it goes
// out (the 15 bytes of a password).
#include <cstddef>
#include <string_view>

namespace quarnel {

size_t LinkTextBytes(std::string_view utf8);

}  // namespace quarnel
