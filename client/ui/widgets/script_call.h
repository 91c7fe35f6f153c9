#pragma once
// The script text that calls one function of a page by name. The name and
// the arguments travel as JSON literals, never as script source of their
// own, so a text holding quotes, backslashes or line breaks arrives as it
// is. A page without that function runs nothing and gives null.
#include <QJsonArray>
#include <QString>

namespace quarnel::ui {

QString ScriptCallSource(const QString& functionName, const QJsonArray& arguments);
// The same with the arguments already written as a JSON array that is a safe
// script literal (large arguments cost less written straight as text).
QString ScriptCallSourceOfJson(const QString& functionName, const QString& argumentsJsonArray);

// JSON text that is also a safe script literal: the two line separators that
// JSON allows raw inside strings are written as escapes.
QString JsonScriptLiteral(const QJsonArray& values);

}  // namespace quarnel::ui
