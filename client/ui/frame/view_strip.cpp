#include "ui/frame/view_strip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "ui/frame/main_frame.h"
#include "ui/model/sort_proxy.h"
#include "ui/resources/tab_icons.h"
#include "ui/views/view_names.h"
#include "ui/widgets/dialog_units.h"
#include "ui/widgets/image_button.h"
#include "ui/widgets/popup_announcing_combo_box.h"

namespace quarnel::ui {

namespace {

// The buttons are drawn in dialog units of the strip's 9-point font at 96
// dpi, so that the 16-unit buttons fill a 30-pixel row.
const DialogUnits kUnits(7, 14);
constexpr int kButtonWidthUnits = 49;
constexpr int kButtonHeightUnits = 16;

struct ViewButtonEntry {
  int dialogId;
  int imageIndex;
  int iconOffset;
  bool hidden;
};

// In the strip's order; the hidden ones follow the shown ones when shown.
const ViewButtonEntry kViewButtons[] = {
    {view_ids::kMap, 1, 18, false},
    {view_ids::kDeviceList, 2, 5, false},
    {view_ids::kUserList, 3, 5, false},
    {view_ids::kDispensing, 4, 5, false},
    {view_ids::kHistoryCurve, 6, 5, false},
    {view_ids::kRefillPlan, 7, 5, false},
    {view_ids::kRemainingLevel, 5, 5, true},
    {view_ids::kRealTimeStatistics, 0, 5, true},
};

}  // namespace

QStringList LocateEntries(QStringList tankNumbers) {
  tankNumbers.removeAll(QString());
  std::stable_sort(tankNumbers.begin(), tankNumbers.end(),
                   [](const QString& a, const QString& b) { return ListCollator().compare(a, b) < 0; });
  return tankNumbers;
}

ViewStrip::ViewStrip(MainFrame& frame, ViewFactory makeView, TankNumbers tankNumbers, QWidget* parent)
    : QWidget(parent),
      frame_(frame),
      makeView_(std::move(makeView)),
      tankNumbers_(std::move(tankNumbers)),
      icons_{QSize(kTabIconSize, kTabIconSize), DrawTabIcons()},
      tankList_(new PopupAnnouncingComboBox(this)),
      locateButton_(new QPushButton(QStringLiteral("确定"), this)),
      searchEdit_(new QLineEdit(this)),
      searchButton_(new QPushButton(QStringLiteral("地图搜索"), this)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kUnits.X(1), kUnits.Y(1), kUnits.X(1), kUnits.Y(1));
  row->setSpacing(kUnits.X(1));
  AddViewButtons(*row);
  row->addSpacing(kUnits.X(10));
  row->addWidget(new QLabel(QStringLiteral("料罐地图定位："), this));
  // No tank is chosen until the operator chooses one.
  tankList_->setMinimumWidth(kUnits.X(95));
  tankList_->setCurrentIndex(-1);
  row->addWidget(tankList_);
  row->addWidget(locateButton_);
  row->addSpacing(kUnits.X(15));
  searchEdit_->setMinimumWidth(kUnits.X(87));
  row->addWidget(searchEdit_);
  row->addWidget(searchButton_);
  row->addStretch();

  connect(tankList_, &PopupAnnouncingComboBox::aboutToShowPopup, this, &ViewStrip::OnTankListOpening);
  connect(locateButton_, &QPushButton::clicked, this, [this] { emit locateRequested(tankList_->currentText()); });
  connect(searchButton_, &QPushButton::clicked, this, [this] { emit searchRequested(searchEdit_->text()); });
}

void ViewStrip::AddViewButtons(QHBoxLayout& row) {
  const QSize size = kUnits.Rect(0, 0, kButtonWidthUnits, kButtonHeightUnits).size();
  for (const ViewButtonEntry& entry : kViewButtons) {
    auto* button = new ImageButton(OperatorViewName(entry.dialogId), this);
    button->setFixedSize(size);
    button->setImageList(&icons_);
    button->setImageIndex(entry.imageIndex);
    button->setIconOffset(entry.iconOffset);
    button->setVisible(!entry.hidden);
    button->setFocusPolicy(Qt::TabFocus);
    const int dialogId = entry.dialogId;
    connect(button, &QPushButton::clicked, this, [this, dialogId] { OnViewButton(dialogId); });
    row.addWidget(button);
    viewButtons_[dialogId] = button;
  }
}

ImageButton* ViewStrip::ViewButton(int dialogId) const {
  const auto found = viewButtons_.find(dialogId);
  return found == viewButtons_.end() ? nullptr : found->second;
}

void ViewStrip::SetMapControlsEnabled(bool enabled) {
  searchButton_->setEnabled(enabled);
  locateButton_->setEnabled(enabled);
}

void ViewStrip::OnViewButton(int dialogId) {
  const bool map = dialogId == view_ids::kMap;
  if (!map) SetMapControlsEnabled(false);
  ShowOperatorView(dialogId);
  if (map) SetMapControlsEnabled(true);
}

void ViewStrip::ShowOperatorView(int dialogId) {
  if (frame_.CurrentDialogId() == dialogId) return;
  MainSplitter* splitter = frame_.Splitter();
  const QSize size = splitter->widget(MainSplitter::kMiddleRow)->size();
  frame_.SetCurrentDialogId(dialogId);
  splitter->ReplaceView(
      [this, splitter, dialogId](QWidget* parent) {
        QWidget* kept = splitter->TakeKeptView(dialogId);
        return kept ? kept : makeView_(dialogId, parent);
      },
      size);
}

// The entries follow the device list; the operator's choice stays chosen
// (or none stays none) whatever the refill does.
void ViewStrip::OnTankListOpening() {
  const QStringList entries = LocateEntries(tankNumbers_());
  const QString chosen = tankList_->currentIndex() >= 0 ? tankList_->currentText() : QString();
  QStringList current;
  for (int i = 0; i < tankList_->count(); ++i) current << tankList_->itemText(i);
  if (current == entries) return;
  const QSignalBlocker quiet(tankList_);
  tankList_->clear();
  tankList_->addItems(entries);
  tankList_->setCurrentIndex(chosen.isEmpty() ? -1 : static_cast<int>(entries.indexOf(chosen)));
}

void ViewStrip::ShowHiddenViewButtons() {
  for (const ViewButtonEntry& entry : kViewButtons)
    if (entry.hidden) ViewButton(entry.dialogId)->show();
}

}  // namespace quarnel::ui
