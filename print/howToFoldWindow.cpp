/*
 * Builds the fold instruction sheet from fixed design coordinates and ties its two buttons to the
 * print flow. One slot holds the current window: implicitInstance fills it on demand, and both
 * Close and the destructor empty it. A second slot holds the callback for the inside pages; it
 * lives apart from the window and so survives one being closed and rebuilt. Pressing the print
 * button hides the window, lets pending events run and then calls that callback, while cancelling
 * closes the window, which also destroys it.
 */
#include "print/howToFoldWindow.h"

#include <utility>

#include "bridge/cocoa/PixelbraeDrawing.h"
#include "bridge/cocoa/PixelbraePicture.h"
#include "bridge/cocoa/tarnwellControls.h"
#include "platform/framework/ui/Application.h"
#include "platform/framework/ui/HandledControls.h"
#include "print/cardprinter.h"

namespace howToFoldWindow {

namespace {

// Places a control at its position of the design, given in the frame the
// holder it sits in lies at (holderLeft, holderTop) of.
void placeAt(framework::ui::RectControl* control, int32_t left, int32_t top, int32_t width, int32_t height,
             int32_t holderLeft = 0, int32_t holderTop = 0) {
  // The holder's origin is subtracted: a step label designed at (50, 286) in the box at (28, 96)
  // lands at (22, 190) inside that box.
  framework::ui::place(control, left - holderLeft, top - holderTop, width, height);
}

constexpr int32_t kImageScalingProportionallyUpOrDown = 3;
constexpr int32_t kImageFrameNone = 0;

// The implicit instance; the window takes itself out when it closes or
// goes.
howToFoldWindow*& instanceSlot() {
  // A plain pointer that owns nothing: it has to be cleared whenever the window goes, or the next
  // implicitInstance would hand out a dangling pointer.
  static howToFoldWindow* slot = nullptr;
  return slot;
}

// Empty until setPrintBackPage is called; printInside_Action tests for that.
std::function<void()>& printBackPageSlot() {
  static std::function<void()> slot;
  return slot;
}

// One caption under a picture; left and top are in the frame of the window's content, not of the
// box it sits in.
struct StepText {
  int32_t index;
  int32_t left, top;
  const char* text;
};

}  // namespace

bool shouldShowFoldInstructions(const std::shared_ptr<pageLayout::cardDocument>& card, const NSPrintInfoPtr& printInfo,
                                int32_t whichSide, bool success) {
  // A front-only run also starts at page 1, so the page test rules out just the runs that begin
  // with the inside (page 2), and the whichSide test is what rules out the front alone. The
  // pointer tests stand before the calls that need them.
  return success && card && card->setup && card->setup->doubleSided() && printInfo && printInfo->firstPage() == 1 &&
         whichSide == cardprinter::bothSides;
}

flipBox::flipBox(int32_t index, const std::string& caption, QWidget* parent)
    : GroupBox(caption, parent), index_(index) {
  setObjectName("flipBox");
}

flipText::flipText(int32_t index, const std::string& text, QWidget* parent) : Label(text, parent), index_(index) {
  setObjectName("flipText");
}

cancelButton::cancelButton(int32_t index, howToFoldWindow* window, QWidget* parent)
    : PushButton("Cancel", parent), index_(index), window_(window) {
  setObjectName("cancelButton");
}

void cancelButton::Action() { window_->cancelButton_Action(); }

howToFoldWindow* howToFoldWindow::implicitInstance() {
  if (!instanceSlot()) instanceSlot() = new howToFoldWindow();
  return instanceSlot();
}

howToFoldWindow* howToFoldWindow::existingInstance() { return instanceSlot(); }

void howToFoldWindow::setPrintBackPage(std::function<void()> printBackPage) {
  printBackPageSlot() = std::move(printBackPage);
}

howToFoldWindow::howToFoldWindow() {
  setFrameType(SheetFrame);
  setTitle("Print");
  setMinimizeButton(false);
  setMaximizeButton(false);
  setFullScreenButton(false);
  setResizeable(false);
  resize(670, 600);
  // Makes close() destroy the window, so a pointer got from implicitInstance must not be used
  // after cancelling.
  setAttribute(Qt::WA_DeleteOnClose);
  CreateControls();
}

howToFoldWindow::~howToFoldWindow() {
  // Compared with this because Close may have emptied the slot already, and a newer window may be
  // in it by the time this one is destroyed.
  if (instanceSlot() == this) instanceSlot() = nullptr;
}

void howToFoldWindow::CreateControls() {
  QWidget* content = centralWidget();
  appIcon = new framework::ui::ImageWell(content);
  appIcon->setObjectName("appIcon");
  placeAt(appIcon, 28, 20, 64, 64);

  // Texts 6 and 7 are the heading and the explanation; 0 to 5 are the step captions, filled in by
  // the loop over the boxes below.
  flipTexts[6] = new flipText(6, "Flip or rotate the card so the Inside can be printed.", content);
  placeAt(flipTexts[6], 104, 20, 546, 20);
  flipTexts[6]->setBold(true);
  flipTexts[7] = new flipText(7,
                              "When the printer has finished printing, either flip or rotate the card and stick it "
                              "back into the printer so that the inside pages can be printed.",
                              content);
  placeAt(flipTexts[7], 104, 45, 546, 39);
  flipTexts[7]->setMultiline(true);
  flipTexts[7]->setTextAlign(framework::ui::Label::AlignLeft);

  struct Box {
    int32_t index;
    const char* caption;
    int32_t top, height;
    int32_t imageTop, imageHeight;
    StepText steps[3];
  };
  const Box boxes[] = {
      {0,
       "Top Loading Printer",
       96,
       217,
       122,
       163,
       {{0, 50, 286, "Remove page from printer."},
        {1, 251, 286, "Flip the page horizontal."},
        {2, 451, 286, "Insert back into printer."}}},
      {1,
       "Front Loading Printer",
       325,
       210,
       349,
       156,
       {{3, 50, 508, "Remove page from printer."},
        {4, 251, 508, "Rotate the card 180\u02D9"},
        {5, 451, 508, "Insert back into printer."}}},
  };
  for (const Box& box : boxes) {
    auto* group = new flipBox(box.index, box.caption, content);
    placeAt(group, 28, box.top, 604, box.height);
    flipBoxes[box.index] = group;
    auto* well = new framework::ui::ImageWell(group);
    placeAt(well, 50, box.imageTop, 560, box.imageHeight, 28, box.top);
    (box.index == 0 ? topLoaderImage : frontLoaderImage) = well;
    well->setObjectName(box.index == 0 ? "topLoaderImage" : "frontLoaderImage");
    for (const StepText& step : box.steps) {
      auto* label = new flipText(step.index, step.text, group);
      placeAt(label, step.left, step.top, 159, 20, 28, box.top);
      label->setTextFont("SmallSystem");
      label->setTextAlign(framework::ui::Label::AlignCenter);
      label->setMultiline(true);
      flipTexts[step.index] = label;
    }
  }

  cancel = new cancelButton(1, this, content);
  placeAt(cancel, 413, 566, 80, 20);
  cancel->setCancelButton(true);
  // Neither button is made the default, so the Return key is not tied to cancelling or to starting
  // the second pass.
  cancel->setDefaultButton(false);
  cancel->setAutoDefault(false);
  printInside = new framework::ui::ActionButton("Print inside pages", content, [this] { printInside_Action(); });
  printInside->setObjectName("printInside");
  placeAt(printInside, 505, 566, 145, 20);
  printInside->setDefaultButton(false);
  printInside->setAutoDefault(false);

  // Comes last, as the two printer wells exist only after the loop above.
  frameImageWell(appIcon, "NSImageNameApplicationIcon");
  frameImageWell(topLoaderImage, "topLoader");
  frameImageWell(frontLoaderImage, "frontLoader");
}

void howToFoldWindow::frameImageWell(framework::ui::ImageWell* well, const char* pictureName) {
  tarnwell::setImageScaling(well, kImageScalingProportionallyUpOrDown);
  tarnwell::setImageFrameStyle(well, kImageFrameNone);
  Pixelbrae::setImage(well, Pixelbrae::imageNamed(pictureName));
}

void howToFoldWindow::Open() {}

void howToFoldWindow::Close() {
  if (instanceSlot() == this) instanceSlot() = nullptr;
}

void howToFoldWindow::cancelButton_Action() { close(); }

void howToFoldWindow::printInside_Action() {
  hide();
  // Lets the hiding be carried out before the callback starts the second pass.
  framework::ui::Application::DoEvents(-1);
  // Calling an empty std::function throws, so without a callback the button just hides the window.
  if (const std::function<void()>& printBackPage = printBackPageSlot()) printBackPage();
}

}  // namespace howToFoldWindow
