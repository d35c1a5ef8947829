/*
 * Edits where a photo sits within a frame picture, previews it with a sample photo and saves the
 * result. The central state is contentRect, the photo's place as fractions of the frame's width
 * and height; the four number fields and the two corner handles both change it and then repaint
 * the canvas. Painting works out frameRect, the frame's place on the canvas, and the pointer
 * handlers read it, so they depend on an earlier paint. Both the Save button and the question
 * asked on closing go through saveFrame, which sets saved once everything is written, and that
 * lets the window close without asking.
 */
#include "library/frameEditor.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "graphics/RAWCoreGraphics.h"
#include "graphics/context.h"
#include "graphics/graphicsMath.h"
#include "graphics/path.h"
#include "imageio/CGImageSource.h"
#include "imageio/ImagesReadableMac.h"
#include "imageio/ImagesWritableMac.h"
#include "imageio/imageDestination.h"
#include "imageio/imageSourceFactories.h"
#include "images/frameDataObject.h"
#include "images/openFile.h"
#include "images/photoElement.h"
#include "library/addToLibrary.h"
#include "platform/framework/NumberFormat.h"
#include "platform/framework/ScopeExit.h"
#include "platform/framework/ui/FileDialog.h"
#include "platform/framework/ui/HandledControls.h"
#include "platform/framework/ui/MessageDialog.h"
#include "platform/framework/ui/MsgBox.h"

namespace frameEditor {

namespace {

// The side panel's left edge in the window; the controls on it are placed
// in window points less this.
constexpr int32_t kPanelLeft = 396;
// The reach of a corner handle, in canvas points.
constexpr float kGrabReach = 5;

const framework::Color kWhite(0x00FFFFFF);
const framework::Color kGrey(0x00B3B3B3);
const framework::Color kRed(0x00FF0000);

// NaN fails as well, either at isfinite or at the comparison with 0. Canvas1_MouseDrag divides by
// the frame's width and height and relies on this test.
bool hasArea(const CoreGraphics::rect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && r.width > 0 && r.height > 0 && std::isfinite(r.width) &&
         std::isfinite(r.height);
}

// Applies y -> 2 r.y + r.height - y, which maps r onto itself mirrored top
// to bottom, so that an image drawn into r under a y-down transform stands
// upright; applying it twice gives the identity.
void mirrorOver(const CoreGraphics::contextPtr& context, const CoreGraphics::rect& r) {
  // With r.y 10 and r.height 20 this gives 40 - y, so 10 goes to 30 and 30 to 10. The translation
  // has to come before the scaling; the other way round the shift would be mirrored too.
  RAWCoreGraphics::CGContextTranslateCTM(context->ID(), 0, 2.0 * double(r.y) + double(r.height));
  RAWCoreGraphics::CGContextScaleCTM(context->ID(), 1, -1);
}

// The second mirrorOver undoes the first, so the caller's transform is unchanged afterwards.
void drawUpright(const CoreGraphics::contextPtr& context, const CoreGraphics::imagePtr& image,
                 const CoreGraphics::rect& r) {
  mirrorOver(context, r);
  context->drawImage(image, r);
  mirrorOver(context, r);
}

// The transform is undone by mirroring again and not by a saved state, because restoring a state
// would drop the new clip along with it. A caller that wants the clip gone later saves and
// restores the state around this call.
void clipUpright(const CoreGraphics::contextPtr& context, const CoreGraphics::imagePtr& mask,
                 const CoreGraphics::rect& r) {
  mirrorOver(context, r);
  context->clipToMask(mask, r);
  mirrorOver(context, r);
}

std::string fourDecimals(float value) { return framework::NumberFormat::format(double(value), "0.0000"); }

}  // namespace

// ------------------------------------------------------------- the controls

class frameEditor::canvas : public framework::ui::Canvas {
 public:
  // The canvas keeps no state of its own; events go to the editor, held by reference, which
  // therefore has to outlive it.
  canvas(QWidget* parent, frameEditor& owner) : Canvas(parent), owner_(owner) {}

 protected:
  void Open() override { owner_.Canvas1_Open(); }
  void Paint(const framework::ui::GraphicsPtr& g, const std::vector<QRect>&) override { owner_.Canvas1_Paint(g); }
  bool MouseDown(int32_t x, int32_t y) override { return owner_.Canvas1_MouseDown(x, y); }
  void MouseDrag(int32_t x, int32_t y) override { owner_.Canvas1_MouseDrag(x, y); }

 private:
  frameEditor& owner_;
};

// The side panel; the help and Save buttons on it keep their distance to
// its bottom edge.
class frameEditor::panel : public framework::ui::Canvas {
 public:
  panel(QWidget* parent, frameEditor& owner) : Canvas(parent), owner_(owner) {}

 protected:
  // The base class handles the resize first; the buttons are then placed by the panel's new
  // height.
  void resizeEvent(QResizeEvent* event) override {
    Canvas::resizeEvent(event);
    owner_.placeBottomButtons();
  }

 private:
  frameEditor& owner_;
};

// Reports each text change through a callback that CreateControls binds to the field's index. Text
// set by UpdateTextField can arrive there too, which is what the updatingTextField flag is for.
class frameEditor::valueField : public framework::ui::TextField {
 public:
  valueField(QWidget* parent, std::function<void()> changed) : TextField(parent), changed_(std::move(changed)) {}

 protected:
  void TextChange() override { changed_(); }

 private:
  std::function<void()> changed_;
};

// Passes on a change of row, including one made by setListIndex; CreateControls uses this to bring
// the controls into their starting state.
class frameEditor::maskPopup : public framework::ui::PopupMenu {
 public:
  maskPopup(QWidget* parent, frameEditor& owner) : PopupMenu(parent), owner_(owner) {}

 protected:
  void Change() override { owner_.maskMenu_Change(); }

 private:
  frameEditor& owner_;
};

frameEditor::frameEditor() {
  setTitle("Frame Editor");
  setFrameType(DocumentFrame);
  resize(600, 400);
  setMinimumContentSize(64, 64);
  setMaximumContentSize(32000, 32000);
  setMaximizeButton(false);
  setFullScreenButton(false);
  // The anchored controls keep their distances to the content area's edges
  // at this size.
  centralWidget()->resize(600, 400);
  CreateControls();
}

frameEditor::~frameEditor() = default;

void frameEditor::CreateControls() {
  using framework::ui::place;
  QWidget* content = centralWidget();
  canvas1_ = new canvas(content, *this);
  place(canvas1_, 0, 0, 396, 400);
  canvas1_->setLockRight(true);
  canvas1_->setLockBottom(true);

  canvas2_ = new panel(content, *this);
  place(canvas2_, kPanelLeft, 0, 204, 400);
  canvas2_->setLockLeft(false);
  canvas2_->setLockRight(true);
  canvas2_->setLockBottom(true);

  const char* const captions[] = {"X:", "Y:", "W:", "H:"};
  const int32_t lefts[] = {412, 502, 412, 502};
  const int32_t tops[] = {46, 46, 79, 79};
  // Index i stands for x, y, width and height in this order, and valueChanged and UpdateTextField
  // count the same way. The lefts are window points: the "X:" label lands at 412 - 396 = 16 on the
  // panel and its field at 38.
  for (int32_t i = 0; i < 4; ++i) {
    labels_[i] = new framework::ui::Label(captions[i], canvas2_);
    labels_[i]->setTextAlign(framework::ui::Label::AlignCenter);
    place(labels_[i], lefts[i] - kPanelLeft, tops[i], 20, 20);
    fields_[i] = new valueField(canvas2_, [this, i] { valueChanged(i); });
    place(fields_[i], lefts[i] + 22 - kPanelLeft, tops[i] - 1, 60, 22);
  }

  separator_ = new framework::ui::Separator(canvas2_);
  place(separator_, 412 - kPanelLeft, 112, 172, 5);

  imageInfo_ = new framework::ui::Label("Untitled", canvas2_);
  imageInfo_->setTextFont("SmallSystem");
  imageInfo_->setMultiline(true);
  imageInfo_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  place(imageInfo_, 412 - kPanelLeft, 129, 172, 84);

  maskMenu_ = new maskPopup(canvas2_, *this);
  place(maskMenu_, 408 - kPanelLeft, 225, 176, 20);
  chooseMask_ = new framework::ui::ActionButton("Choose Mask", canvas2_, [this] { chooseMask_Action(); });
  place(chooseMask_, 441 - kPanelLeft, 267, 110, 20);
  // The rows are told apart by index against kNoMask, kFrameAsMask and kMaskAndFrame, so their
  // order and those constants have to change together.
  for (const char* row : {"No Mask", "Use frame as a Mask", "Use Mask & Frame"}) maskMenu_->addRow(row);
  // This runs maskMenu_Change, which uses maskMenu_, chooseMask_ and canvas1_, so all three have
  // to exist by now.
  maskMenu_->setListIndex(kNoMask);  // disables Choose Mask

  helpButton_ = new framework::ui::ActionButton("", canvas2_, [this] { helpButton_Action(); });
  helpButton_->setFrameStyle(framework::ui::PushButton::HelpFrame);
  helpButton_->setEnabled(false);  // it offers nothing yet
  saveButton_ = new framework::ui::ActionButton("Save", canvas2_, [this] { saveButton_Action(); });
  saveButton_->setDefaultButton(true);
  placeBottomButtons();

  // The calls follow the chain from first to last, since each puts its second widget right after
  // its first.
  QWidget::setTabOrder(helpButton_, fields_[0]);
  for (int32_t i = 0; i < 3; ++i) QWidget::setTabOrder(fields_[i], fields_[i + 1]);
  QWidget::setTabOrder(fields_[3], maskMenu_);
  QWidget::setTabOrder(maskMenu_, chooseMask_);
  QWidget::setTabOrder(chooseMask_, saveButton_);
}

void frameEditor::placeBottomButtons() {
  // A panel resize that comes before both buttons exist is passed over; CreateControls calls again
  // once they do. At a panel height of 400 the tops are 352 and 360.
  if (!helpButton_ || !saveButton_) return;
  const int32_t panelHeight = canvas2_->height();
  framework::ui::place(helpButton_, 408 - kPanelLeft, panelHeight - 48, 30, 30);
  framework::ui::place(saveButton_, 504 - kPanelLeft, panelHeight - 40, 80, 20);
}

// The sample stands in for the user's photo in the preview; if there is none, painting leaves the
// photo out and still draws the frame.
void frameEditor::Open() { previewImage = pageLayout::photoElement::loadStyleSampleImage(); }

// With myImage gone, a later paint returns at once and saveFrame refuses.
void frameEditor::Close() {
  myImage = nullptr;
  frameImage = maskImage = previewImage = maskImageSafeForSaving = checkeredPattern = nullptr;
}

// ------------------------------------------------------------ a new frame

void frameEditor::createNewFrame(const imageManagement::imageRefPtr& reference) {
  // A null reference leaves the editor without a picture, so the window opens with an empty
  // canvas.
  myImage = reference;
  frameImage = reference ? reference->getImage(pageLayout::drawMode::editing) : nullptr;
  // The photo starts a tenth of the frame's size inside each edge, from 0.1 to 0.9 both ways.
  contentRect = CoreGraphics::rect{0.1f, 0.1f, 0.8f, 0.8f};
  UpdateTextField();
  // The size shown is read from the picture file's own properties, not from the editing image. If
  // they cannot be read, the label keeps its text.
  const CoreGraphics::CGImageSourcePtr source =
      reference && reference->file ? CoreGraphics::CGImageSource::CreateWithFile(reference->file) : nullptr;
  const CoreGraphics::CGImagePropertiesPtr properties = source ? source->ImageProperties(0) : nullptr;
  if (properties)
    imageInfo_->setText("Image Information\nWidth: " + std::to_string(properties->pixelWidth()) +
                        "\nHeight: " + std::to_string(properties->pixelHeight()) + "\n");
  show();
}

void frameEditor::UpdateTextField() {
  // Without the flag, setting a field could run valueChanged, which would read the rounded text
  // back into contentRect: a third would turn into 0.3333. The ScopeExit clears the flag on every
  // way out, exceptions included.
  updatingTextField = true;
  const framework::ScopeExit done([this] { updatingTextField = false; });
  fields_[0]->setText(fourDecimals(contentRect.x));
  fields_[1]->setText(fourDecimals(contentRect.y));
  fields_[2]->setText(fourDecimals(contentRect.width));
  fields_[3]->setText(fourDecimals(contentRect.height));
}

// ------------------------------------------------------------------ values

void frameEditor::valueChanged(int32_t field) {
  if (updatingTextField) return;
  // The clamped result goes into contentRect but is not written back to the field, so typing is
  // not disturbed; the text may differ from the value in use until the next UpdateTextField.
  const double v = framework::NumberFormat::parse(fields_[field]->text());
  CoreGraphics::rect& r = contentRect;
  switch (field) {
    case 0: r.x = float(std::min(std::max(v, 0.0), double(r.x) + double(r.width))); break;
    case 1: r.y = float(std::min(std::max(v, 0.0), double(r.y) + double(r.height))); break;
    // The upper limit is applied last and wins over the minimum of 0.1. With x at 0.1, typing 2
    // gives 0.9; with x at 0.95 the width becomes 0.05.
    case 2: r.width = float(std::min(std::max(v, 0.1), 1.0 - double(r.x))); break;
    default: r.height = float(std::min(std::max(v, 0.1), 1.0 - double(r.y))); break;
  }
  canvas1_->invalidate(false);
}

// --------------------------------------------------------------- the masks

void frameEditor::maskMenu_Change() {
  const int32_t row = maskMenu_->listIndex();
  // Before a picture is set, as during CreateControls, the row affects just the button.
  if (myImage) {
    // Fetched from myImage on every change, as frameImage may hold the mask made for an earlier
    // row; the other rows put the picture itself back this way.
    const CoreGraphics::imagePtr screen = myImage->getImage(pageLayout::drawMode::editing);
    if (row == kFrameAsMask && screen) {
      maskImageSafeForSaving = screen->createGrayScaleCopy();
      // The frame as the card uses it: its grey values, inverted for a
      // picture with alpha, so the photo shows through the transparent
      // window.
      coregraphics::CGImageRef mask = RAWCoreGraphics::CGImageMaskCreate(screen->imageRef(), false);
      // If no mask could be made, frameImage is null, fittedFrame returns an empty rect and just
      // the background is painted.
      frameImage = mask ? std::make_shared<CoreGraphics::image>(mask, false) : nullptr;
    } else {
      frameImage = screen;
    }
  }
  chooseMask_->setEnabled(row == kMaskAndFrame);
  canvas1_->invalidate(true);
}

void frameEditor::chooseMask_Action() {
  const framework::FolderItemPtr file =
      framework::ui::OpenFileDialog(this, "Choose a Grayscale image to use as a mask with this frame",
                                    ImagesReadableMac::All() + ImagesWritableMac::All());
  // Cancelling leaves the mask chosen before in place, and so does a file that cannot be read
  // below.
  if (!file) return;
  const CoreGraphics::imageSourcePtr source = CoreGraphics::createImageSourceWithFile(file);
  const CoreGraphics::imagePtr picture = source ? source->Image(0) : nullptr;
  if (!picture) {
    framework::ui::MsgBox("Unable to open the image file \"" + file->displayName() + "\"");
    return;
  }
  // Two forms are kept: the grey copy is what writeMask saves, and the image mask made from it is
  // what painting clips with.
  maskImageSafeForSaving = picture->createGrayScaleCopy();
  maskImage = maskImageSafeForSaving->copyAsCGImageMask(false);
  canvas1_->invalidate(true);
}

// ---------------------------------------------------------------- painting

void frameEditor::Canvas1_Open() {
  // The tile is 16 by 16 with two grey squares of 8 on one diagonal, so repeating it gives a
  // checkered ground. If no context can be made, checkeredPattern stays unset and painting uses
  // plain white.
  const CoreGraphics::contextPtr tile =
      CoreGraphics::createContext(16, 16, CoreGraphics::defaultMaskNoneComponent(), 16, nullptr);
  if (!tile) return;
  tile->fillColor(kWhite);
  tile->fillRect(CoreGraphics::makeRect(0, 0, 16, 16));
  tile->fillColor(kGrey);
  tile->fillRect(CoreGraphics::makeRect(0, 0, 8, 8));
  tile->fillRect(CoreGraphics::makeRect(8, 8, 8, 8));
  checkeredPattern = tile->createCGImage(nullptr);
}

CoreGraphics::rect frameEditor::fittedFrame(float width, float height) const {
  // Written as negated comparisons so that NaN is turned away along with zero and negative sizes.
  if (!frameImage || !(width > 0) || !(height > 0)) return {};
  const float fw = float(frameImage->Width());
  const float fh = float(frameImage->Height());
  if (!(fw > 0) || !(fh > 0)) return {};
  // Fits the frame to the width, then to the height if it would be too tall. On a canvas of 396 by
  // 400 a frame of 800 by 600 gets scale 0.495, a size of 396 by 297 and y 51.5; one of 600 by 800
  // gets 0.5, a size of 300 by 400 and x 48.
  float scale = width / fw;
  if (height < scale * fh) scale = height / fh;
  const float w = fw * scale;
  const float h = fh * scale;
  return CoreGraphics::rect{(width - w) / 2, (height - h) / 2, w, h};
}

// Turns the fractions into canvas points. With the frame at 0, 51.5 sized 396 by 297 and a
// contentRect of 0.1, 0.1, 0.8, 0.8, the box is at 39.6, 81.2 and measures 316.8 by 237.6.
CoreGraphics::rect frameEditor::photoBox() const {
  const CoreGraphics::rect& f = frameRect;
  return CoreGraphics::rect{f.x + contentRect.x * f.width, f.y + contentRect.y * f.height, contentRect.width * f.width,
                            contentRect.height * f.height};
}

void frameEditor::Canvas1_Paint(const framework::ui::GraphicsPtr& g) {
  if (!myImage) return;
  const CoreGraphics::contextPtr context = CoreGraphics::createContextWithGraphics(g);
  const float W = float(canvas1_->width());
  const float H = float(canvas1_->height());
  context->fillColor(kWhite);
  if (!checkeredPattern)
    context->fillRect(CoreGraphics::makeRect(0, 0, W, H));
  else
    context->drawTiledImage(checkeredPattern, CoreGraphics::makeRect(0, 0, float(checkeredPattern->Width()),
                                                                     float(checkeredPattern->Height())));
  // From here on y runs down, as the pointer's positions do.
  context->translate(0, H);
  RAWCoreGraphics::CGContextScaleCTM(context->ID(), 1, -1);

  // Stored in the member because the pointer handlers measure against the frame as it was last
  // painted.
  frameRect = fittedFrame(W, H);
  if (!hasArea(frameRect)) return;
  const bool frameIsMask = maskMenu_->listIndex() == kFrameAsMask;
  // Here the frame itself is the mask: the photo covers the whole frame area and contentRect plays
  // no part, so no box or handles are drawn. Nothing is painted afterwards, so the clip can stay.
  if (frameIsMask) {
    clipUpright(context, frameImage, frameRect);
    if (previewImage) drawUpright(context, previewImage, graphicsMath::scaleImageToFillRect(frameRect, previewImage));
    return;
  }
  const CoreGraphics::rect box = photoBox();
  // The saved state confines the clip to the photo; without it the frame and the handles below
  // would be cut as well.
  context->saveState();
  if (maskMenu_->listIndex() == kMaskAndFrame && maskImage)
    clipUpright(context, maskImage, frameRect);
  else
    context->clipToRect(box.x, box.y, box.width, box.height);
  if (previewImage) drawUpright(context, previewImage, graphicsMath::scaleImageToFillRect(box, previewImage));
  context->restoreState();
  // The frame goes over the photo, so the photo shows where the frame is transparent.
  drawUpright(context, frameImage, frameRect);

  context->strokeColor(kRed);
  context->drawRect(box);
  const CoreGraphics::pathPtr handles = CoreGraphics::createPath();
  // Squares of 10 points centred on the top left and bottom right corners, the two that
  // Canvas1_MouseDown looks for. The top is at box.y because y runs down here.
  handles->addRect(CoreGraphics::makeRect(box.x - 5, box.y - 5, 10, 10));
  handles->addRect(CoreGraphics::makeRect(box.x + box.width - 5, box.y + box.height - 5, 10, 10));
  context->fillColor(kWhite);
  context->addPath(handles);
  context->drawPath(CoreGraphics::kCGPathFillStroke);
}

// ------------------------------------------------------------------ pointer

bool frameEditor::Canvas1_MouseDown(int32_t x, int32_t y) {
  // With the frame as the mask no handles are painted, so there is nothing to grab.
  if (maskMenu_->listIndex() == kFrameAsMask || !hasArea(frameRect)) return false;
  const CoreGraphics::rect box = photoBox();
  const float mx = float(x);
  const float my = float(y);
  // The reach is a circle inside the painted square: a press 4 across and 3 down from the corner
  // is 5 away and grabs, one at 5 and 5 is about 7.1 away and misses. Where the two handles
  // overlap, the top left one wins.
  if (graphicsMath::distance(mx, my, box.x, box.y) <= kGrabReach) {
    dragPoint = 1;
    return true;
  }
  if (graphicsMath::distance(mx, my, box.x + box.width, box.y + box.height) <= kGrabReach) {
    dragPoint = 2;
    return true;
  }
  return false;
}

void frameEditor::Canvas1_MouseDrag(int32_t x, int32_t y) {
  if (!hasArea(frameRect)) return;
  // Pointer positions become fractions of the frame: with the frame at x 0 and 396 wide, x 99
  // gives 0.25. Positions outside the frame fall below 0 or above 1 and are clamped below.
  const float px = float((double(x) - double(frameRect.x)) / double(frameRect.width));
  const float py = float((double(y) - double(frameRect.y)) / double(frameRect.height));
  CoreGraphics::rect& r = contentRect;
  if (dragPoint == 1) {
    // The right and bottom edges are taken before r changes, so they stay put while the corner
    // moves. From x 0.1 and width 0.8, dragging to 0.3 gives x 0.3 and width 0.6.
    const float right = r.x + r.width;
    const float bottom = r.y + r.height;
    r.x = std::max(std::min(px, right), 0.0f);
    r.y = std::max(std::min(py, bottom), 0.0f);
    r.width = right - r.x;
    r.height = bottom - r.y;
  } else if (dragPoint == 2) {
    // The top left corner stays and the size follows the pointer, at least 0.1 but not past the
    // frame's edge. With x at 0.1, dragging to 0.15 gives width 0.1 and dragging to 1.2 gives 0.9.
    r.width = std::min(std::max(0.1f, px - r.x), 1.0f - r.x);
    r.height = std::min(std::max(0.1f, py - r.y), 1.0f - r.y);
  }
  UpdateTextField();
  canvas1_->invalidate(false);
}

// ------------------------------------------------------------------ saving

void frameEditor::reportUnwritten(const framework::FolderItemPtr& file, const std::string& reason) {
  // A null file gives an empty name between the quotation marks, and an empty reason ends the
  // sentence with a full stop.
  framework::ui::MessageDialogWithin(this, "", "The frame could not be saved.",
                                     "\"" + (file ? file->nativePath() : std::string()) + "\" could not be written" +
                                         (reason.empty() ? std::string(".") : ": " + reason),
                                     1);
}

bool frameEditor::writeMask(imageManagement::frameDataObject& frame) {
  // The mask's place is derived from the picture's file, so saveFrame calls this after the step
  // that adds the picture to the library.
  const framework::FolderItemPtr maskFile = imageManagement::maskImageFileOf(myImage->file);
  CoreGraphics::imageDestination destination;
  destination.Add(maskImageSafeForSaving);
  if (!maskFile || !destination.Save(maskFile, "public.jpeg-2000", 0.25f)) {
    reportUnwritten(maskFile, destination.Error);
    return false;
  }
  // The frame refers to the mask file once it has been written; after a failure frame.maskImage is
  // left as it was.
  frame.maskImage = imageManagement::openFile(maskFile, "library", false);
  frame.maskImage->isMask = true;
  return true;
}

bool frameEditor::saveFrame() {
  const int32_t row = maskMenu_->listIndex();
  // Checked before anything is changed, so a missing mask leaves the picture and the library as
  // they were.
  if (row == kMaskAndFrame && !maskImageSafeForSaving) {
    framework::ui::MessageDialogWithin(this, "", "Please select a mask image or change the mask options.", "", 1);
    return false;
  }
  if (!myImage) return false;
  auto frame = std::make_shared<imageManagement::frameDataObject>();
  frame->drawRect = contentRect;
  // Every attempt attaches a new frame object with the current contentRect, replacing the one from
  // an attempt that failed.
  myImage->frameData = frame;
  // Remembers that the add succeeded: if writing the mask or the settings fails afterwards, the
  // next Save goes on from there and does not add the picture again. A false result from
  // performAdd ends the save and the editor stays open.
  if (!pictureInLibrary_) {
    addToLibrary::addToLibrary* dialog = addToLibrary::addToLibrary::instance();
    dialog->addFile(myImage, row == kFrameAsMask);
    if (!dialog->performAdd()) return false;
    pictureInLibrary_ = true;
  }
  // maskUsage is 1 when the frame is its own mask and 2 with a separate mask file; without a mask
  // it keeps the value a new frame object has. The preview is flushed because isMask has just
  // changed.
  if (row == kFrameAsMask) {
    myImage->isMask = true;
    frame->maskUsage = 1;
    myImage->flushPreview();
  } else if (row == kMaskAndFrame) {
    frame->maskUsage = 2;
    if (!writeMask(*frame)) return false;
  }
  frame->setParent(myImage);
  if (!frame->saveSettings()) {
    reportUnwritten(imageManagement::frameDataFileOf(myImage->file), "");
    return false;
  }
  // Set after the last write has succeeded; the early returns above leave it as it was, so closing
  // still asks.
  saved = true;
  return true;
}

void frameEditor::saveButton_Action() {
  // A failed save has already shown its message, and the window stays open for another try.
  if (saveFrame()) close();
}

bool frameEditor::CancelClose() {
  // Returning true keeps the window open. Once the frame is saved there is nothing to lose, so no
  // question is asked.
  if (saved) return false;
  framework::ui::MessageDialogContent question;
  question.window = this;
  question.message = "Do you want to save the changes you made to the Frame?";
  question.explanation = "Your changes will be lost if you don't save them.";
  question.actionCaption = "Save";
  question.cancelCaption = "Cancel";
  question.alternateCaption = "Don't Save";
  switch (framework::ui::MessageDialogAsk(question)) {
    // A save that fails counts as a cancelled close, so the edits are not lost with the window.
    case framework::ui::MessageDialogActionButton: return !saveFrame();
    case framework::ui::MessageDialogAlternateButton: return false;
    default: return true;
  }
}

}  // namespace frameEditor
