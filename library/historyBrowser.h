#pragma once
// The sheet in which the user compares the open card (left) with one of its
// saved versions (right), steps through the saved versions with a
// two-segment arrow control and restores the one shown. The saved versions
// are the history snapshots of the card's package: pairs of files in its
// "documentHistory" folder with one base name, a ".plist" (the saved card)
// and a ".jpg" (its preview). Restore hands the chosen ".plist" to the
// routine the caller gave, then closes the sheet; Done (and Escape) only
// closes it. The sheet deletes itself once closed.
//
// The hidden list box `Listbox1` is the selection model: one row per saved
// version, its text the snapshot's base name (a URL-encoded SQL date-time)
// and its tag the ".plist" file item, sorted newest first. A row whose text
// is no date-time (a ".plist" someone else put there) shows its text in
// place of the date. Without saved versions both labels read "Current
// Version", the right canvas stays empty and the arrows and Restore are
// disabled; Restore is disabled whenever no row is selected.
#include <cstdint>
#include <functional>

#include "graphics/context.h"
#include "graphics/image.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/ui/Graphics.h"
#include "platform/framework/ui/Window.h"
#include "storage/filePackage.h"

namespace framework::ui {
class Canvas;
class Label;
class Listbox;
class PushButton;
class SegmentedControl;
}  // namespace framework::ui

namespace historyBrowser {

class historyBrowser : public framework::ui::Window {
 public:
  // Receives the ".plist" file of the chosen saved version.
  using restoreDocumentDelegate = std::function<void(const framework::FolderItemPtr& item)>;

  historyBrowser();
  ~historyBrowser() override;

  // The picture of the card as it is now, drawn in the left canvas.
  CoreGraphics::imagePtr currentPreview;
  // Called by Restore.
  restoreDocumentDelegate completedFunction;
  // The package whose history is shown.
  filePackagePtr myDocument;
  // The preview of the selected saved version, drawn in the right canvas;
  // nil until one is loaded.
  CoreGraphics::imagePtr historyPreview;

  framework::ui::Canvas* currentImage() const { return currentImage_; }
  framework::ui::Canvas* restoreToPreview() const { return restoreToPreview_; }
  framework::ui::Label* Label1() const { return label1_; }
  framework::ui::PushButton* doneButton() const { return doneButton_; }
  framework::ui::PushButton* restoreButton() const { return restoreButton_; }
  framework::ui::Label* Label2() const { return label2_; }
  framework::ui::Listbox* Listbox1() const { return listbox1_; }
  framework::ui::SegmentedControl* navigation() const { return navigation_; }

  // Fills the browser with the package's saved versions, selects the
  // newest, takes the enlarged layout on a screen more than 768 points
  // high and shows the browser as a sheet within the parent. A nil parent
  // raises NilObjectException.
  void prepare(framework::ui::Window* parent, const filePackagePtr& document,
               const CoreGraphics::imagePtr& currentPicture, restoreDocumentDelegate restore);

  // Draws the image fitted to the context with its aspect ratio kept and
  // centred (enlarged when smaller); a nil or empty image draws nothing.
  static void drawPreview(const CoreGraphics::contextPtr& context, const CoreGraphics::imagePtr& image);
  // The rectangle drawPreview draws an image of that size in.
  static CoreGraphics::rect previewRect(float contextWidth, float contextHeight, int32_t imageWidth,
                                        int32_t imageHeight);

  // The controls' handlers.
  void currentImage_Paint(const framework::ui::GraphicsPtr& g);
  void restoreToPreview_Paint(const framework::ui::GraphicsPtr& g);
  void doneButton_Action();
  void restoreButton_Action();
  void Listbox1_Change();
  void navigation_Action(int32_t segment);
  void navigation_Open();

 protected:
  void Close() override;

 private:
  void makeControls();
  void applyEnlargedLayout();
  void loadPreviewBeside(const framework::FolderItemPtr& plist, const std::string& stem);
  void showSelectionState(int32_t row);
  static std::string versionDateText(const std::string& stem);

  framework::ui::Canvas* currentImage_ = nullptr;
  framework::ui::Canvas* restoreToPreview_ = nullptr;
  framework::ui::Label* label1_ = nullptr;
  framework::ui::PushButton* doneButton_ = nullptr;
  framework::ui::PushButton* restoreButton_ = nullptr;
  framework::ui::Label* label2_ = nullptr;
  framework::ui::Listbox* listbox1_ = nullptr;
  framework::ui::SegmentedControl* navigation_ = nullptr;
};

}  // namespace historyBrowser
