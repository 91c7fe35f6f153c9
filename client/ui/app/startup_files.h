#pragma once
// The files of one run, made ready before the data center exists: the XDG
// folders and the first run's config.ini from the installed default, the
// key of the stored passwords (in a portable folder beside its config.ini,
// copied there from the user's folder where an earlier version left it), the
// status log's folder, the library of the program's own installation, the
// working folder, and the places the program cannot write (each named on
// standard error and returned for the start-up message).
#include <QString>
#include <QStringList>

#include "core/datacenter/data_center.h"
#include "core/settings/file_locations.h"

namespace quarnel::ui {

struct StartupFiles {
  // Settings file, database folder and library for the data center.
  quarnel::DataCenterOptions options;
  QString settingsPath;
  // One line per place that cannot be written, for the start-up message.
  QStringList unwritable;
};

// programFolder: the folder of the running executable. Outside a portable
// folder the process changes into the data folder, where the link keeps its
// cache files.
StartupFiles PrepareStartupFiles(const quarnel::FileLocations& where, const QString& programFolder);

// The installation's files, found from the program's folder as they are
// installed (bin/ beside lib/ and share/); in a build folder the same.
QString InstalledDefaultConfig(const QString& programFolder);
// The installation's libpelmark.so when it is there, else the bare name for
// the loader's normal search.
QString InstalledLibrary(const QString& programFolder);

// The start-up message about the places that cannot be written; empty when
// there are none.
QString UnwritableMessage(const QStringList& unwritable);

}  // namespace quarnel::ui
