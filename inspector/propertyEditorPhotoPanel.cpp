// The photo panel (zoom, quarter turns, the frame and effect pickers, the
// photo source and blending) and the fills of the photo and graphic panels,
// with the effect button's preview.
#include <memory>

#include "bridge/cocoa/NSMediaLibraryBrowser.h"
#include "bridge/cocoa/PixelbraeDrawing.h"
#include "bridge/cocoa/PixelbraePicture.h"
#include "bridge/cocoa/tarnwellControls.h"
#include "bridge/cocoa/tarnwellFonts.h"
#include "editor/cardEditor.h"
#include "graphics/drawMode.h"
#include "imageio/ImagesReadableMac.h"
#include "imageio/ImagesWritableMac.h"
#include "images/graphicElement.h"
#include "images/imageRef.h"
#include "images/openFile.h"
#include "images/photoEffectEngine.h"
#include "images/photoElement.h"
#include "inspector/effectListWindow.h"
#include "inspector/frameListWindow.h"
#include "inspector/propertyEditor.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ui/FileDialog.h"

namespace propertyEditor {

namespace {

constexpr float kSourceIconPoints = 16;
// Taken off the frame button's width before the doubling for the icon: a button 100 wide asks for
// (100 - 20) * 2 = 160 pixels.
constexpr int32_t kPickerInset = 20;

// Gives null both for a null element and for one of another type, so callers need just one test.
std::shared_ptr<pageLayout::photoElement> asPhoto(const pageLayout::elementPtr& element) {
  return std::dynamic_pointer_cast<pageLayout::photoElement>(element);
}

// The image as a 16 × 16 row icon; nil without the image.
Pixelbrae::PBPicturePtr rowIcon(const Pixelbrae::PBPicturePtr& image) {
  if (!image || !image->isValid()) return nullptr;
  return Pixelbrae::softCopy(image, kSourceIconPoints, kSourceIconPoints);
}

// Without a frame the tag is an empty Variant, not one that holds a null reference. The frame
// picker's Changed handler later compares the button's tag with the element's own value.
framework::Variant frameTag(const imageManagement::imageRefPtr& frame) {
  return frame ? framework::Variant(frame) : framework::Variant();
}

}  // namespace

// Scales a named picture to segment size and marks the copy as a template, which lets the system
// tint it from its opacity alone. The flag goes on the copy, so the picture that imageNamed()
// returned is not changed. Null means no usable picture, and callers then skip setting the icon.
Pixelbrae::PBPicturePtr propertyEditor::templateIcon(const char* resource) {
  const Pixelbrae::PBPicturePtr image = Pixelbrae::imageNamed(resource);
  if (!image || !image->isValid()) return nullptr;
  Pixelbrae::PBPicturePtr icon = Pixelbrae::softCopy(image, kSegmentIconPoints, kSegmentIconPoints);
  icon->setTemplate(true);
  return icon;
}

// ------------------------------------------------------------ filling

void propertyEditor::fillPhotoSettings(const pageLayout::elementPtr& element) {
  // An element that is not a photo leaves the panel's controls as they are.
  const auto photo = asPhoto(element);
  if (!photo) return;
  // The element keeps a factor and the field shows per cent: a userScale of 1.5 appears as 150.
  // userPhotoScale_valueChanged divides by 100 again.
  userPhotoScale()->setDoubleValue(double(photo->userScale) * 100);
  // Zoom and rotation need an image to work on. choosePhotoFile() enables the same two controls
  // again once a photo has been set.
  const bool hasImage = bool(photo->image);
  userPhotoScale()->setEnabled(hasImage);
  photoRotate()->setEnabled(hasImage);
  // Sharp on a double-resolution screen.
  const int32_t iconPixels = (frameButton()->width() - kPickerInset) * 2;
  const Pixelbrae::PBPicturePtr frameIcon =
      photo->frame ? photo->frame->previewIcon(iconPixels) : imageManagement::imageRef::noFrameIcon();
  frameButton()->Update(frameIcon, frameTag(photo->frame), false);
  // This reads myElement(), not the element passed in here, so the effect preview follows the
  // editor's current element.
  updatePhotoEffects();
  // The box shows the element's blending, so that a click never writes a
  // state the user did not see.
  CheckBox1()->setValue(int32_t(photo->layerBlendMode) == 1);
}

void propertyEditor::fillGraphicOptions(const pageLayout::elementPtr& element) {
  const auto graphic = std::dynamic_pointer_cast<pageLayout::graphicElement>(element);
  if (!graphic) return;
  const int32_t mode = graphic->scaleMode;
  // A mode without a row selects nothing: with three rows, modes 0 to 2 select their row, while 3
  // or a negative mode gives -1.
  graphicScaleMode()->setListIndex(mode >= 0 && mode < graphicScaleMode()->listCount() ? mode : -1);
  // The flip is one number for two directions: 2 is left to right, 1 is top to bottom and 3 is
  // both. A flip of 2 therefore lights segment 0 alone, and 3 lights both segments.
  graphicFlip()->item(0)->setSelected(graphic->flip == 2 || graphic->flip == 3);
  graphicFlip()->item(1)->setSelected(graphic->flip == 1 || graphic->flip == 3);
}

// Renders the current photo with its effect onto the effect button. It is called by the panel's
// fill and again after a new photo is chosen, because the preview depends on the image as well as
// on the effect.
void propertyEditor::updatePhotoEffects() {
  const auto photo = asPhoto(myElement());
  if (!photo) return;
  CoreGraphics::imagePtr image = photo->image ? photo->image->getImage(pageLayout::drawMode::editing) : nullptr;
  // A photo element that is still empty, or whose image cannot be had, shows its effect on the
  // sample picture. If that is missing too, the button keeps what it showed.
  if (!image) image = pageLayout::photoElement::loadStyleSampleImage();
  if (!image) return;
  const Pixelbrae::PBPicturePtr preview = photoEffectEngine::processPreview(image, photo->photoEffect, false);
  // The button's tag becomes the element's present effect, the value that the Changed handler
  // compares to see whether a pick is really a change.
  effectsButton()->Update(preview, framework::Variant(photo->photoEffect), false);
}

// ------------------------------------------------------------ photo source

void propertyEditor::choosePhotoFile() {
  // Called from the photo popup's "From a file..." row. Nothing is altered until a file has been
  // chosen and opened as an image, so either early return below leaves the element and its undo
  // history untouched.
  const auto photo = asPhoto(myElement());
  if (!canUpdate() || !photo) return;
  const framework::FolderItemPtr file =
      framework::ui::OpenFileDialog(photoSelector()->window(), "", ImagesReadableMac::All() + ImagesWritableMac::All());
  if (!file) return;
  const imageManagement::imageRefPtr ref = imageManagement::openFile(file, "file", true);
  if (!ref) return;
  // The undo step is recorded while the element still holds the old photo. After setPhoto() there
  // would be no old value left to keep.
  undoEngine_->addUndo(photo, "photo", "Change Photo", true);
  photo->setPhoto(ref);
  UpdateSelectedPage();
  // The controls are brought up to date by hand here: the zoom field goes to 100, the effect
  // preview is rendered from the new image, and the two controls that an empty photo had disabled
  // are enabled.
  userPhotoScale()->setDoubleValue(100);
  updatePhotoEffects();
  userPhotoScale()->setEnabled(true);
  photoRotate()->setEnabled(true);
}

// ------------------------------------------------------------ handlers

void propertyEditor::bindPhotoHandlers() {
  // The handler makes a new picker window on each call and returns it as a raw pointer without
  // keeping it. Null, for an element that is not a photo, means there is no window to show.
  bindWindow("effectsButton_gimmieWindowType", [](propertyEditor& p, framework::ui::RectControl&) -> iconWindow* {
    const auto photo = asPhoto(p.myElement());
    if (!photo) return nullptr;
    auto* picker = new effectListWindow::effectListWindow();
    // makeList() takes no argument, so the photo is put in place before the list is built.
    picker->sPhotoElement = photo;
    picker->makeList();
    return picker;
  });
  bindWindow("frameButton_gimmieWindowType", [](propertyEditor& p, framework::ui::RectControl&) -> iconWindow* {
    const auto photo = asPhoto(p.myElement());
    if (!photo) return nullptr;
    auto* picker = new frameListWindow::frameListWindow(&p);
    // The list opens with the photo's present frame as its selected item.
    picker->selectItem(photo->frame);
    return picker;
  });
  // Builds the Changed handler shared by both pickers, which differ only in property key and undo
  // caption. The two are captured as bare pointers, so callers must pass strings that outlive the
  // binding; the literals used below do.
  auto pickerChanged = [](const char* key, const char* caption) {
    return [key, caption](propertyEditor& p, framework::ui::RectControl& control, int32_t) {
      const auto photo = asPhoto(p.myElement());
      // The tag belongs to pickerButton, not to the general control that the handler is given,
      // hence the cast. A control of another type is ignored.
      auto* button = dynamic_cast<pickerButton*>(&control);
      if (!p.canUpdate() || !photo || !button) return;
      // Picking the value already in use leaves no undo step and redraws nothing.
      if (photo->valueGet(key) == button->tag) return;
      p.undoEngine()->addUndo(photo, key, caption, true);
      photo->valueSet(key, button->tag);
      photo->updatePreview();
      p.UpdateSelectedPage();
    };
  };
  bind("effectsButton_Changed", pickerChanged("photoEffect", "Change Photo Effect"));
  bind("frameButton_Changed", pickerChanged("frame", "Change Photo Frame"));
  bind("userPhotoScale_Open", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    p.userPhotoScale()->setUcSlider(p.ucSliderControl1());
  });
  bind("userPhotoScale_valueChanged", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    const auto photo = asPhoto(p.myElement());
    if (!p.canUpdate() || !photo) return;
    // The zoom the field shows once redrawn, within 100 to 400 %.
    const double zoom = clampedValue(*p.userPhotoScale()) / 100;
    // The comparison is made on the factor, not on per cent: 150 in the field gives 1.5, and a
    // photo already at 1.5 gets no undo step.
    if (zoom == double(photo->userScale)) return;
    p.undoEngine()->addUndo(photo, "userScale", "Change Zoom", false);
    photo->userScale = float(zoom);
    p.UpdateSelectedPage();
  });
  bind("photoRotate_Open", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    if (const Pixelbrae::PBPicturePtr icon = templateIcon("rotateRight.png"))
      Pixelbrae::setIcon(p.photoRotate(), 0, icon);
    // Segment 0 turns clockwise and segment 1 anti-clockwise. photoRotate_Action relies on this
    // order.
    tarnwell::setSegmentHelpTag(p.photoRotate(), 0, "Rotate the image clockwise");
    if (const Pixelbrae::PBPicturePtr icon = templateIcon("rotateLeft.png"))
      Pixelbrae::setIcon(p.photoRotate(), 1, icon);
    tarnwell::setSegmentHelpTag(p.photoRotate(), 1, "Rotate the image anti-clockwise");
  });
  bind("photoRotate_Action", [](propertyEditor& p, framework::ui::RectControl&, int32_t index) {
    const auto photo = asPhoto(p.myElement());
    if (!p.canUpdate() || !photo) return;
    if (index == 1) photo->rotateLeft();
    if (index == 0) photo->rotateRight();
    p.UpdateSelectedPage();
  });
  bind("photoSelector_Open", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    popup* menu = p.photoSelector();
    // The media browser's row needs a photo library application, which
    // only a system with the browser has.
    menu->addRow("From a file...");
    const int32_t row = tarnwell::lastIndex(menu);
    // photoSelector_Change decides by this tag and not by the row's number or caption, so either
    // can change without touching that handler.
    menu->setRowTag(row, "openFile");
    if (const Pixelbrae::PBPicturePtr icon = rowIcon(Pixelbrae::imageNamed("NSImageNameFolder")))
      Pixelbrae::setIcon(menu, row, icon);
    // In a pull-down menu row 0 serves as the title and is not a choice, which is why the Change
    // handler ignores it.
    tarnwell::setPullsDown(menu, true);
  });
  bind("photoSelector_Change", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    popup* menu = p.photoSelector();
    // Covers both no selection (-1) and the title row (0). It also ends a Change that the reset to
    // row 0 below may raise.
    if (menu->listIndex() <= 0) return;
    // The tag is read before the reset, since afterwards listIndex() points to the title row.
    const framework::String tag = menu->rowTag(menu->listIndex()).stringValue();
    // The title row again, so that choosing the same row raises Change.
    menu->setListIndex(0);
    if (tag == framework::String("mediaBrowser")) {
      if (NSMediaLibraryBrowser::visible()) NSMediaLibraryBrowser::togglePanel();
      NSMediaLibraryBrowser::setVisible(true);
    } else if (tag == framework::String("openFile")) {
      p.choosePhotoFile();
    }
  });
  bind("CheckBox1_Action", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    if (!p.canUpdate()) return;
    // A ticked box stores 1 and an empty one 0. fillPhotoSettings() ticks the box for 1 alone, so
    // an element with another mode shows an empty box and keeps its mode until the user clicks.
    // The mode is written to the current element without a cast to a photo.
    p.myElement()->layerBlendMode = CoreGraphics::blendMode(p.CheckBox1()->value() ? 1 : 0);
    p.UpdateSelectedPage();
  });
}

}  // namespace propertyEditor
