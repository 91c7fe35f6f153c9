#pragma once
// CStatusView: the event log at the bottom of the main window. Every status
// line of the data center becomes one row with its kind's icon, the local
// time and the text, in its kind's colour; the list scrolls to the newest
// row. Lines of an unknown kind add nothing. Runs on the user-interface
// thread only: lines from other threads arrive through queued calls.
#include <QDateTime>
#include <QWidget>
#include <functional>

class RowColourTable;
class StatusListModel;

class CStatusView : public QWidget {
  Q_OBJECT
 public:
  using Clock = std::function<QDateTime()>;

  // The list takes the width given here and a height of 190 pixels, and
  // keeps that size when the view is resized later.
  explicit CStatusView(int widthAtCreation, QWidget* parent = nullptr, Clock clock = &QDateTime::currentDateTime);

  static constexpr int kListHeight = 190;
  static QString FormatTime(const QDateTime& time);

  // Every notification reaches this view; only status lines act.
  void OnNotification(int message, const QString& statusText, int statusKind);
  void AddStatusLine(const QString& text, int kind);

  RowColourTable* List() const { return list_; }
  StatusListModel* Model() const { return model_; }

 private:
  Clock clock_;
  StatusListModel* model_;
  RowColourTable* list_;
};
