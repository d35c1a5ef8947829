// The main window's toolbar and its four segmented controls: the set-up
// of the toolbar and of each control, and their clicks.
#include "app/mainWindow.h"
#include "bridge/cocoa/NSPopover.h"
#include "bridge/cocoa/PixelbraeDrawing.h"
#include "bridge/cocoa/PixelbraePicture.h"
#include "bridge/cocoa/tarnwellAppearance.h"
#include "bridge/cocoa/tarnwellControls.h"
#include "bridge/cocoa/tarnwellToolbar.h"
#include "inspector/propertyEditor.h"
#include "share/TQSharingDelegate.h"
#include "share/TQSocialMedia.h"
#include "share/sharePanel.h"

namespace mainWindow {

namespace {

// Cocoa's segment styles and toolbar display modes.
constexpr int32_t kTexturedRounded = 2;
constexpr int32_t kSeparated = 8;
constexpr tarnwell::NSToolbarDisplayMode kIconsOnly = 2;
// The print picture's share of its own point size.
constexpr float kPrintPictureScale = 0.88f;

void setSegmentImage(mainSegments& control, int32_t segment, const char* imageName) {
  Pixelbrae::setIcon(&control, segment, Pixelbrae::imageNamed(imageName));
}

// The control's third that starts at `fraction` of its width (whole
// points), over its whole height.
framework::ui::RectPtr thirdOf(const mainSegments& control, double fraction) {
  const int32_t width = control.width();
  return std::make_shared<framework::ui::Rect>(int32_t(fraction * width), 0, int32_t(0.33 * width), control.height());
}

}  // namespace

void mainWindow::toolie_Open(mainWindowToolbar& control) {
  tarnwell::setItemControl(&control, "navButton", tbNavigationButton());
  tarnwell::setItemControl(&control, "newButton", tbNewButton());
  tarnwell::setItemControl(&control, "pageSelector", tbPageSelector());
  tarnwell::setItemControl(&control, "shareControl", tbPrintAndShareButton());
  mainSegments* switcher = tbPanelSwitcher();
  tarnwell::setSegmentWidth(switcher, 0, tarnwell::segmentWidth(switcher, 0) + 5);
  tarnwell::setSegmentWidth(switcher, 1, tarnwell::segmentWidth(switcher, 1) + 5);
  tarnwell::setSegmentWidth(switcher, 2, tarnwell::segmentWidth(switcher, 2) - 10);
  tarnwell::setItemControl(&control, "sideBarButtons", switcher);
  tarnwell::setDisplayMode(&control, kIconsOnly);
}

void mainWindow::tbNavigationButton_Open(mainSegments& control) {
  setSegmentImage(control, 0, "NSImageNameLeftFacingTriangleTemplate");
  setSegmentImage(control, 1, "NSImageNameRightFacingTriangleTemplate");
  tarnwell::setSegmentHelpTag(&control, 0, "Return to the card selector");
  tarnwell::setSegmentHelpTag(&control, 1, "Return to the current card");
  tarnwell::setBezelStyle(&control, tarnwell::vibrancyAvailable() ? kSeparated : kTexturedRounded);
}

void mainWindow::tbNavigationButton_Action(mainSegments&, int32_t index) {
  if (index == 0) setDisplayMode(shelf, true);
  if (index == 1) setDisplayMode(editorWithInspector, true);
}

void mainWindow::tbPageSelector_Open(mainSegments& control) { tarnwell::setBezelStyle(&control, kTexturedRounded); }

void mainWindow::tbPageSelector_Action(mainSegments&, int32_t index) { selectPage(index); }

void mainWindow::tbPanelSwitcher_Open(mainSegments& control) {
  setSegmentImage(control, 0, "NSImageNameAddTemplate");
  tarnwell::setBezelStyle(&control, kTexturedRounded);
}

void mainWindow::tbPanelSwitcher_Action(mainSegments&, int32_t index) {
  if (index == 0) setDisplayMode(editorWithAdd, true);
  if (index == 1) setDisplayMode(editorWithClipart, true);
  if (index == 2) {
    // An element selected without a click on the page (added from a panel,
    // pasted, chosen from the context menu) is what the Edit panel shows.
    const pageLayout::elementPtr selected = editorSelection();
    if (propsEditor()->myElement() != selected) propsEditor()->editElement(selected, this);
    setDisplayMode(editorWithInspector, true);
  }
}

void mainWindow::tbPrintAndShareButton_Open(mainSegments& control) {
  // Without the application's print picture the segment reads "Print".
  if (Pixelbrae::PBPicturePtr print = Pixelbrae::imageNamed("TB_Print_Fullscreen")) {
    print->setTemplate(true);
    print->setSize(print->width() * kPrintPictureScale, print->height() * kPrintPictureScale);
    Pixelbrae::setIcon(&control, 0, print);
  } else {
    // As wide as the title; a control already in its toolbar item is put
    // there again at its new size.
    tarnwell::setSegmentLabel(&control, 0, "Print");
    tarnwell::setSegmentWidth(&control, 0, 0);
    control.sizeToFit();
    if (control.parentWidget() == toolie()) tarnwell::setItemControl(toolie(), "shareControl", &control);
  }
  tarnwell::setSegmentHelpTag(&control, 0, "Print");
  setSegmentImage(control, 1, "NSImageNameShareTemplate");
  tarnwell::setSegmentHelpTag(&control, 1, "Share this card online");
  Pixelbrae::setIcon(&control, 2, TQSocialMedia::TQSocialMedia::socialMediaIcon());
  tarnwell::setSegmentHelpTag(&control, 2, "Social media goodness");
  tarnwell::setBezelStyle(&control, kTexturedRounded);
}

void mainWindow::tbPrintAndShareButton_Action(mainSegments& control, int32_t index) {
  // Printing and sharing need a card in the editor.
  const bool hasCard = myEditor()->myCard() != nullptr;
  if (index == 0 && hasCard) printCard(true);
  if (index == 1 && hasCard) showSharePanel(control);
  if (index == 2) TQSocialMedia::TQSocialMedia::instance()->ShowFromControl(&control, thirdOf(control, 0.66));
}

void mainWindow::showSharePanel(mainSegments& control) {
  sharePanel::sharePanel* panel = sharePanel::sharePanel::instance();
  panel->setAnimates(true);
  panel->setBehavior(NSPopover::transient);
  panel->setService(sharingService_);
  panel->updateLabel(tarnwell::segmentLabel(tbPageSelector(), 2));
  panel->showRelativeToRect(control.handle(), thirdOf(control, 0.33), NSPopover::maxYEdge);
}

}  // namespace mainWindow
