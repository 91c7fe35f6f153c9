#include "ui/widgets/image_button.h"

#include <QMouseEvent>
#include <QPainter>

namespace quarnel::ui {

namespace {

const QColor kFrameDark(51, 51, 51);

// A two-pixel bevel: light over dark for raised, dark over light for sunken.
void DrawEdge(QPainter& painter, const QRect& r, bool sunken, const QPalette& palette) {
  const QColor outerLight = sunken ? palette.color(QPalette::Dark) : palette.color(QPalette::Light);
  const QColor outerDark = sunken ? palette.color(QPalette::Light) : palette.color(QPalette::Shadow);
  const QColor innerLight = sunken ? palette.color(QPalette::Shadow) : palette.color(QPalette::Midlight);
  const QColor innerDark = sunken ? palette.color(QPalette::Midlight) : palette.color(QPalette::Dark);
  auto bevel = [&painter](const QRect& b, const QColor& topLeft, const QColor& bottomRight) {
    painter.setPen(topLeft);
    painter.drawLine(b.topLeft(), b.topRight());
    painter.drawLine(b.topLeft(), b.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(b.bottomLeft(), b.bottomRight());
    painter.drawLine(b.topRight(), b.bottomRight());
  };
  bevel(r, outerLight, outerDark);
  bevel(r.adjusted(1, 1, -1, -1), innerLight, innerDark);
}

void Draw3dRect(QPainter& painter, const QRect& r) {
  painter.setPen(kFrameDark);
  painter.drawLine(r.topLeft(), r.topRight());
  painter.drawLine(r.topLeft(), r.bottomLeft());
  painter.setPen(Qt::black);
  painter.drawLine(r.bottomLeft(), r.bottomRight());
  painter.drawLine(r.topRight(), r.bottomRight());
}

}  // namespace

ImageButton::ImageButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

void ImageButton::setImageList(const ImageList* list) {
  imageList_ = list;
  update();
}

void ImageButton::setImageIndex(int index) {
  imageIndex_ = index;
  update();
}

void ImageButton::setIconOffset(int offset) {
  iconOffset_ = offset;
  update();
}

QPoint ImageButton::IconPosition(int buttonHeight, QSize iconSize, int iconOffset) {
  return QPoint(iconOffset, (buttonHeight - iconSize.height()) / 2);
}

int ImageButton::CaptionLeft(QSize iconSize, int iconOffset) {
  return iconOffset + iconSize.width() + 6;
}

void ImageButton::paintEvent(QPaintEvent*) {
  if (imageList_ == nullptr) return;  // no image list: the button stays blank
  QPainter painter(this);
  const QRect r = rect();
  painter.fillRect(r, palette().color(QPalette::Button));

  const QSize iconSize = imageList_->size;
  if (imageIndex_ >= 0 && imageIndex_ < imageList_->images.size())
    painter.drawPixmap(IconPosition(r.height(), iconSize, iconOffset_), imageList_->images[imageIndex_]);

  DrawEdge(painter, r, false, palette());
  if (hasFocus() || isDown()) Draw3dRect(painter, r);
  if (pressed_) {
    DrawEdge(painter, r, true, palette());
    Draw3dRect(painter, r);
  }

  painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
  QRect textRect = r;
  textRect.setLeft(r.left() + CaptionLeft(iconSize, iconOffset_));
  painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}

void ImageButton::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = true;
  QPushButton::mousePressEvent(event);
  update();
}

void ImageButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = false;
  QPushButton::mouseReleaseEvent(event);
  update();
}

void ImageButton::focusOutEvent(QFocusEvent* event) {
  QPushButton::focusOutEvent(event);
  pressed_ = false;
  update();
}

}  // namespace quarnel::ui
