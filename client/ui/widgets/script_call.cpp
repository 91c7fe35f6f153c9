#include "ui/widgets/script_call.h"

#include <QJsonDocument>

namespace quarnel::ui {

QString JsonScriptLiteral(const QJsonArray& values) {
  QString json = QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact));
  json.replace(QChar(0x2028), QStringLiteral("\\u2028"));
  json.replace(QChar(0x2029), QStringLiteral("\\u2029"));
  return json;
}

QString ScriptCallSource(const QString& functionName, const QJsonArray& arguments) {
  return QStringLiteral(
             "(function (call) {"
             " var f = window[call[0]];"
             " if (typeof f !== 'function') return null;"
             " var result = f.apply(window, call[1]);"
             " return result === undefined ? null : result;"
             "})(%1)")
      .arg(JsonScriptLiteral(QJsonArray{functionName, arguments}));
}

}  // namespace quarnel::ui
