/*
 * Readies one run's files before the data center exists and reports each step on standard error.
 * PrepareStartupFiles first has the settings layer make the folders and config.ini from the
 * installed default, then reports unwritable places, changes the working folder, places the
 * password key, and finally fills the data center's options from the resolved locations. Nothing
 * here stops the run: every failure is reported and the run goes on.
 */
#include "ui/app/startup_files.h"

#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "core/settings/key_placement.h"
#include "core/settings/prepare_locations.h"

namespace quarnel::ui {

namespace {

// Each line carries the program's name and is flushed at once, so it is not held in a buffer.
void Tell(const QString& line) {
  std::fprintf(stderr, "Quarnel: %s\n", line.toLocal8Bit().constData());
  std::fflush(stderr);
}

QString Local(const std::string& text) { return QString::fromLocal8Bit(text); }

}  // namespace

QString InstalledDefaultConfig(const QString& programFolder) {
  return QStringLiteral("%1/%2/quarnel/config.ini").arg(programFolder, QStringLiteral(QUARNEL_BIN_TO_DATA));
}

QString InstalledLibrary(const QString& programFolder) {
  const QString beside = QStringLiteral("%1/%2/%3").arg(programFolder, QStringLiteral(QUARNEL_BIN_TO_LIB),
                                                        QStringLiteral(PELMARK_LIBRARY_NAME));
  return QFileInfo::exists(beside) ? QFileInfo(beside).absoluteFilePath() : QStringLiteral(PELMARK_LIBRARY_NAME);
}

QString UnwritableMessage(const QStringList& unwritable) {
  if (unwritable.isEmpty()) return {};
  return QStringLiteral("以下位置无法写入，本次运行的设置和数据不会保存：\n") + unwritable.join(QLatin1Char('\n'));
}

StartupFiles PrepareStartupFiles(const quarnel::FileLocations& where, const QString& programFolder) {
  StartupFiles files;
  const QString defaultConfig = InstalledDefaultConfig(programFolder);
  const quarnel::PreparedLocations prepared = quarnel::PrepareFileLocations(where, defaultConfig.toStdString());
  // Each outcome of providing config.ini gets its own line; an existing file is not mentioned.
  switch (prepared.config) {
    case quarnel::ConfigProvision::kPresent:
      break;
    case quarnel::ConfigProvision::kCopiedDefault:
      Tell(QStringLiteral("first run: settings %1 made from %2; set the keys ip and port there to name the data server")
               .arg(Local(where.configFile), defaultConfig));
      break;
    case quarnel::ConfigProvision::kNoDefault:
      Tell(QStringLiteral("%1; starting with empty settings").arg(Local(prepared.configError)));
      break;
    case quarnel::ConfigProvision::kFailed:
      Tell(Local(prepared.configError));
      break;
  }
  for (const quarnel::UnwritablePlace& place : prepared.unwritable) {
    Tell(QStringLiteral("cannot write in %1 (%2): nothing is saved there in this run")
             .arg(Local(place.path), Local(place.reason)));
    // Each unwritable place goes twice: in English to standard error and as the path with its
    // reason in full-width parentheses for UnwritableMessage.
    files.unwritable << QStringLiteral("%1（%2）").arg(Local(place.path), Local(place.reason));
  }
  // A portable run keeps its current working folder; a failed chdir is only reported, and the run
  // goes on in the folder it started in.
  if (!where.portable && chdir(where.dataFolder.c_str()) != 0)
    Tell(QStringLiteral("cannot work in %1: %2").arg(Local(where.dataFolder), QString::fromLocal8Bit(std::strerror(errno))));

  // key.keyFile is used below whether or not the earlier key was copied; a copy error only changes
  // which file this run reads.
  const quarnel::KeyPlacement key = quarnel::PlaceSecretKey(where);
  if (key.copiedEarlierKey)
    Tell(QStringLiteral("the key of the stored passwords was copied from %1 to %2, beside the settings")
             .arg(Local(where.earlierKeyFile), Local(key.keyFile)));
  if (!key.copyError.empty())
    Tell(QStringLiteral("the key of the stored passwords stays in %1 in this run: %2")
             .arg(Local(key.keyFile), Local(key.copyError)));

  // The options take the paths as resolved, so databaseFolder lies under the data folder even when
  // the chdir above failed.
  files.options.settingsLocation.iniPath = where.configFile;
  files.options.settingsLocation.keyPath = key.keyFile;
  files.options.settingsLocation.keyAccess = key.access;
  files.options.statusLogFolder = where.logFolder;
  files.options.databaseFolder = where.dataFolder + "/DataBase";
  files.options.libraryName = InstalledLibrary(programFolder).toStdString();
  files.settingsPath = Local(where.configFile);
  return files;
}

}  // namespace quarnel::ui
