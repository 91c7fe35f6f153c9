/*
 * Builds the alarm list dialog around an AlarmListModel fed from an AlarmListSource. The
 * constructor lays out the kind filter, the unacknowledged-only box, the buttons and the table,
 * connects them, and loads the alarms. Reload and ApplyFilter both reset the model, so each saves
 * the selected alarm ids first and selects them again afterwards. Acknowledging sends the
 * still-unacknowledged selected ids to the source and reloads. Export writes the rows shown
 * through an injected file chooser and messenger, which default to a save dialog and a message
 * box.
 */
#include "ui/alarms/alarm_list_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QVBoxLayout>

#include "core/report/csv_file.h"
#include "ui/alarms/alarm_list_source.h"
#include "ui/widgets/csv_save_dialog.h"

namespace quarnel::ui {

using quarnel::AlarmKind;

namespace {

QString ChooseCsvFile(QWidget* parent) { return AskCsvSavePath(parent, QStringLiteral("报警记录"), QStringLiteral("报表导出")); }

void ShowMessage(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, QStringLiteral("Sandrel客户端"), text);
}

}  // namespace

// Empty chooser or messenger arguments fall back to ChooseCsvFile and ShowMessage, so a caller can
// replace just one of them.
AlarmListDialog::AlarmListDialog(AlarmListSource& source, QWidget* parent, FileChooser chooseFile, Messenger tell)
    : QDialog(parent),
      source_(source),
      chooseFile_(chooseFile ? std::move(chooseFile) : FileChooser(&ChooseCsvFile)),
      tell_(tell ? std::move(tell) : Messenger(&ShowMessage)),
      model_(new AlarmListModel(this)),
      kindFilter_(new QComboBox(this)),
      unacknowledgedOnly_(new QCheckBox(QStringLiteral("只显示未确认"), this)),
      acknowledgeButton_(new QPushButton(QStringLiteral("确认报警"), this)),
      exportButton_(new QPushButton(QStringLiteral("报表导出"), this)),
      table_(new QTableView(this)) {
  setWindowTitle(QStringLiteral("报警列表"));
  resize(1060, 520);

  // Item data 0 means no kind filter; each kind's item carries its enum value as an int, which
  // ApplyFilter reads back.
  kindFilter_->addItem(QStringLiteral("全部"), 0);
  for (AlarmKind kind : {AlarmKind::kLowMaterial, AlarmKind::kBadReading, AlarmKind::kOffline, AlarmKind::kForecastLow}) {
    const std::string_view name = AlarmKindName(kind);
    kindFilter_->addItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), static_cast<int>(kind));
  }
  auto* closeButton = new QPushButton(QStringLiteral("关闭"), this);

  auto* controls = new QHBoxLayout;
  controls->addWidget(new QLabel(QStringLiteral("报警类型"), this));
  controls->addWidget(kindFilter_);
  controls->addWidget(unacknowledgedOnly_);
  controls->addStretch(1);
  controls->addWidget(acknowledgeButton_);
  controls->addWidget(exportButton_);
  controls->addWidget(closeButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(controls);
  layout->addWidget(table_, 1);

  table_->setModel(model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setShowGrid(true);
  table_->setWordWrap(false);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  // Every column fits the dialog's first width.
  constexpr int kWidths[kAlarmColumnCount] = {160, 75, 80, 175, 70, 70, 160, 80, 160};
  for (int column = 0; column < kAlarmColumnCount; ++column) table_->setColumnWidth(column, kWidths[column]);

  auto* acknowledge = new QAction(this);
  // Ctrl with either the main Return key or the keypad Enter triggers acknowledgement. The action
  // is added to the dialog, so the shortcut works whichever child has focus.
  acknowledge->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
  addAction(acknowledge);
  connect(acknowledge, &QAction::triggered, this, &AlarmListDialog::AcknowledgeSelected);
  connect(acknowledgeButton_, &QPushButton::clicked, this, &AlarmListDialog::AcknowledgeSelected);
  connect(exportButton_, &QPushButton::clicked, this, &AlarmListDialog::Export);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
  connect(kindFilter_, &QComboBox::currentIndexChanged, this, &AlarmListDialog::ApplyFilter);
  connect(unacknowledgedOnly_, &QCheckBox::toggled, this, &AlarmListDialog::ApplyFilter);

  // Runs last, once the table has its model and therefore a selection model.
  Reload();
}

// Only a hide the program asks for schedules the destroy; a spontaneous hide from the window
// system, such as minimizing, keeps the native window.
void AlarmListDialog::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // Once the hiding is over, the native window and its backing store go; the
  // next show makes them anew, at the same place and size.
  if (!event->spontaneous())
    QMetaObject::invokeMethod(this, [this] {
      // Queued so it runs after the hide has finished; visibility is checked again because the
      // dialog may have been shown in between.
      if (!isVisible()) destroy();
    }, Qt::QueuedConnection);
}

void AlarmListDialog::Reload() {
  // Ids, not row numbers, are saved, because the model reset renumbers and clears the rows.
  const QList<qint64> selected = SelectedIds();
  model_->SetAlarms(source_.Alarms());
  Select(selected);
}

void AlarmListDialog::ApplyFilter() {
  const QList<qint64> selected = SelectedIds();
  AlarmFilter filter;
  // Kind 0 is the "全部" item and leaves filter.kind unset.
  if (const int kind = kindFilter_->currentData().toInt(); kind != 0) filter.kind = static_cast<AlarmKind>(kind);
  filter.unacknowledgedOnly = unacknowledgedOnly_->isChecked();
  model_->SetFilter(filter);
  Select(selected);
}

QList<qint64> AlarmListDialog::SelectedIds() const {
  QList<qint64> ids;
  // Without a selection model there is nothing selected to read.
  if (!table_->selectionModel()) return ids;
  for (const QModelIndex& index : table_->selectionModel()->selectedRows()) ids << model_->AlarmAt(index.row()).id;
  return ids;
}

void AlarmListDialog::Select(const QList<qint64>& ids) {
  // With no saved ids nothing is selected, since the model reset has already cleared the
  // selection.
  if (ids.isEmpty()) return;
  const QSet<qint64> wanted(ids.begin(), ids.end());
  QItemSelection selection;
  for (int row = 0; row < model_->rowCount(); ++row)
    if (wanted.contains(model_->AlarmAt(row).id)) selection.select(model_->index(row, 0), model_->index(row, kAlarmColumnCount - 1));
  // ClearAndSelect replaces whatever selection is left.
  table_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void AlarmListDialog::AcknowledgeSelected() {
  QList<qint64> ids;
  // Ids no longer shown (RowOf gives -1) and alarms already acknowledged are skipped, so the
  // source only receives new acknowledgements; if none are left, the source is not called.
  for (qint64 id : SelectedIds()) {
    const int row = model_->RowOf(id);
    if (row >= 0 && !model_->AlarmAt(row).Acknowledged()) ids << id;
  }
  if (ids.isEmpty()) return;
  source_.Acknowledge(ids);
  // The reload shows the new acknowledgement state (the bold font goes) and keeps the selection.
  Reload();
}

QString AlarmListDialog::ExportTo(const QString& path) const {
  std::vector<const quarnel::AlarmRecord*> shown;
  shown.reserve(static_cast<size_t>(model_->rowCount()));
  // Rows are taken in the order shown, so the file follows the current filter and the order on
  // screen.
  for (int row = 0; row < model_->rowCount(); ++row) shown.push_back(&model_->AlarmAt(row));
  return QString::fromStdString(quarnel::WriteCsvFile(path.toStdString(), AlarmCsvRows(shown)));
}

void AlarmListDialog::Export() {
  // With no rows shown, the operator gets kNoAlarmsText and no file dialog opens.
  if (model_->rowCount() == 0) {
    tell_(this, QString::fromUtf8(kNoAlarmsText));
    return;
  }
  const QString path = chooseFile_(this);
  // An empty path means the operator cancelled, so nothing is written and no message is shown.
  if (path.isEmpty()) return;
  const QString failure = ExportTo(path);
  if (!failure.isEmpty()) tell_(this, failure);
}

}  // namespace quarnel::ui
