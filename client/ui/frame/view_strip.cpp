#include "ui/frame/view_strip.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/datacenter/command_codes.h"
#include "ui/widgets/dialog_units.h"
#include "ui/widgets/image_button.h"
#include "ui/frame/main_frame.h"
#include "ui/views/operator_views.h"
#include "ui/frame/view_strip_data_center.h"
#include "ui/resources/tab_icons.h"
#include "ui/widgets/popup_announcing_combo_box.h"

namespace quarnel::ui {

namespace {

// The strip is laid out in dialog units of its 9-point font at 96 dpi,
// scaled so that the 16-unit buttons fit the 30-pixel row.
const DialogUnits kUnits(7, 14);

struct ViewButtonEntry {
  int id;
  int dialogId;
  QRect units;
  int imageIndex;
  int iconOffset;
  bool hidden;
};

const ViewButtonEntry kViewButtons[] = {
    {ViewStrip::kMapButton, view_ids::kMap, {0, 1, 49, 16}, 1, 18, false},
    {ViewStrip::kDeviceButton, view_ids::kDeviceList, {50, 1, 49, 16}, 2, 5, false},
    {ViewStrip::kUserButton, view_ids::kUserList, {100, 1, 49, 16}, 3, 5, false},
    {ViewStrip::kDispensingButton, view_ids::kDispensing, {150, 1, 49, 16}, 4, 5, false},
    {ViewStrip::kHistoryButton, view_ids::kHistoryCurve, {200, 1, 49, 16}, 6, 5, false},
    {ViewStrip::kLevelButton, view_ids::kRemainingLevel, {249, 0, 49, 16}, 5, 5, true},
    {ViewStrip::kRealTimeButton, view_ids::kRealTimeStatistics, {256, 0, 49, 16}, 0, 5, true},
};

QRect Place(const QRect& units) { return kUnits.Rect(units.x(), units.y(), units.width(), units.height()); }

}  // namespace

ViewStrip::ViewStrip(MainFrame& frame, ViewStripDataCenter& dataCenter, ViewFactory makeView, QWidget* parent)
    : QWidget(parent),
      frame_(frame),
      dataCenter_(dataCenter),
      makeView_(std::move(makeView)),
      icons_{QSize(kTabIconSize, kTabIconSize), DrawTabIcons()},
      tankList_(new PopupAnnouncingComboBox(this)),
      locateButton_(new QPushButton(QStringLiteral("确定"), this)),
      searchEdit_(new QLineEdit(this)),
      searchButton_(new QPushButton(QStringLiteral("地图搜索"), this)) {
  AddViewButtons();

  auto* label = new QLabel(QStringLiteral("料罐地图定位："), this);
  label->setGeometry(Place({270, 4, 49, 8}).adjusted(0, -3, 0, 3));
  tankList_->setObjectName(ObjectNameOf(kTankList));
  tankList_->setGeometry(Place({321, 2, 95, 14}));
  locateButton_->setObjectName(ObjectNameOf(kLocateButton));
  locateButton_->setGeometry(Place({420, 1, 33, 14}));
  searchEdit_->setObjectName(ObjectNameOf(kSearchEdit));
  searchEdit_->setGeometry(Place({474, 1, 87, 14}));
  searchButton_->setObjectName(ObjectNameOf(kSearchButton));
  searchButton_->setGeometry(Place({562, 1, 33, 14}));
  setMinimumHeight(MainFrame::kTabHostHeight);

  connect(tankList_, &PopupAnnouncingComboBox::aboutToShowPopup, this, &ViewStrip::OnTankListOpening);
  connect(locateButton_, &QPushButton::clicked, this, &ViewStrip::OnLocate);
  connect(searchButton_, &QPushButton::clicked, this, &ViewStrip::OnSearch);
}

void ViewStrip::AddViewButtons() {
  for (const ViewButtonEntry& entry : kViewButtons) {
    auto* button = new ImageButton(OperatorViewName(entry.dialogId), this);
    button->setObjectName(ObjectNameOf(entry.id));
    button->setGeometry(Place(entry.units));
    button->setImageList(&icons_);
    button->setImageIndex(entry.imageIndex);
    button->setIconOffset(entry.iconOffset);
    button->setVisible(!entry.hidden);
    button->setFocusPolicy(Qt::TabFocus);
    connect(button, &QPushButton::clicked, this, [this, entry] { OnViewButton(entry.id, entry.dialogId); });
  }
}

QString ViewStrip::ObjectNameOf(int id) {
  switch (id) {
    case kRealTimeButton:
      return QStringLiteral("realTimeViewButton");
    case kMapButton:
      return QStringLiteral("mapViewButton");
    case kUserButton:
      return QStringLiteral("userViewButton");
    case kDispensingButton:
      return QStringLiteral("dispensingViewButton");
    case kDeviceButton:
      return QStringLiteral("deviceViewButton");
    case kLevelButton:
      return QStringLiteral("levelViewButton");
    case kHistoryButton:
      return QStringLiteral("historyViewButton");
    case kSearchEdit:
      return QStringLiteral("mapSearchEdit");
    case kSearchButton:
      return QStringLiteral("mapSearchButton");
    case kTankList:
      return QStringLiteral("tankLocateList");
    case kLocateButton:
      return QStringLiteral("locateButton");
  }
  return {};
}

// An empty name would match any child, so unknown ids find nothing.
QWidget* ViewStrip::Control(int id) const {
  const QString name = ObjectNameOf(id);
  return name.isEmpty() ? nullptr : findChild<QWidget*>(name);
}

ImageButton* ViewStrip::ViewButton(int id) const {
  const QString name = ObjectNameOf(id);
  return name.isEmpty() ? nullptr : findChild<ImageButton*>(name);
}

void ViewStrip::SetMapControlsEnabled(bool enabled) {
  searchButton_->setEnabled(enabled);
  locateButton_->setEnabled(enabled);
}

void ViewStrip::OnViewButton(int buttonId, int dialogId) {
  if (buttonId == kMapButton) {
    ShowOperatorView(dialogId);
    SetMapControlsEnabled(true);
  } else {
    SetMapControlsEnabled(false);
    ShowOperatorView(dialogId);
  }
}

void ViewStrip::ShowOperatorView(int dialogId) {
  MainSplitter* splitter = frame_.Splitter();
  const QSize size = splitter->widget(MainSplitter::kMiddleRow)->size();
  if (frame_.CurrentDialogId() != dialogId) {
    frame_.SetCurrentDialogId(dialogId);
    splitter->ReplaceView([this, dialogId](QWidget* parent) { return makeView_(dialogId, parent); }, size);
  }
  dataCenter_.MiddlePaneChanged();
}

void ViewStrip::OnTankListOpening() {
  if (dataCenter_.RefreshDevices(0) != 1) return;
  QStringList tankNumbers = dataCenter_.DeviceTankNumbers();
  tankNumbers.removeAll(QString());
  tankNumbers.sort();
  tankList_->clear();
  tankList_->addItems(tankNumbers);
}

void ViewStrip::OnLocate() {
  dataCenter_.LocateTank(tankList_->currentText());
  dataCenter_.PostNotification(quarnel::NOTIFY_LOCATE_DEVICE);
}

void ViewStrip::OnSearch() {
  dataCenter_.SetMapSearchText(searchEdit_->text());
  dataCenter_.PostNotification(quarnel::NOTIFY_MAP_SEARCH);
}

void ViewStrip::ShowHiddenViewButtons() {
  QList<QWidget*> hidden;
  int rowEnd = 0;
  for (const ViewButtonEntry& entry : kViewButtons) {
    ImageButton* button = ViewButton(entry.id);
    if (entry.hidden && button->isHidden()) hidden << button;
    if (!entry.hidden) rowEnd = qMax(rowEnd, button->geometry().right() + 1);
  }
  // Each joins the row one button step (50 units) after the one before.
  const QRect step = Place({0, 0, 50, 0});
  const int added = step.width() * static_cast<int>(hidden.size());
  for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (child->x() >= rowEnd && !hidden.contains(child)) child->move(child->x() + added, child->y());
  const int firstX = rowEnd + Place({0, 0, 1, 0}).width();
  for (int k = 0; k < hidden.size(); ++k) {
    hidden[k]->move(firstX + k * step.width(), ViewButton(kMapButton)->y());
    hidden[k]->show();
  }
}

}  // namespace quarnel::ui
