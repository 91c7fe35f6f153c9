#pragma once
// A push button drawn by hand: an icon of a shared image list at a given x
// offset, then the caption, inside a raised frame that turns sunken while the
// left mouse button holds it down (also when the pointer has left it).
#include <QPoint>
#include <QPushButton>

#include "ui/widgets/image_list.h"

namespace quarnel::ui {

class ImageButton : public QPushButton {
  Q_OBJECT
 public:
  explicit ImageButton(const QString& caption = {}, QWidget* parent = nullptr);

  void setImageList(const ImageList* list);
  void setImageIndex(int index);
  void setIconOffset(int offset);
  bool isPressed() const { return pressed_; }

  // Where the icon and the caption go inside a button of the given height.
  static QPoint IconPosition(int buttonHeight, QSize iconSize, int iconOffset);
  static int CaptionLeft(QSize iconSize, int iconOffset);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  const ImageList* imageList_ = nullptr;
  int imageIndex_ = 0;
  int iconOffset_ = 0;
  bool pressed_ = false;
};

}  // namespace quarnel::ui
