#include "ui/widgets/operator_prompts.h"

#include <QMessageBox>

namespace quarnel::ui {

namespace {

const QString kTitle = QStringLiteral("Sandrel客户端");

class MessageBoxes : public OperatorPrompts {
 public:
  void Tell(QWidget* parent, const QString& text) override {
    QMessageBox::information(parent, kTitle, text, QMessageBox::Ok);
  }
  bool Confirm(QWidget* parent, const QString& question) override {
    return QMessageBox::question(parent, kTitle, question, QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Ok) == QMessageBox::Ok;
  }
};

}  // namespace

OperatorPrompts& MessageBoxPrompts() {
  static MessageBoxes boxes;
  return boxes;
}

}  // namespace quarnel::ui
