#pragma once
// The page shown in the middle pane for a view that is not available yet.
#include <QWidget>

namespace quarnel::ui {

class PlaceholderView : public QWidget {
  Q_OBJECT
 public:
  PlaceholderView(const QString& viewName, QWidget* parent = nullptr);

  static QString MessageFor(const QString& viewName);
};

}  // namespace quarnel::ui
