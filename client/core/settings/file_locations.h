#pragma once
// Where the program's files live. A config.ini in the working folder keeps
// everything there (a portable folder, the demo): the key of the stored
// passwords beside it, the status log in log/. Otherwise the files follow
// the XDG base directories:
//   $XDG_CONFIG_HOME/quarnel/config.ini  (default ~/.config), secret.key
//                                        beside it
//   $XDG_DATA_HOME/quarnel/              DataBase/ and the link's cache files
//                                        (default ~/.local/share)
//   $XDG_STATE_HOME/quarnel/             the error log and the status log
//                                        (default ~/.local/state)
// A variable that is unset, empty or not an absolute path takes its default,
// as the XDG rules say.
#include <string>

namespace quarnel {

inline constexpr const char* kConfigFileName = "config.ini";
inline constexpr const char* kProgramFolderName = "quarnel";

// What the rules look at, taken from the process or given by a test.
struct LocationInputs {
  std::string workingFolder;  // absolute
  bool configInWorkingFolder = false;
  std::string home;           // empty when the process knows no home folder
  std::string xdgConfigHome;
  std::string xdgDataHome;
  std::string xdgStateHome;

  static LocationInputs FromProcess();
};

struct FileLocations {
  // Everything in the working folder, the error log beside the program.
  bool portable = false;
  std::string configFile;
  // DataBase/ and the link's cache files, which the link keeps in the
  // working folder: the program works in this folder.
  std::string dataFolder;
  // The error log's folder; empty in a portable folder.
  std::string stateFolder;
  // The key of the stored passwords: beside config.ini.
  std::string keyFile;
  // A portable folder's passwords were once sealed with the user's own key
  // (earlier versions kept it there): that key's file; empty otherwise.
  std::string earlierKeyFile;
  // The status log's folder: the state folder, or log/ in a portable folder.
  std::string logFolder;
};

// Portable with a config.ini in the working folder, and also when there is
// no home folder to place the files in; the XDG folders otherwise.
FileLocations ResolveFileLocations(const LocationInputs& inputs);

// The user's configuration base folder: $XDG_CONFIG_HOME when absolute, else
// <home>/.config; empty without either.
std::string ConfigHome(const std::string& xdgConfigHome, const std::string& home);

// $HOME when absolute, else the password database's entry; empty when
// neither names one.
std::string UserHomeFolder();

}  // namespace quarnel
