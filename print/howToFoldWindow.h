#pragma once
// The fold instructions (module howToFoldWindow): the sheet shown on the
// main window between the two passes of a double-sided print. It shows how
// to turn the sheet in a top-loading and in a front-loading printer and
// offers to print the inside pages (the second pass, through the main
// window's printBackPage) or to stop.
//
// One instance at most: "Cancel" (or Escape) closes and discards it, so
// the next qualifying print builds a new one; "Print inside pages" only
// hides it, so the next qualifying print shows the same instance again.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "bridge/cocoa/NSPrintInfo.h"
#include "model/cardDocument.h"
#include "platform/framework/ui/GroupBox.h"
#include "platform/framework/ui/ImageWell.h"
#include "platform/framework/ui/Label.h"
#include "platform/framework/ui/PushButton.h"
#include "platform/framework/ui/Window.h"

namespace howToFoldWindow {

class howToFoldWindow;

// Whether a print run's end shows the fold instructions: the run
// succeeded, the card is double-sided, the run's print info starts at page
// 1 and the print options chose both sides (cardprinter::bothSides). A nil
// card or print info never does.
bool shouldShowFoldInstructions(const std::shared_ptr<pageLayout::cardDocument>& card, const NSPrintInfoPtr& printInfo,
                                int32_t whichSide, bool success);

// Members of the window's control arrays.
class flipBox : public framework::ui::GroupBox {
 public:
  flipBox(int32_t index, const std::string& caption, QWidget* parent);
  int32_t index() const { return index_; }

 private:
  int32_t index_;
};

class flipText : public framework::ui::Label {
 public:
  flipText(int32_t index, const std::string& text, QWidget* parent);
  int32_t index() const { return index_; }

 private:
  int32_t index_;
};

class cancelButton : public framework::ui::PushButton {
 public:
  cancelButton(int32_t index, howToFoldWindow* window, QWidget* parent);
  int32_t index() const { return index_; }

 protected:
  void Action() override;

 private:
  int32_t index_;
  howToFoldWindow* window_;
};

class howToFoldWindow : public framework::ui::Window {
 public:
  // The implicit instance: the one that exists (shown or hidden), else a
  // new one with its controls, not visible yet.
  static howToFoldWindow* implicitInstance();
  // The instance that exists now; nil when none does.
  static howToFoldWindow* existingInstance();

  // What the window calls for the second pass: the main window's
  // printBackPage, which the main window fills.
  static void setPrintBackPage(std::function<void()> printBackPage);

  howToFoldWindow();
  ~howToFoldWindow() override;

  // The controls, by their design names (arrays by index).
  framework::ui::ImageWell* appIcon = nullptr;
  framework::ui::ImageWell* topLoaderImage = nullptr;
  framework::ui::ImageWell* frontLoaderImage = nullptr;
  flipBox* flipBoxes[2] = {};
  flipText* flipTexts[8] = {};
  cancelButton* cancel = nullptr;
  framework::ui::PushButton* printInside = nullptr;

  virtual void cancelButton_Action();
  virtual void printInside_Action();

 protected:
  void Open() override;
  // Once closed, the window is no longer the implicit instance.
  void Close() override;

 private:
  void CreateControls();
  void frameImageWell(framework::ui::ImageWell* well, const char* pictureName);
};

}  // namespace howToFoldWindow
