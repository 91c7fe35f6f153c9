#pragma once
// Checks of what an administrator types against what the link's records
// can carry, and the instrument ID in its text forms.
#include <optional>
#include <string>

#include "store/fleet_model.h"

namespace sandrel {

// A user name or a password travels in a 16-byte field: 4 to 15 bytes of
// GBK. Empty when it fits, otherwise why not ("what" names the value).
std::string CheckLinkName(const std::string& utf8, const std::string& what);

// A text of a record field of `width` bytes of GBK (no terminator needed).
std::string CheckFieldText(const std::string& utf8, size_t width, const std::string& what);

// "86 10 AA BB CC DD 00 01" or "8610AABBCCDD0001" (either case).
std::optional<InstrumentId> ParseInstrumentId(const std::string& text);
// "86 10 AA BB CC DD 00 01", as the client shows it.
std::string FormatInstrumentId(const InstrumentId& id);

}  // namespace sandrel
