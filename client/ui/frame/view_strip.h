#pragma once
// ViewStrip: the strip across the top of the main window. Its view
// buttons choose the operator view in the middle pane; the tank locate box
// and the search box hand their requests to the data center, which passes
// them on to the current view. The search and locate buttons work only
// while the map is chosen.
#include <QWidget>
#include <functional>

#include "ui/widgets/image_list.h"

class QLineEdit;
class QPushButton;

namespace quarnel::ui {

class MainFrame;
class ImageButton;
class ViewStripDataCenter;
class PopupAnnouncingComboBox;

class ViewStrip : public QWidget {
  Q_OBJECT
 public:
  using ViewFactory = std::function<QWidget*(int dialogId, QWidget* parent)>;

  // Control ids of the strip; each control carries a descriptive object
  // name (ObjectNameOf) by which Control() and ViewButton() find it.
  enum Control {
    kRealTimeButton = 1001,
    kMapButton = 1002,
    kUserButton = 1003,
    kDispensingButton = 1006,
    kDeviceButton = 1007,
    kLevelButton = 1008,
    kHistoryButton = 1009,
    kSearchEdit = 1072,
    kSearchButton = 1073,
    kTankList = 1074,
    kLocateButton = 1075,
  };

  ViewStrip(MainFrame& frame, ViewStripDataCenter& dataCenter, ViewFactory makeView, QWidget* parent = nullptr);

  // Puts the view of that dialog id into the middle pane unless it is there.
  void ShowOperatorView(int dialogId);
  // Shows the two view buttons the strip keeps hidden, in a row after the
  // last shown one; the boxes to their right move along.
  void ShowHiddenViewButtons();

  // The object name of a control id; empty for an unknown id.
  static QString ObjectNameOf(int id);

  QWidget* Control(int id) const;
  ImageButton* ViewButton(int id) const;
  PopupAnnouncingComboBox* TankList() const { return tankList_; }
  QLineEdit* SearchEdit() const { return searchEdit_; }

 private:
  void AddViewButtons();
  void OnViewButton(int buttonId, int dialogId);
  void OnTankListOpening();
  void OnLocate();
  void OnSearch();
  void SetMapControlsEnabled(bool enabled);

  MainFrame& frame_;
  ViewStripDataCenter& dataCenter_;
  ViewFactory makeView_;
  ImageList icons_;
  PopupAnnouncingComboBox* tankList_;
  QPushButton* locateButton_;
  QLineEdit* searchEdit_;
  QPushButton* searchButton_;
};

}  // namespace quarnel::ui
