/*
 * Lays out the remaining-level view: a filter strip above a grey line, a stale-data banner, and an
 * icon-mode list of tile cells. Device snapshots from the core go into the tile model, the filter
 * proxy shows only the tiles that pass, and the delegate paints them. The filter lists are
 * refilled from the model just before each popup opens. "刷新" hands the current choices to the
 * proxy, and only then does what is shown change. Double-click and the context menu turn a tile's
 * instrument id into tankActionRequested.
 */
#include "ui/views/remaining_level/level_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/model/core.h"
#include "ui/widgets/popup_announcing_combo_box.h"
#include "ui/views/remaining_level/level_bar_delegate.h"
#include "ui/views/remaining_level/level_filter_proxy.h"
#include "ui/views/remaining_level/level_tile_geometry.h"
#include "ui/views/remaining_level/level_tile_model.h"
#include "ui/views/remaining_level/level_tiles.h"
#include "ui/views/tank_action_menu.h"
#include "ui/widgets/dialog_units.h"
#include "ui/widgets/simple_controls.h"
#include "ui/widgets/stale_data_banner.h"

namespace quarnel::ui {

using namespace level_layout;

namespace {

const QColor kLineColour(120, 120, 120);

// Room the list keeps beside four cells (its scroll bar, and a little so
// that the fourth cell never wraps): a fifth never fits.
constexpr int kRowSlack = 8;

// Sets the list up as a grid of fixed, uniform cells that cannot be selected, edited, dragged or
// moved, with the delegate painting every cell and the list relaying out as it is resized.
QListView* MakeTileList(QAbstractItemModel* tiles, QWidget* parent) {
  auto* list = new QListView(parent);
  list->setViewMode(QListView::IconMode);
  list->setFlow(QListView::LeftToRight);
  list->setWrapping(true);
  list->setResizeMode(QListView::Adjust);
  list->setMovement(QListView::Static);
  list->setUniformItemSizes(true);
  list->setGridSize(LevelCellSize());
  list->setSpacing(0);
  list->setSelectionMode(QAbstractItemView::NoSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setDragEnabled(false);
  list->setFocusPolicy(Qt::NoFocus);
  list->setFrameShape(QFrame::NoFrame);
  list->viewport()->setBackgroundRole(QPalette::Window);
  list->setItemDelegate(new LevelBarDelegate(list));
  list->setModel(tiles);
  // With a 305-pixel cell, four cells take 1220 plus the scroll bar and 8, while a fifth would
  // need 1525.
  list->setMaximumWidth(kTilesPerRow * kCellWidth + list->verticalScrollBar()->sizeHint().width() + kRowSlack);
  return list;
}

}  // namespace

LevelView::LevelView(Core& core, QWidget* parent)
    : QWidget(parent),
      companyFilter_(new PopupAnnouncingComboBox),
      siteFilter_(new PopupAnnouncingComboBox),
      refreshButton_(MakeButton(QStringLiteral("刷新"))),
      model_(new LevelTileModel(this)),
      shown_(new LevelFilterProxy(this)) {
  setObjectName(QStringLiteral("remainingLevelView"));
  // The proxy gets its source before the list is given the proxy as its model.
  shown_->setSourceModel(model_);
  tileList_ = MakeTileList(shown_, this);
  const DialogUnits units(font());
  for (PopupAnnouncingComboBox* filter : {companyFilter_, siteFilter_}) filter->setFixedWidth(units.X(138));
  refreshButton_->setFixedWidth(units.X(76));

  auto* filters = new QHBoxLayout;
  filters->setContentsMargins(units.X(23), 0, 0, 0);
  filters->setSpacing(units.X(5));
  filters->addWidget(new QLabel(QStringLiteral("公司选择")));
  filters->addWidget(companyFilter_);
  filters->addSpacing(units.X(18));
  filters->addWidget(new QLabel(QStringLiteral("工地选择")));
  filters->addWidget(siteFilter_);
  filters->addSpacing(units.X(18));
  filters->addWidget(refreshButton_);
  filters->addStretch();
  // The filter row stays above the grey line.
  auto* strip = new QWidget;
  // The strip is 38 high, so its controls end just above the line painted at y 39 to 41.
  strip->setFixedHeight(kLineY - kLineWidth);
  strip->setLayout(filters);

  auto* tiles = new QHBoxLayout;
  // A left margin of 10 puts the first cell at x 10, so its bar, after the 100-wide caption,
  // starts at x 110.
  tiles->setContentsMargins(kFirstBarX - kCaptionWidth, 0, 0, 0);
  tiles->addWidget(tileList_, 1);
  tiles->addStretch(0);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(strip);
  auto* staleBanner = new StaleDataBanner;
  column->addWidget(staleBanner);
  // Adds the 7 pixels left between the strip's 38 and the first bar's 45.
  column->addSpacing(kFirstBarY - strip->height());
  column->addLayout(tiles, 1);

  connect(companyFilter_, &PopupAnnouncingComboBox::aboutToShowPopup, this,
          [this] { RefillFilter(*companyFilter_, LevelTileModel::kCompanyRole); });
  connect(siteFilter_, &PopupAnnouncingComboBox::aboutToShowPopup, this,
          [this] { RefillFilter(*siteFilter_, LevelTileModel::kSiteRole); });
  connect(refreshButton_, &QPushButton::clicked, this, &LevelView::ApplyFilters);
  // Every new snapshot reaches the model at once, but what passes the filters is only changed by
  // "刷新".
  connect(&core, &Core::devicesChanged, model_, &LevelTileModel::SetSnapshot);
  tileList_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(tileList_, &QWidget::customContextMenuRequested, this, &LevelView::ShowTankMenu);
  connect(tileList_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& tile) {
    // A double-click runs the first action in the menu's order, through the same path the menu
    // uses.
    RequestTankAction(tile, static_cast<int>(TankActionsInMenuOrder().front()));
  });
  staleBanner->ShowLink(core.Devices()->link);
  // A link change alone does not count as a changed tile, so the viewport is repainted here to
  // show the tiles muted or live.
  connect(&core, &Core::devicesChanged, staleBanner, [this, staleBanner](const quarnel::DeviceSnapshotPtr& devices) {
    staleBanner->ShowLink(devices->link);
    tileList_->viewport()->update();  // muted or live
  });

  // Until their first popup, both lists hold only "所有", which is what the proxy starts with.
  for (PopupAnnouncingComboBox* filter : {companyFilter_, siteFilter_}) filter->addItem(AllEntry());
  model_->SetSnapshot(core.Devices());
}

QAbstractItemModel* LevelView::Tiles() const { return shown_; }

void LevelView::RequestTankAction(const QModelIndex& tile, int action) {
  const QString id = tile.data(LevelTileModel::kInstrumentIdRole).toString();
  // A tile without an instrument id emits nothing.
  if (!id.isEmpty()) emit tankActionRequested(id, action);
}

void LevelView::ShowTankMenu(const QPoint& position) {
  // A persistent index keeps following its row while the menu's own event loop lets new snapshots
  // change the model.
  const QPersistentModelIndex tile = tileList_->indexAt(position);
  if (!tile.isValid()) return;
  QMenu menu(this);
  AddTankActions(menu, [this, tile](TankAction action) { RequestTankAction(tile, static_cast<int>(action)); });
  menu.exec(tileList_->viewport()->mapToGlobal(position));
}

int LevelView::TileCount() const { return shown_->rowCount(); }

// The names of the snapshot's devices; before the first device list the
// list keeps its entries.
void LevelView::RefillFilter(PopupAnnouncingComboBox& filter, int role) {
  if (!model_->Snapshot() || model_->Snapshot()->revision == 0) return;
  QStringList names;
  // Names are read from the unfiltered model, so a list offers every company or site, including
  // ones the other filter hides.
  for (int row = 0; row < model_->rowCount(); ++row) names << model_->index(row).data(role).toString();
  const QString chosen = filter.currentText();
  filter.clear();
  filter.addItems(FilterEntries(names));
  // The choice stays while its name is still listed; otherwise all pass.
  filter.setCurrentIndex(std::max(0, filter.findText(chosen)));
}

// The proxy is handed whatever text the lists show now; the tiles do not change while a choice is
// only being picked.
void LevelView::ApplyFilters() { shown_->SetFilters(companyFilter_->currentText(), siteFilter_->currentText()); }

// The grey line under the filter controls.
void LevelView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // A 2-wide line centred on y 40 fills y 39 and 40, across 1800 pixels from the left edge.
  painter.fillRect(QRect(0, kLineY - kLineWidth / 2, kLineEndX, kLineWidth), kLineColour);
}

}  // namespace quarnel::ui
