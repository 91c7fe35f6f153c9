#include "ui/frame/application_look.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace quarnel::ui {

namespace {

QPalette Tinted(const QColor& window, const QColor& base, const QColor& text, const QColor& highlight) {
  QPalette palette(window);
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::AlternateBase, window.lighter(105));
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::Highlight, highlight);
  palette.setColor(QPalette::HighlightedText, Qt::white);
  return palette;
}

// The style the program started with, before any look replaced it.
const QString& PlatformStyleName() {
  static const QString name = QApplication::style() ? QApplication::style()->name() : QString();
  return name;
}

}  // namespace

ApplicationLookStyle LookStyleOf(int value) {
  const QString fusion = QStringLiteral("Fusion");
  switch (value) {
    case 210:
      return {QString(), QPalette()};
    case 211:
      return {QStringLiteral("Windows"), QPalette(QColor(212, 208, 200))};
    case 212:
      return {fusion, QPalette()};
    case 213:
      return {fusion, Tinted(QColor(236, 228, 210), QColor(252, 249, 240), Qt::black, QColor(160, 110, 50))};
    case 214:
      return {fusion, Tinted(QColor(240, 240, 240), Qt::white, Qt::black, QColor(48, 110, 190))};
    case 216:
      return {fusion, Tinted(QColor(53, 53, 56), QColor(35, 35, 38), QColor(230, 230, 230), QColor(90, 130, 200))};
    case 217:
      return {fusion, Tinted(QColor(222, 226, 232), QColor(248, 249, 251), Qt::black, QColor(110, 120, 140))};
    case 218:
      return {fusion, Tinted(QColor(214, 236, 240), QColor(245, 252, 253), Qt::black, QColor(30, 150, 170))};
    case 215:
    default:
      return {fusion, Tinted(QColor(213, 228, 242), QColor(250, 252, 255), Qt::black, QColor(50, 100, 180))};
  }
}

void ApplyApplicationLook(int value) {
  const QString platform = PlatformStyleName();
  const ApplicationLookStyle look = LookStyleOf(value);
  const QString name = look.styleName.isEmpty() ? platform : look.styleName;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (QStyle* style = QStyleFactory::create(name)) QApplication::setStyle(style);
  QApplication::setPalette(look.palette);
  QApplication::restoreOverrideCursor();
}

}  // namespace quarnel::ui
