#pragma once
// A list of equally sized icons shared by several buttons; the owner keeps it
// alive as long as the buttons that show it.
#include <QList>
#include <QPixmap>
#include <QSize>

namespace quarnel::ui {

struct ImageList {
  QSize size;
  QList<QPixmap> images;
};

}  // namespace quarnel::ui
