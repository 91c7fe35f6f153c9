/*
 * Parses the command line with QCommandLineParser into one request: refuse with a usage message
 * and exit code 2, show help or the version with exit code 0, or run. Qt's own window-system
 * options are registered but hidden, so the parser accepts them instead of refusing them, and they
 * stay in the argument list for the Qt application. The checks run in order: parse errors, stray
 * positional arguments, help, then version. So a bad argument wins over --help, and help wins over
 * --version.
 */
#include "ui/app/command_line.h"

#include <QCommandLineParser>

namespace quarnel::ui {

namespace {

// The exit code of every refusal.
constexpr int kUsageExitCode = 2;

// Options that QGuiApplication and QApplication take off the command line
// themselves; accepted here so that they reach them.
const char* const kQtValueOptions[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                       "qwindowgeometry", "qwindowicon", "qwindowtitle", "session",
                                       "display", "geometry", "style", "stylesheet", "qmljsdebugger"};
// Flags with no value.
const char* const kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

QString FilesText() {
  return QStringLiteral(
      "\nFiles:\n"
      "  A config.ini in the working folder keeps every file in that folder.\n"
      "  Otherwise:\n"
      "    $XDG_CONFIG_HOME/quarnel/config.ini   settings (keys ip and port: the data server);\n"
      "                                          made from the installed default on the first run\n"
      "    $XDG_DATA_HOME/quarnel/               DataBase/ and the link's cache files\n"
      "    $XDG_STATE_HOME/quarnel/              the link's error log clienterror.log\n"
      "    $XDG_CACHE_HOME/quarnel/browser/      the map's tiles (at most 200 MB)\n");
}

}  // namespace

QString VersionLine() { return QStringLiteral("Quarnel %1").arg(QStringLiteral(QUARNEL_VERSION)); }

CommandLineRequest ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  // Qt's options are single-dash words ("-platform offscreen").
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(
      QStringLiteral("Operator client of the monitoring service for dry-mix mortar tanks."));
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Show this help and exit."));
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Show the version and exit."));
  parser.addOption(help);
  parser.addOption(version);
  for (const char* name : kQtValueOptions) {
    QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  for (const char* name : kQtFlagOptions) {
    QCommandLineOption option(QString::fromLatin1(name));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }

  // An empty list still gets a program name, because the parser takes the first entry as the
  // program and the messages need a name.
  const QString program = arguments.isEmpty() ? QStringLiteral("Quarnel") : arguments.first();
  if (!parser.parse(arguments.isEmpty() ? QStringList{program} : arguments)) {
    return {CommandLineRequest::Action::kRefuse,
            QStringLiteral("Quarnel: %1\nTry '%2 --help'.\n").arg(parser.errorText(), program), kUsageExitCode};
  }
  if (!parser.positionalArguments().isEmpty()) {
    return {CommandLineRequest::Action::kRefuse,
            QStringLiteral("Quarnel: unexpected argument '%1'\nTry '%2 --help'.\n")
                .arg(parser.positionalArguments().first(), program),
            kUsageExitCode};
  }
  if (parser.isSet(help)) {
    QString text = parser.helpText();
    // Puts the program name given in arguments in place of the placeholder in the help text.
    text.replace(QStringLiteral("<executable_name>"), program);
    return {CommandLineRequest::Action::kShowHelp, text + FilesText(), 0};
  }
  if (parser.isSet(version)) return {CommandLineRequest::Action::kShowVersion, VersionLine() + '\n', 0};
  // The default request: run, with no text and exit code 0.
  return {};
}

}  // namespace quarnel::ui
