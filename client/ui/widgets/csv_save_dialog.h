#pragma once
// The save dialog of every CSV export: CSV files only, ".csv" added when
// the operator types none, the dialog's own question before an existing file
// is overwritten.
#include <QString>

class QWidget;

namespace quarnel::ui {

// The path the operator chose, or empty when the dialog was cancelled.
QString AskCsvSavePath(QWidget* owner, const QString& suggestedName, const QString& title = {});

}  // namespace quarnel::ui
