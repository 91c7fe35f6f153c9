#include "ui/frame/status_view.h"

#include <QHeaderView>

#include "core/datacenter/command_codes.h"
#include "ui/widgets/row_colour_table.h"
#include "ui/resources/status_icons.h"
#include "ui/frame/status_list_model.h"

CStatusView::CStatusView(int widthAtCreation, QWidget* parent, Clock clock)
    : QWidget(parent),
      clock_(std::move(clock)),
      model_(new StatusListModel(DrawStatusIcons(), this)),
      list_(new RowColourTable(this)) {
  list_->setModel(model_);
  list_->setGeometry(0, 0, widthAtCreation, kListHeight);
  list_->horizontalHeader()->hide();
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setShowGrid(true);
  list_->setIconSize(QSize(kStatusIconSize, kStatusIconSize));
  list_->setColumnWidth(0, 200);
  list_->setColumnWidth(1, 750);
  list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  list_->verticalHeader()->setDefaultSectionSize(kStatusIconSize + 4);

  QFont font = list_->font();
  const QFontInfo info(font);
  font.setPixelSize(static_cast<int>(info.pixelSize() * 1.13));
  list_->setFont(font);
}

QString CStatusView::FormatTime(const QDateTime& time) {
  return time.toString(QStringLiteral("  yyyy-MM-dd  HH:mm:ss"));
}

void CStatusView::OnNotification(int message, const QString& statusText, int statusKind) {
  if (message == quarnel::NOTIFY_STATUS) AddStatusLine(statusText, statusKind);
}

void CStatusView::AddStatusLine(const QString& text, int kind) {
  const std::optional<StatusKind> known = StatusKindOf(kind);
  if (!known) {
    if (model_->rowCount() > 0) list_->scrollTo(model_->index(0, 0));
    return;
  }
  const int row = model_->Append(FormatTime(clock_()), *known, text);
  list_->SetRowColour(row, TextColourOf(*known));
  list_->scrollTo(model_->index(row, 0));
}
