#pragma once
#include <string>

namespace quarnel {

enum class ConfigProvision {
  kPresent,        // the user's file was there (or appeared meanwhile): left alone
  kCopiedDefault,  // the installed default was copied into place
  kNoDefault,      // no installed default to copy: the program starts without settings
  kFailed,         // the folder or the copy could not be made
};

// Gives the user a config.ini at configFile on the first run: when there is
// no file there, creates its folders (mode 0700) and copies defaultFile
// there (mode 0600). Never replaces a file, even one that appears while the
// copy is made: the copy is written beside it and linked into place, which
// fails when the name is taken. The reason of kNoDefault and kFailed goes
// to error.
ConfigProvision ProvideConfigFile(const std::string& configFile, const std::string& defaultFile,
                                  std::string& error);

}  // namespace quarnel
