/*
 * Tests ImageButton's painting and its press state. The widget is grabbed to an image and checked
 * pixel by pixel against a solid icon in one exact colour, so any pixel of that colour belongs to
 * the icon. Mouse and focus events are sent straight to the button, which needs no window or event
 * loop. Each test builds its own button and icon list, and the icon list lives on the stack for
 * the whole test because the button is given only its address.
 */
#include <QImage>
#include <QMouseEvent>
#include <QtTest>

#include "ui/widgets/image_button.h"

using namespace quarnel::ui;

namespace {

// Pure red, which the caption or the frame are not expected to use, so an exact match means icon.
const QColor kIconColour(255, 0, 0);

ImageList SolidIcons(QSize size) {
  QPixmap icon(size);
  icon.fill(kIconColour);
  return ImageList{size, {icon}};
}

// An exact comparison works because the icon is a solid pixmap drawn at its own size.
bool IsIcon(const QImage& image, int x, int y) { return image.pixelColor(x, y) == kIconColour; }

bool IsDark(const QColor& c) { return c.lightness() < 80; }

// The event's button is always LeftButton, while held gives the buttons state, so a release passes
// NoButton there.
void SendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
  QMouseEvent event(type, at, w->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}

}  // namespace

class ImageButtonTest : public QObject {
  Q_OBJECT
 private slots:
  void iconSitsAtOffsetAndIsCentredVertically_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QPoint>("topLeft");
    // The top is (24 − 12) / 2 = 6 and the left is the offset, 8.
    QTest::newRow("12px icon, offset 8, 24 high") << 24 << 8 << QPoint(8, 6);
    // (25 − 12) / 2 = 6.5 is truncated to 6.
    QTest::newRow("odd height rounds down") << 25 << 5 << QPoint(5, 6);
    // (30 − 12) / 2 = 9, with the icon at x 18.
    QTest::newRow("map button offset 18") << 30 << 18 << QPoint(18, 9);
  }
  void iconSitsAtOffsetAndIsCentredVertically() {
    QFETCH(int, height);
    QFETCH(int, offset);
    QFETCH(QPoint, topLeft);
    const ImageList icons = SolidIcons(QSize(12, 12));
    ImageButton button;
    button.resize(120, height);
    button.setImageList(&icons);
    button.setIconOffset(offset);
    const QImage image = button.grab().toImage();

    // The first two checks take the icon's first and last pixels (0 and 11 along each side); the
    // other four check one pixel beyond each of its edges.
    QVERIFY(IsIcon(image, topLeft.x(), topLeft.y()));
    QVERIFY(IsIcon(image, topLeft.x() + 11, topLeft.y() + 11));
    QVERIFY(!IsIcon(image, topLeft.x() - 1, topLeft.y()));
    QVERIFY(!IsIcon(image, topLeft.x(), topLeft.y() - 1));
    QVERIFY(!IsIcon(image, topLeft.x() + 12, topLeft.y() + 11));
    QVERIFY(!IsIcon(image, topLeft.x() + 11, topLeft.y() + 12));
  }

  void captionStartsSixPixelsBehindTheIcon() {
    const ImageList icons = SolidIcons(QSize(12, 12));
    ImageButton button(QStringLiteral("地图"));
    button.resize(120, 24);
    button.setImageList(&icons);
    button.setIconOffset(8);
    QPalette palette = button.palette();
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Button, Qt::white);
    button.setPalette(palette);
    const QImage image = button.grab().toImage();

    int firstInk = -1;
    // Columns are scanned left to right, skipping a 2-pixel margin at the sides and 3 pixels at
    // the top and bottom, where the frame is drawn. The scan stops at the first column holding a
    // dark pixel that is not icon.
    for (int x = 2; x < image.width() - 2 && firstInk < 0; ++x)
      for (int y = 3; y < image.height() - 3; ++y)
        if (!IsIcon(image, x, y) && IsDark(image.pixelColor(x, y))) {
          firstInk = x;
          break;
        }
    // The icon spans x 8 to 19, and six pixels after its end is 26. The extra 4 allow for the
    // glyph's own left bearing.
    QVERIFY(firstInk >= 26);
    QVERIFY(firstInk < 26 + 4);
  }

  void withoutImageListNothingIsDrawn() {
    QWidget parent;
    parent.resize(200, 40);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, Qt::white);
    parent.setPalette(palette);
    parent.setAutoFillBackground(true);
    ImageButton button(QStringLiteral("设备管理"), &parent);
    button.setGeometry(0, 0, 120, 24);
    // The parent is grabbed, so even the button's background must be missing: every pixel stays
    // the parent's white.
    const QImage image = parent.grab(QRect(0, 0, 120, 24)).toImage();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        QCOMPARE(image.pixelColor(x, y), QColor(Qt::white));
  }

  void staysSunkenWhileHeldAfterLeaving() {
    ImageButton button(QStringLiteral("地图"));
    button.resize(100, 24);
    button.show();
    SendMouse(&button, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    QVERIFY(button.isPressed());
    // The pointer leaves the button while the left button is still held.
    SendMouse(&button, QEvent::MouseMove, QPoint(300, 10), Qt::LeftButton);
    QVERIFY(button.isPressed());
    SendMouse(&button, QEvent::MouseButtonRelease, QPoint(300, 10), Qt::NoButton);
    QVERIFY(!button.isPressed());
  }

  void losingFocusEndsThePress() {
    ImageButton button(QStringLiteral("地图"));
    button.resize(100, 24);
    SendMouse(&button, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    QVERIFY(button.isPressed());
    // The focus-out is sent directly, so the test needs no window and no real focus change.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(&button, &focusOut);
    QVERIFY(!button.isPressed());
  }

  void pressedLookDiffersFromRaised() {
    const ImageList icons = SolidIcons(QSize(12, 12));
    ImageButton button;
    button.resize(100, 24);
    button.setImageList(&icons);
    const QImage raised = button.grab().toImage();
    SendMouse(&button, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    const QImage sunken = button.grab().toImage();
    // Pixel (1, 1) lies on the frame, which is drawn differently when raised and when sunken.
    QVERIFY(raised.pixelColor(1, 1) != sunken.pixelColor(1, 1));
  }
};

QTEST_MAIN(ImageButtonTest)
#include "image_button_test.moc"

