/*
 * Builds the script text that calls one page function by name. The name and the arguments are
 * packed into one JSON array and passed to a fixed wrapper function, which looks the name up on
 * window and applies it. JsonScriptLiteral turns the JSON into text that is also a valid script
 * literal, and both builders use it.
 */
#include "ui/widgets/script_call.h"

#include <QJsonDocument>

namespace quarnel::ui {

QString JsonScriptLiteral(const QJsonArray& values) {
  QString json = QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact));
  json.replace(QChar(0x2028), QStringLiteral("\\u2028"));
  json.replace(QChar(0x2029), QStringLiteral("\\u2029"));
  return json;
}

namespace {

// The wrapper takes one array, [name, arguments], and the text ends on an open parenthesis, so
// callers append the array literal and a closing ')'. A name that is missing or is not a function,
// and a call that returns undefined, both give null.
const QString kCallScript = QStringLiteral(
    "(function (call) {"
    " var f = window[call[0]];"
    " if (typeof f !== 'function') return null;"
    " var result = f.apply(window, call[1]);"
    " return result === undefined ? null : result;"
    "})(");

}  // namespace

QString ScriptCallSource(const QString& functionName, const QJsonArray& arguments) {
  // For "echo" with [1, 2] this appends ["echo",[1,2]] and ')', which closes the wrapper call.
  return kCallScript + JsonScriptLiteral(QJsonArray{functionName, arguments}) + QLatin1Char(')');
}

QString ScriptCallSourceOfJson(const QString& functionName, const QString& argumentsJsonArray) {
  // ["name"] without its closing bracket, then the arguments.
  const QString name = JsonScriptLiteral(QJsonArray{functionName}).chopped(1);
  // For "echo", the name part is ["echo" with its ']' chopped off. Then come ',', the caller's
  // array text such as [1,2], and "])", giving ["echo",[1,2]]). The argument text is inserted
  // unchanged, so it must already be a JSON array.
  return kCallScript + name + QLatin1Char(',') + argumentsJsonArray + QStringLiteral("])");
}

}  // namespace quarnel::ui
