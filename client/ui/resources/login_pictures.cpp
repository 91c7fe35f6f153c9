#include "ui/resources/login_pictures.h"

#include <QLinearGradient>
#include <QPainter>

#include "ui/resources/tank_motif.h"

namespace quarnel::ui {

namespace {

const QColor kSteel(196, 203, 212);
const QColor kMortar(150, 112, 72);

}  // namespace

QPixmap DrawLoginBanner(QSize size, const QString& caption) {
  QPixmap banner(size);
  QPainter p(&banner);
  QLinearGradient sky(0, 0, size.width(), 0);
  sky.setColorAt(0, QColor(22, 64, 120));
  sky.setColorAt(1, QColor(60, 130, 190));
  p.fillRect(banner.rect(), sky);
  const int motif = size.height() - 6;
  DrawTankMotif(p, QRectF(8, 3, motif * 0.8, motif), 0.7, kSteel, kMortar);
  QFont font = p.font();
  font.setPixelSize(qMax(10, size.height() / 2));
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRect(16 + motif, 0, size.width() - 24 - motif, size.height()), Qt::AlignVCenter | Qt::AlignLeft, caption);
  return banner;
}

QPixmap DrawLoginScene(QSize size) {
  QPixmap scene(size);
  QPainter p(&scene);
  QLinearGradient sky(0, 0, 0, size.height());
  sky.setColorAt(0, QColor(214, 232, 247));
  sky.setColorAt(1, QColor(246, 249, 252));
  p.fillRect(scene.rect(), sky);
  const int ground = size.height() * 85 / 100;
  p.fillRect(QRect(0, ground, size.width(), size.height() - ground), QColor(190, 176, 150));
  const double tankHeight = ground - 6.0;
  const double tankWidth = tankHeight * 0.55;
  const double fills[] = {0.9, 0.55, 0.2, 0.75};
  for (int i = 0; i < 4; ++i) {
    const double x = size.width() * (0.18 + 0.19 * i) - tankWidth / 2;
    DrawTankMotif(p, QRectF(x, 6, tankWidth, tankHeight), fills[i], kSteel, kMortar);
  }
  return scene;
}

QPixmap DrawWindowIcon() {
  QPixmap icon(32, 32);
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  DrawTankMotif(p, QRectF(2, 1, 28, 30), 0.65, QColor(60, 110, 170), kMortar);
  return icon;
}

}  // namespace quarnel::ui
