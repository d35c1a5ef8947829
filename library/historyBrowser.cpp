/*
 * Runs a sheet that shows the open card's picture beside the preview of one saved version and lets
 * the user step through the versions and restore one. A list placed outside the visible area holds
 * the state: its selected row decides the right picture, the date label and which buttons are
 * enabled. The arrows only move that row, and the list's Change event does the rest. prepare must
 * run after construction and before the sheet is of use, since it fills the list and stores the
 * restore routine; closing drops the references it stored.
 */
#include "library/historyBrowser.h"

#include <cmath>
#include <string>
#include <utility>

#include "app/shared/SharedModule.h"
#include "bridge/cocoa/FolderitemExtensions.h"
#include "bridge/cocoa/Mervane2015Names.h"
#include "bridge/cocoa/NSVisualEffectView.h"
#include "bridge/cocoa/PixelbraeDrawing.h"
#include "bridge/cocoa/PixelbraePicture.h"
#include "bridge/cocoa/tarnwellAppearance.h"
#include "imageio/imageSourceFactories.h"
#include "platform/framework/Date.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/String.h"
#include "platform/framework/ui/Canvas.h"
#include "platform/framework/ui/HandledControls.h"
#include "platform/framework/ui/Label.h"
#include "platform/framework/ui/Listbox.h"
#include "platform/framework/ui/PushButton.h"
#include "platform/framework/ui/Screens.h"
#include "platform/framework/ui/SegmentedControl.h"

namespace historyBrowser {

namespace {

using framework::ui::GraphicsPtr;

constexpr const char* kCurrentVersion = "Current Version";
constexpr const char* kLastSaved = "Last Saved: ";
// The screen must be higher than this for the enlarged layout; one of exactly 768 points keeps the
// compact one.
constexpr int32_t kTallScreen = 768;

// The browser's list and arrows raise their events into its handlers.
class VersionList : public framework::ui::Listbox {
 public:
  VersionList(QWidget* parent, std::function<void()> change) : Listbox(parent), change_(std::move(change)) {}

 protected:
  void Change() override { change_(); }

 private:
  std::function<void()> change_;
};

class ArrowControl : public framework::ui::SegmentedControl {
 public:
  ArrowControl(QWidget* parent, std::function<void(int32_t)> action)
      : SegmentedControl(parent), action_(std::move(action)) {}

 protected:
  void Action(int32_t index) override { action_(index); }

 private:
  std::function<void(int32_t)> action_;
};

}  // namespace

historyBrowser::historyBrowser() {
  setFrameType(SheetFrame);
  setTitle("Untitled");
  setMinimizeButton(false);
  setMaximizeButton(false);
  setFullScreenButton(false);
  setResizeable(false);
  resize(815, 450);
  // Qt deletes the window once it closes, so it must be made with new and its pointer not used
  // after close().
  setAttribute(Qt::WA_DeleteOnClose);
  makeControls();
}

historyBrowser::~historyBrowser() = default;

// Each control is a child of the central widget, which owns and deletes it, so the members are
// plain pointers and the handlers may capture this.
void historyBrowser::makeControls() {
  QWidget* content = centralWidget();
  currentImage_ = new framework::ui::PaintedCanvas(content, [this](const GraphicsPtr& g) { currentImage_Paint(g); });
  framework::ui::place(currentImage_, 20, 14, 384, 384);
  restoreToPreview_ =
      new framework::ui::PaintedCanvas(content, [this](const GraphicsPtr& g) { restoreToPreview_Paint(g); });
  framework::ui::place(restoreToPreview_, 416, 14, 384, 384);
  for (framework::ui::Canvas* canvas : {currentImage_, restoreToPreview_}) {
    canvas->setTransparent(true);
    canvas->setEraseBackground(true);
  }

  label1_ = new framework::ui::Label(kCurrentVersion, content);
  framework::ui::place(label1_, 20, 410, 292, 20);
  doneButton_ = new framework::ui::ActionButton("Done", content, [this] { doneButton_Action(); });
  framework::ui::place(doneButton_, 324, 410, 80, 20);
  doneButton_->setCancelButton(true);
  restoreButton_ = new framework::ui::ActionButton("Restore", content, [this] { restoreButton_Action(); });
  framework::ui::place(restoreButton_, 416, 410, 80, 20);
  label2_ = new framework::ui::Label(kCurrentVersion, content);
  framework::ui::place(label2_, 508, 410, 230, 20);

  listbox1_ = new VersionList(content, [this] { Listbox1_Change(); });
  // With its top at -101 and a height of 54 the list ends at -47, above the window's content: it
  // is never seen but still keeps rows, tags and the selection.
  framework::ui::place(listbox1_, 215, -101, 384, 54);
  listbox1_->setHasHeading(true);
  listbox1_->setRequiresSelection(true);
  listbox1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Keeps the keyboard focus from landing on a control the user cannot see.
  listbox1_->setFocusPolicy(Qt::NoFocus);

  navigation_ = new ArrowControl(content, [this](int32_t segment) { navigation_Action(segment); });
  framework::ui::place(navigation_, 727, 410, 60, 24);
  navigation_->setSelectionStyle(framework::ui::SegmentedControl::Momentary);
  navigation_->addSegment("", 30);
  navigation_->addSegment("", 30);
  navigation_->sizeToFit();
  // Needs both segments to exist, so it follows the two addSegment calls.
  navigation_Open();
}

// Stores what the handlers read before any row is selected, because selecting one already runs
// them. The window is hidden first and shown last, when rows, title, position and layout are
// settled.
void historyBrowser::prepare(framework::ui::Window* parent, const filePackagePtr& document,
                             const CoreGraphics::imagePtr& currentPicture, restoreDocumentDelegate restore) {
  // Raised before anything is changed, as the title and the placing below both need the parent.
  if (!parent) throw framework::NilObjectException("historyBrowser.historyBrowser.prepare: no parent window");
  // A dialog has no menu bar of its own here: the parent's menus stay.
  hide();
  if (NSVisualEffectView::available()) {
    tarnwell::setAppearance(handle(), tarnwell::appearanceNamed("NSAppearanceNameVibrantLight"));
  }
  completedFunction = std::move(restore);
  myDocument = document;
  currentPreview = currentPicture;

  // Without a document the list stays empty, and the browser opens showing only the current
  // picture.
  const std::vector<framework::FolderItemPtr> versions =
      document ? document->documentHistoryList() : std::vector<framework::FolderItemPtr>{};
  for (const framework::FolderItemPtr& version : versions) {
    // The row text has to remain the bare file name: it is later the stem of the ".jpg" and the
    // source of the date.
    listbox1_->addRow(Mervane2015::nameWithoutExtension(version).toUTF8());
    listbox1_->setRowTag(listbox1_->lastIndex(), version);
  }
  // Date-times written year first sort as text in time order, so descending puts the newest in row
  // 0, which Listbox1_Change relies on for its "Last Saved" label.
  listbox1_->setSortedColumn(0);
  listbox1_->setColumnSortDirection(0, framework::ui::Listbox::SortDescending);
  listbox1_->sort();

  setTitle("\"" + parent->title() + "\" History Browser");
  // Disables the arrows and Restore for the case that no version exists; otherwise the selection
  // on the next line enables them again.
  showSelectionState(-1);
  if (listbox1_->listCount() > 0) listbox1_->setListIndex(0);

  for (int32_t segment : {1, 0}) {
    const char* name = segment == 1 ? "NSImageNameGoRightTemplate" : "NSImageNameGoLeftTemplate";
    Pixelbrae::setIcon(navigation_, segment, Pixelbrae::imageNamed(name));
    navigation_->item(segment)->setTitle("");
  }

  // The window takes its place first, because the screen it is looked up on depends on its
  // position.
  placeWithin(parent);
  const int32_t screenIndex = SharedModule::isOnScreen(this);
  if (screenIndex < framework::ui::screenCount() && framework::ui::screen(screenIndex).height > kTallScreen) {
    applyEnlargedLayout();
  }
  showWithin(parent);
}

// Every position is derived from controls already moved, so the order of the statements matters.
// From the compact layout, the left canvas at 20, 14 grows to 512, which puts the right canvas at
// 20 + 512 + 7 = 539 and the bottom row at 14 + 512 + 7 = 533.
void historyBrowser::applyEnlargedLayout() {
  currentImage_->setWidth(512);
  currentImage_->setHeight(512);
  restoreToPreview_->setWidth(currentImage_->width());
  restoreToPreview_->setHeight(currentImage_->height());
  restoreToPreview_->setLeft(currentImage_->left() + currentImage_->width() + 7);

  label1_->setTop(currentImage_->top() + currentImage_->height() + 7);
  doneButton_->setTop(label1_->top());
  doneButton_->setLeft(currentImage_->left() + currentImage_->width() - doneButton_->width());
  // The label fills the space up to the Done button less a gap of 7: 452 - 20 - 7 = 425 points.
  label1_->setWidth(doneButton_->left() - label1_->left() - 7);

  restoreButton_->setTop(doneButton_->top());
  restoreButton_->setLeft(restoreToPreview_->left());

  label2_->setTop(label1_->top());
  label2_->setLeft(restoreButton_->left() + restoreButton_->width() + 7);

  navigation_->setTop(label2_->top());
  navigation_->setLeft(restoreToPreview_->left() + restoreToPreview_->width() - navigation_->width());
  // Comes after the arrows have moved, as their left edge limits the label.
  label2_->setWidth(navigation_->left() - label2_->left() - 7);

  // Leaves a margin of 20 right and below: 539 + 512 + 20 = 1071 wide and 533 + 20 + 20 = 573
  // high.
  resize(restoreToPreview_->left() + restoreToPreview_->width() + 20, doneButton_->top() + doneButton_->height() + 20);
}

// The single place where a selection takes effect, whether it came from prepare or from the
// arrows. With no row selected only the buttons are updated.
void historyBrowser::Listbox1_Change() {
  const int32_t row = listbox1_->listIndex();
  showSelectionState(row);
  if (row < 0) return;
  const std::string stem = listbox1_->list(row);
  loadPreviewBeside(listbox1_->rowTag(row).objectAs<framework::FolderItem>(), stem);
  const std::string date = versionDateText(stem);
  label2_->setText(row == 0 ? kLastSaved + date : date);
}

// Finds the preview as the ".plist" file's sibling with the same stem. A missing folder, file or
// image source ends the search without an error.
void historyBrowser::loadPreviewBeside(const framework::FolderItemPtr& plist, const std::string& stem) {
  const framework::FolderItemPtr folder = plist ? plist->parent() : nullptr;
  const framework::FolderItemPtr picture = folder ? folder->child(stem + ".jpg") : nullptr;
  if (!picture || !picture->exists()) return;
  const CoreGraphics::imageSourcePtr source = CoreGraphics::createImageSourceWithFile(picture);
  if (!source) return;
  historyPreview = source->Image(0);
  // The canvas draws historyPreview only when it paints, so a new picture needs a repaint request.
  restoreToPreview_->invalidate(false);
}

// The stem is URL-encoded, so "2015-03-02%2010%3A15%3A00" is decoded to "2015-03-02 10:15:00"
// before it is parsed and turned into relative wording.
std::string historyBrowser::versionDateText(const std::string& stem) {
  const auto date = std::make_shared<framework::Date>();
  try {
    date->setSQLDateTime(framework::DecodeURLComponent(stem).toUTF8());
  } catch (const framework::UnsupportedFormatException&) {
    return stem;  // not a snapshot's date-time: its name stands for the date
  }
  return FolderitemExtensions::RelativeDateTime(date).toUTF8();
}

// With three rows, row 0 enables only the right arrow, row 1 both and row 2 only the left; -1
// disables both arrows and Restore.
void historyBrowser::showSelectionState(int32_t row) {
  const int32_t count = listbox1_->listCount();
  navigation_->item(0)->setEnabled(row > 0);
  navigation_->item(1)->setEnabled(row >= 0 && row < count - 1);
  restoreButton_->setEnabled(row >= 0);
}

// Segment 0 moves towards newer versions and 1 towards older ones. Another segment leaves next
// equal to row and is ignored, as is a step past either end.
void historyBrowser::navigation_Action(int32_t segment) {
  const int32_t row = listbox1_->listIndex();
  const int32_t next = segment == 0 ? row - 1 : segment == 1 ? row + 1 : row;
  if (row < 0 || next < 0 || next >= listbox1_->listCount() || next == row) return;
  listbox1_->setListIndex(next);
}

void historyBrowser::navigation_Open() {
  Pixelbrae::setIcon(navigation_, 0, Pixelbrae::imageNamed("NSImageNameGoLeftTemplate"));
  Pixelbrae::setIcon(navigation_, 1, Pixelbrae::imageNamed("NSImageNameGoRightTemplate"));
}

void historyBrowser::restoreButton_Action() {
  const int32_t row = listbox1_->listIndex();
  if (row < 0) return;
  const framework::FolderItemPtr version = listbox1_->rowTag(row).objectAs<framework::FolderItem>();
  // Runs before close(), because Close clears the routine.
  if (completedFunction) completedFunction(version);
  close();
}

void historyBrowser::doneButton_Action() { close(); }

void historyBrowser::currentImage_Paint(const GraphicsPtr& g) {
  drawPreview(CoreGraphics::createContextWithGraphics(g), currentPreview);
}

void historyBrowser::restoreToPreview_Paint(const GraphicsPtr& g) {
  drawPreview(CoreGraphics::createContextWithGraphics(g), historyPreview);
}

// Fits the width first and switches to the height if the result is too tall. In a 384 × 384
// context an 800 × 600 image gets scale 0.48 and lies at 0, 48 with 384 × 288; a 300 × 600 one
// would be 768 high, so it gets 0.64 and lies at 96, 0 with 192 × 384. Both image sizes must be
// above zero, as they are divisors.
CoreGraphics::rect historyBrowser::previewRect(float contextWidth, float contextHeight, int32_t imageWidth,
                                               int32_t imageHeight) {
  float scale = contextWidth / float(imageWidth);
  if (contextHeight < float(imageHeight) * scale) scale = contextHeight / float(imageHeight);
  const float width = float(imageWidth) * scale;
  const float height = float(imageHeight) * scale;
  return CoreGraphics::makeRect((contextWidth - width) / 2, (contextHeight - height) / 2, width, height);
}

void historyBrowser::drawPreview(const CoreGraphics::contextPtr& context, const CoreGraphics::imagePtr& image) {
  // Also keeps zero sizes away from the divisions in previewRect.
  if (!context || !image || image->Width() <= 0 || image->Height() <= 0) return;
  context->drawImage(image, previewRect(context->Width(), context->Height(), image->Width(), image->Height()));
}

// Dropping the routine here also releases whatever the caller captured in it, without waiting for
// the window's deletion.
void historyBrowser::Close() {
  currentPreview = nullptr;
  completedFunction = nullptr;
  myDocument = nullptr;
  historyPreview = nullptr;
}

}  // namespace historyBrowser
