#pragma once
// ViewStrip: the strip across the top of the main window. Its view buttons
// choose the operator view in the middle pane; the tank locate box and the
// search box ask the map for a tank or a place (locateRequested,
// searchRequested). The search and locate buttons work only while the map
// is chosen.
#include <QStringList>
#include <QWidget>
#include <functional>
#include <map>

#include "ui/widgets/image_list.h"

class QHBoxLayout;
class QLineEdit;
class QPushButton;

namespace quarnel::ui {

class ImageButton;
class MainFrame;
class PopupAnnouncingComboBox;

class ViewStrip : public QWidget {
  Q_OBJECT
 public:
  using ViewFactory = std::function<QWidget*(int dialogId, QWidget* parent)>;
  // The tank numbers of the device list, in list order, empty ones included.
  using TankNumbers = std::function<QStringList()>;

  ViewStrip(MainFrame& frame, ViewFactory makeView, TankNumbers tankNumbers, QWidget* parent = nullptr);

  // Puts the view of that dialog id into the middle pane unless it is there.
  void ShowOperatorView(int dialogId);
  // Shows the view buttons the strip keeps hidden, after the shown ones.
  void ShowHiddenViewButtons();

  // The button of a view, by its dialog id; nullptr for an unknown id.
  ImageButton* ViewButton(int dialogId) const;
  PopupAnnouncingComboBox* TankList() const { return tankList_; }
  QPushButton* LocateButton() const { return locateButton_; }
  QLineEdit* SearchEdit() const { return searchEdit_; }
  QPushButton* SearchButton() const { return searchButton_; }

 signals:
  void locateRequested(const QString& tankNo);
  void searchRequested(const QString& text);

 private:
  void AddViewButtons(QHBoxLayout& row);
  void OnViewButton(int dialogId);
  void OnTankListOpening();
  void SetMapControlsEnabled(bool enabled);

  MainFrame& frame_;
  ViewFactory makeView_;
  TankNumbers tankNumbers_;
  ImageList icons_;
  std::map<int, ImageButton*> viewButtons_;
  PopupAnnouncingComboBox* tankList_;
  QPushButton* locateButton_;
  QLineEdit* searchEdit_;
  QPushButton* searchButton_;
};

// The locate box's entries: the tank numbers without the empty ones, in the
// order of the operator's lists (natural, pinyin).
QStringList LocateEntries(QStringList tankNumbers);

}  // namespace quarnel::ui
