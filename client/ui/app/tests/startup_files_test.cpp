// The files of a run before the data center exists: the installation's
// default settings and library found from the program's folder, the data
// folder as the working folder, and the places that cannot be written.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "core/settings/settings_file.h"
#include "ui/app/startup_files.h"

using namespace quarnel::ui;

namespace {

void Touch(const QString& path, const QByteArray& bytes = {}) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

quarnel::FileLocations XdgIn(const QTemporaryDir& dir, const QString& dataFolder = QStringLiteral("data/quarnel")) {
  quarnel::LocationInputs inputs;
  inputs.workingFolder = dir.filePath(QStringLiteral("work")).toStdString();
  inputs.home = dir.path().toStdString();
  inputs.xdgConfigHome = dir.filePath(QStringLiteral("config")).toStdString();
  inputs.xdgDataHome = dir.filePath(QStringLiteral("data")).toStdString();
  inputs.xdgStateHome = dir.filePath(QStringLiteral("state")).toStdString();
  quarnel::FileLocations where = quarnel::ResolveFileLocations(inputs);
  where.dataFolder = dir.filePath(dataFolder).toStdString();
  return where;
}

// A portable folder "work" whose user keeps the key of earlier versions in
// "home/.config/quarnel/secret.key".
quarnel::FileLocations PortableIn(const QTemporaryDir& dir) {
  quarnel::LocationInputs inputs;
  inputs.workingFolder = dir.filePath(QStringLiteral("work")).toStdString();
  inputs.configInWorkingFolder = true;
  inputs.home = dir.filePath(QStringLiteral("home")).toStdString();
  return quarnel::ResolveFileLocations(inputs);
}

QByteArray Bytes(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class StartupFilesTest : public QObject {
  Q_OBJECT
 private slots:
  void cleanup() { QDir::setCurrent(previous_); }

  void xdgFilesComeFromTheInstallation() {
    QTemporaryDir dir;
    const QString bin = dir.filePath(QStringLiteral("usr/bin"));
    QDir().mkpath(bin);
    Touch(InstalledDefaultConfig(bin), "[config]\nSerialIndex=1\n");
    Touch(QStringLiteral("%1/%2/" PELMARK_LIBRARY_NAME).arg(bin, QStringLiteral(QUARNEL_BIN_TO_LIB)));

    const quarnel::FileLocations where = XdgIn(dir);
    const StartupFiles files = PrepareStartupFiles(where, bin);
    QVERIFY(files.unwritable.isEmpty());
    QCOMPARE(files.options.settingsLocation.iniPath, where.configFile);
    QCOMPARE(files.options.databaseFolder, where.dataFolder + "/DataBase");
    QCOMPARE(QString::fromStdString(files.options.libraryName),
             QDir::cleanPath(QStringLiteral("%1/%2/" PELMARK_LIBRARY_NAME).arg(bin, QStringLiteral(QUARNEL_BIN_TO_LIB))));
    QCOMPARE(files.settingsPath, QString::fromStdString(where.configFile));
    // The link keeps its cache files in the working folder.
    QCOMPARE(QDir::currentPath(), QString::fromStdString(where.dataFolder));
    QFile config(QString::fromStdString(where.configFile));
    QVERIFY(config.open(QIODevice::ReadOnly));
    QCOMPARE(config.readAll(), QByteArray("[config]\nSerialIndex=1\n"));
  }

  void xdgKeyAndStatusLogStayInTheUsersFolders() {
    QTemporaryDir dir;
    const quarnel::FileLocations where = XdgIn(dir);
    const StartupFiles files = PrepareStartupFiles(where, dir.filePath(QStringLiteral("bin")));
    QCOMPARE(files.options.settingsLocation.keyPath, dir.filePath(QStringLiteral("config/quarnel/secret.key")).toStdString());
    QVERIFY(files.options.settingsLocation.keyAccess == quarnel::KeyFileAccess::kOwnerOnly);
    QCOMPARE(files.options.statusLogFolder, dir.filePath(QStringLiteral("state/quarnel")).toStdString());
  }

  // A portable folder keeps its key beside config.ini and its status log in
  // log/; one whose passwords an earlier version sealed with the user's key
  // gets a copy of that key there, and the user's key stays.
  void portableFolderKeepsItsKeyBesideTheSettings() {
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("work")));
    const quarnel::FileLocations where = PortableIn(dir);
    quarnel::ClientSettings settings;
    settings.password = "demo1234";
    quarnel::SettingsLocation earlierVersion;
    earlierVersion.iniPath = where.configFile;
    earlierVersion.keyPath = where.earlierKeyFile;
    QVERIFY(quarnel::WriteSettings(settings, earlierVersion));
    QVERIFY(!QFile::exists(QString::fromStdString(where.keyFile)));

    const StartupFiles files = PrepareStartupFiles(where, dir.filePath(QStringLiteral("bin")));
    QCOMPARE(files.options.settingsLocation.keyPath, dir.filePath(QStringLiteral("work/secret.key")).toStdString());
    QVERIFY(files.options.settingsLocation.keyAccess == quarnel::KeyFileAccess::kAsItsFolder);
    QCOMPARE(files.options.statusLogFolder, dir.filePath(QStringLiteral("work/log")).toStdString());
    QCOMPARE(Bytes(where.keyFile), Bytes(where.earlierKeyFile));
    QCOMPARE(Bytes(where.keyFile).size(), 32);
    quarnel::ClientSettings read;
    quarnel::ReadSettings(read, files.options.settingsLocation);
    QCOMPARE(read.password, std::string("demo1234"));
  }

  void withoutAnInstalledLibraryTheLoaderSearches() {
    QTemporaryDir dir;
    QCOMPARE(InstalledLibrary(dir.filePath(QStringLiteral("bin"))), QStringLiteral(PELMARK_LIBRARY_NAME));
  }

  void aFolderThatCannotBeWrittenIsNamed() {
    QTemporaryDir dir;
    Touch(dir.filePath(QStringLiteral("blocked")), "a file where a folder should be");
    const StartupFiles files =
        PrepareStartupFiles(XdgIn(dir, QStringLiteral("blocked/quarnel")), dir.filePath(QStringLiteral("bin")));
    QCOMPARE(files.unwritable.size(), 1);
    QVERIFY2(files.unwritable[0].startsWith(dir.filePath(QStringLiteral("blocked/quarnel")) + QStringLiteral("（")),
             qPrintable(files.unwritable[0]));
    const QString message = UnwritableMessage(files.unwritable);
    QVERIFY(message.startsWith(QStringLiteral("以下位置无法写入，本次运行的设置和数据不会保存：\n")));
    QVERIFY(message.endsWith(files.unwritable[0]));
    QVERIFY(UnwritableMessage({}).isEmpty());
  }

 private:
  QString previous_ = QDir::currentPath();
};

QTEST_GUILESS_MAIN(StartupFilesTest)
#include "startup_files_test.moc"

