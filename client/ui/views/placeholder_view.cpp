#include "ui/views/placeholder_view.h"

#include <QLabel>
#include <QVBoxLayout>

namespace quarnel::ui {

PlaceholderView::PlaceholderView(const QString& viewName, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("placeholder:") + viewName);
  auto* label = new QLabel(MessageFor(viewName), this);
  label->setAlignment(Qt::AlignCenter);
  QFont font = label->font();
  // The label's point size is scaled by 1.5, so a 10-point font becomes 15 points.
  font.setPointSizeF(font.pointSizeF() * 1.5);
  label->setFont(font);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  setAutoFillBackground(true);
}

// Static, so the expected text can be built without creating the page.
QString PlaceholderView::MessageFor(const QString& viewName) {
  return QStringLiteral("“%1”视图暂未提供，敬请期待。").arg(viewName);
}

}  // namespace quarnel::ui
