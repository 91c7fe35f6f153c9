#include "ui/frame/status_list.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QVBoxLayout>

#include "ui/frame/status_list_model.h"
#include "ui/resources/status_icons.h"
#include "ui/views/tank_action_menu.h"
#include "ui/widgets/row_colour_table.h"

namespace quarnel::ui {

StatusList::StatusList(QWidget* parent, Clock clock)
    : QWidget(parent),
      clock_(std::move(clock)),
      model_(new StatusListModel(DrawStatusIcons(), this)),
      list_(new RowColourTable(this)),
      acknowledgeAction_(new QAction(QStringLiteral("确认报警"), this)),
      alarmListAction_(new QAction(QStringLiteral("报警列表..."), this)) {
  list_->setModel(model_);
  auto* fill = new QVBoxLayout(this);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(list_);
  list_->horizontalHeader()->hide();
  // Scrolled by pixels, the newest row can end exactly at the bottom edge.
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setShowGrid(true);
  list_->setIconSize(QSize(kStatusIconSize, kStatusIconSize));
  list_->horizontalHeader()->setStretchLastSection(true);
  list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  list_->verticalHeader()->setDefaultSectionSize(kStatusIconSize + 4);
  // Several alarm rows can be acknowledged at once.
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);

  QFont font = list_->font();
  const QFontInfo info(font);
  font.setPixelSize(static_cast<int>(info.pixelSize() * 1.13));
  list_->setFont(font);
  // The time column fits its text beside the kind's icon, in the bold of an
  // unacknowledged alarm too; the text column takes the rest.
  QFont bold = font;
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  list_->setColumnWidth(0, kStatusIconSize + metrics.horizontalAdvance(FormatTime(QDateTime(QDate(2000, 12, 28),
                                                                                           QTime(23, 58, 58)))) +
                               3 * metrics.averageCharWidth());

  acknowledgeAction_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
  acknowledgeAction_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  list_->addAction(acknowledgeAction_);
  connect(acknowledgeAction_, &QAction::triggered, this, [this] {
    const QList<qint64> ids = SelectedUnacknowledgedAlarms();
    if (!ids.isEmpty()) emit AcknowledgeRequested(ids);
  });
  connect(alarmListAction_, &QAction::triggered, this, &StatusList::AlarmListRequested);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(list_, &QWidget::customContextMenuRequested, this, &StatusList::ShowContextMenu);
  connect(list_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
    RequestTankAction(index.row(), static_cast<int>(TankActionsInMenuOrder().front()));
  });
}

void StatusList::RequestTankAction(int row, int action) {
  if (row < 0 || row >= model_->rowCount()) return;
  const qint64 alarmId = model_->AlarmIdOf(row);
  if (alarmId != 0) emit tankActionRequested(alarmId, action);
}

QString StatusList::FormatTime(const QDateTime& time) {
  return time.toString(QStringLiteral("  yyyy-MM-dd  HH:mm:ss"));
}

void StatusList::AddStatusLine(const QString& text, int kind, qint64 alarmId) {
  AppendRow(FormatTime(clock_()), kind, text, alarmId);
}

void StatusList::AddAlarmLine(const QDateTime& raisedAt, const QString& text, qint64 alarmId) {
  AppendRow(FormatTime(raisedAt), static_cast<int>(StatusKind::Failure), text, alarmId);
}

void StatusList::AppendRow(const QString& time, int kind, const QString& text, qint64 alarmId) {
  const std::optional<StatusKind> known = StatusKindOf(kind);
  if (!known) {
    if (model_->rowCount() > 0) list_->scrollTo(model_->index(0, 0));
    return;
  }
  const int row = model_->Append(time, *known, text, alarmId);
  list_->SetRowColour(row, TextColourOf(*known));
  list_->ShowWholeRow(row);
}

void StatusList::MarkAcknowledged(const QSet<qint64>& alarmIds) { model_->MarkAcknowledged(alarmIds); }

QList<qint64> StatusList::SelectedUnacknowledgedAlarms() const {
  QList<qint64> ids;
  if (!list_->selectionModel()) return ids;
  for (const QModelIndex& index : list_->selectionModel()->selectedRows()) {
    if (model_->AwaitsAcknowledgement(index.row())) ids << model_->AlarmIdOf(index.row());
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

void StatusList::ShowContextMenu(const QPoint& position) {
  acknowledgeAction_->setEnabled(!SelectedUnacknowledgedAlarms().isEmpty());
  QMenu menu(this);
  menu.addAction(acknowledgeAction_);
  menu.addAction(alarmListAction_);
  const QModelIndex under = list_->indexAt(position);
  if (under.isValid() && model_->AlarmIdOf(under.row()) != 0) {
    menu.addSeparator();
    const int row = under.row();
    AddTankActions(menu, [this, row](TankAction action) { RequestTankAction(row, static_cast<int>(action)); });
  }
  menu.exec(list_->viewport()->mapToGlobal(position));
  acknowledgeAction_->setEnabled(true);  // the shortcut checks the selection itself
}

}  // namespace quarnel::ui
