#pragma once
// The add-graphics dialog: lists the pictures about to be copied into the
// user's image library (one row per reference, each with a "JP2K" box,
// recompress to JPEG 2000, and a "Mask" box) and lets the user choose the
// occasion theme that receives them and the JPEG 2000 quality. Add runs
// imageManagement::addGraphicsToLibrary with the dialog, which reads the
// choices back through the addGraphicsChoices queries.
//
// Used through its single instance: addFile once per picture, then
// performAdd, which shows the dialog application-modal and answers once it
// has closed. Closing stores the chosen theme's position and the quality
// as the preference "graphicsImporter" and ends the instance, so every use
// starts empty. Main thread only.
#include <cstdint>

#include "images/addGraphicsToLibrary.h"
#include "images/imageRef.h"
#include "platform/framework/ui/Label.h"
#include "platform/framework/ui/Listbox.h"
#include "platform/framework/ui/PopupMenu.h"
#include "platform/framework/ui/PushButton.h"
#include "platform/framework/ui/Window.h"
#include "ui/sliderAndText.h"

namespace addToLibrary {

class addToLibrary : public framework::ui::Window, public imageManagement::addGraphicsChoices {
 public:
  // The instance, made hidden on first use after the last one closed.
  static addToLibrary* instance();
  // The instance that exists; nil when there is none.
  static addToLibrary* existing();

  ~addToLibrary() override;

  framework::ui::Listbox* fileList() const { return fileList_; }
  framework::ui::Label* Label1() const { return label1_; }
  framework::ui::PopupMenu* PopupMenu1() const { return popupMenu1_; }
  framework::ui::Label* Label2() const { return label2_; }
  sliderAndText::sliderAndText* quality() const { return quality_; }
  framework::ui::PushButton* cancelButton() const { return cancelButton_; }
  framework::ui::PushButton* useButton() const { return useButton_; }

  // Appends a row for the reference: nothing for a reference without a
  // file, nothing (a log line) for a reference already listed; a nil
  // reference raises NilObjectException.
  void addFile(const imageManagement::imageRefPtr& reference, bool isMask);
  // Fills the theme popup, restores the stored choices, shows the dialog
  // and waits until it closes; true after Add, false after Cancel.
  bool performAdd();

  // The choices. The row queries raise OutOfBoundsException outside the
  // list; selectedTheme is nil until performAdd has filled the popup.
  imageManagement::libraryThemePtr selectedTheme() override;
  int32_t fileCount() override;
  imageManagement::imageRefPtr file(int32_t row) override;
  bool recompressFile(int32_t row) override;
  bool fileIsMask(int32_t row) override;
  // The quality control's value, held to 0 ... 100, divided by 100.
  float compressionQuality() override;

  // True once Add has copied the pictures.
  bool didAdd = false;

  // Handlers.
  void useButton_Action();
  void cancelButton_Action();
  bool fileList_CellBackgroundPaint(const framework::ui::GraphicsPtr& g, int32_t row);

 protected:
  // Stores the choices; never refuses.
  bool CancelClose() override;
  void Close() override;

 private:
  addToLibrary();
  void CreateControls();
  void restoreChoices();

  class listbox;

  framework::ui::Listbox* fileList_ = nullptr;
  framework::ui::Label* label1_ = nullptr;
  framework::ui::PopupMenu* popupMenu1_ = nullptr;
  framework::ui::Label* label2_ = nullptr;
  sliderAndText::sliderAndText* quality_ = nullptr;
  framework::ui::PushButton* cancelButton_ = nullptr;
  framework::ui::PushButton* useButton_ = nullptr;
};

}  // namespace addToLibrary
