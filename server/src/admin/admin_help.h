#pragma once
// The text of "sandrel-dataserver admin --help".
#include <string>

namespace sandrel {

std::string AdminHelpText();

}  // namespace sandrel
