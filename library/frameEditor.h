#pragma once
// The frame editor: the window that turns a transparent picture into a
// photo frame of the user's image library. It shows the frame picture over
// a checkerboard with the style sample photo in the photo rectangle; the
// user drags the rectangle's top-left and bottom-right corners or types its
// four values (fractions of the frame picture, origin at its top left),
// chooses the mask usage ("No Mask", "Use frame as a Mask", "Use Mask &
// Frame") and, for a separate mask, a greyscale mask picture, and saves.
//
// Saving hands the picture to the add-graphics dialog, which copies it into
// the chosen theme of the user's library; then the separate mask is written
// beside the copy as "<name>-mask.jp2" and the frame data as
// "<name>.frameData". A write that fails shows a caution sheet naming the
// file and the save answers false, leaving the window open; a later save in
// the same window writes the mask and frame data again without showing the
// dialog a second time.
//
// Each "Import Photo Frame..." command makes its own window (with new) and
// calls createNewFrame; closing an unsaved frame asks whether to save it,
// and Cancel there stops a quit. Main thread only.
#include <cstdint>

#include "graphics/Geometry.h"
#include "graphics/image.h"
#include "images/imageRef.h"
#include "platform/framework/ui/Canvas.h"
#include "platform/framework/ui/Label.h"
#include "platform/framework/ui/PopupMenu.h"
#include "platform/framework/ui/PushButton.h"
#include "platform/framework/ui/Separator.h"
#include "platform/framework/ui/TextField.h"
#include "platform/framework/ui/Window.h"

namespace frameEditor {

class frameEditor : public framework::ui::Window {
 public:
  // The mask popup's rows.
  enum maskRow : int32_t { kNoMask = 0, kFrameAsMask = 1, kMaskAndFrame = 2 };

  // "Frame Editor", 600 × 400 points, hidden until createNewFrame.
  frameEditor();
  ~frameEditor() override;

  // The frame picture being edited; nil before createNewFrame and after
  // the window closed.
  imageManagement::imageRefPtr myImage;
  // The photo rectangle as fractions of the frame picture.
  CoreGraphics::rect contentRect{};
  // Where the frame picture lies on the canvas, in top-left canvas points;
  // made by every paint (empty when there is nothing to fit).
  CoreGraphics::rect frameRect{};
  // The corner the last taken press grabbed: 1 top-left, 2 bottom-right.
  int32_t dragPoint = 0;
  CoreGraphics::imagePtr checkeredPattern;
  // True while UpdateTextField writes the value fields.
  bool updatingTextField = false;
  // The frame has been saved (never reset).
  bool saved = false;
  // What the canvas draws as the frame: the screen image, or its image mask
  // while the frame is its own mask.
  CoreGraphics::imagePtr frameImage;
  // The image mask of the chosen mask picture.
  CoreGraphics::imagePtr maskImage;
  // The sample photo shown in the photo rectangle; nil when it cannot be
  // loaded (no photo is drawn then).
  CoreGraphics::imagePtr previewImage;
  // The greyscale image a save with a separate mask writes: of the chosen
  // mask picture, or of the frame picture once it was its own mask,
  // whichever was made last.
  CoreGraphics::imagePtr maskImageSafeForSaving;

  framework::ui::Canvas* Canvas1() const { return canvas1_; }
  framework::ui::Canvas* Canvas2() const { return canvas2_; }
  framework::ui::Label* Label1() const { return labels_[0]; }
  framework::ui::Label* Label2() const { return labels_[1]; }
  framework::ui::Label* Label3() const { return labels_[2]; }
  framework::ui::Label* Label4() const { return labels_[3]; }
  framework::ui::TextField* leftValue() const { return fields_[0]; }
  framework::ui::TextField* topValue() const { return fields_[1]; }
  framework::ui::TextField* widthValue() const { return fields_[2]; }
  framework::ui::TextField* heightValue() const { return fields_[3]; }
  framework::ui::Separator* Separator1() const { return separator_; }
  framework::ui::Label* imageInfo() const { return imageInfo_; }
  framework::ui::PopupMenu* maskMenu() const { return maskMenu_; }
  framework::ui::PushButton* chooseMask() const { return chooseMask_; }
  framework::ui::PushButton* helpButton() const { return helpButton_; }
  framework::ui::PushButton* saveButton() const { return saveButton_; }

  // Sets the window up for a new frame of the reference (photo rectangle
  // 0.1, 0.1, 0.8, 0.8, the picture's pixel size in imageInfo) and shows it.
  void createNewFrame(const imageManagement::imageRefPtr& reference);
  // Writes the photo rectangle into the four fields ("0.0000").
  void UpdateTextField();
  // Saves the frame; true when everything was written. Row 2 without a mask
  // image, a refused library dialog and a failed write answer false.
  bool saveFrame();

  // The handlers of the controls.
  void valueChanged(int32_t field);
  void maskMenu_Change();
  void chooseMask_Action();
  void saveButton_Action();
  void helpButton_Action() {}
  void Canvas1_Open();
  void Canvas1_Paint(const framework::ui::GraphicsPtr& g);
  bool Canvas1_MouseDown(int32_t x, int32_t y);
  void Canvas1_MouseDrag(int32_t x, int32_t y);

  // The photo rectangle on the canvas, in top-left canvas points.
  CoreGraphics::rect photoBox() const;

 protected:
  // Loads the sample photo.
  void Open() override;
  // Asks to save an unsaved frame: Save (cancels the close unless the save
  // succeeded), Cancel (cancels it) or Don't Save.
  bool CancelClose() override;
  // Lets go of the reference and the images.
  void Close() override;

 private:
  class canvas;
  class panel;
  class valueField;
  class maskPopup;
  void CreateControls();
  // The help and Save buttons at their distance to the panel's bottom.
  void placeBottomButtons();
  // Shows the caution sheet of a file that could not be written.
  void reportUnwritten(const framework::FolderItemPtr& file, const std::string& reason);
  bool writeMask(imageManagement::frameDataObject& frame);
  // The frame picture's rectangle on a canvas of that size; empty when
  // there is no frame image or either has no area.
  CoreGraphics::rect fittedFrame(float width, float height) const;

  // The picture was copied into the library by an earlier save that failed
  // later on.
  bool pictureInLibrary_ = false;

  framework::ui::Canvas* canvas1_ = nullptr;
  framework::ui::Canvas* canvas2_ = nullptr;
  framework::ui::Label* labels_[4] = {};
  framework::ui::TextField* fields_[4] = {};
  framework::ui::Separator* separator_ = nullptr;
  framework::ui::Label* imageInfo_ = nullptr;
  framework::ui::PopupMenu* maskMenu_ = nullptr;
  framework::ui::PushButton* chooseMask_ = nullptr;
  framework::ui::PushButton* helpButton_ = nullptr;
  framework::ui::PushButton* saveButton_ = nullptr;
};

}  // namespace frameEditor
