#pragma once
// The two pictures of the login dialog: the banner with the caption, and the
// scene below it with a row of tanks.
#include <QPixmap>
#include <QSize>
#include <QString>

namespace quarnel::ui {

QPixmap DrawLoginBanner(QSize size, const QString& caption);
QPixmap DrawLoginScene(QSize size);
QPixmap DrawWindowIcon();

}  // namespace quarnel::ui
