// The share panel: its layout and caption, the preview and check box
// against the card's inside message, the preference the box keeps, the
// identifiers the buttons send, a missing task, closing and rebuilding, the
// buttons' pictures, and a look at the preview well.
#include "share/sharePanel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bridge/cocoa/Preferences.h"
#include "bridge/cocoa/tarnwellAppearance.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/ui/Canvas.h"
#include "platform/framework/ui/CheckBox.h"
#include "platform/framework/ui/ImageWell.h"
#include "platform/framework/ui/PushButton.h"
#include "platform/native/NSControls.h"
#include "platform/native/NSImage.h"
#include "tests/model/DrawingFixtures.h"
#include "tests/support/ScopedPreferences.h"
#include "tests/support/TestSupport.h"

namespace {

using framework::ui::PushButton;
using pageLayout::cardDocument;
using pageLayout::cardDocumentPtr;
using sharePanel::sharePanel;

// The two colours differ strongly in red and blue, so near() can't take one for the other.
const QColor kFrontMarker(220, 30, 30);
const QColor kInsideMarker(30, 60, 220);

// A 400 × 600 card whose front is filled with its marker colour and whose
// inside message page, when asked for, with its own.
cardDocumentPtr markedCard(bool withInsideMessage, std::vector<drawing_fixtures::drawRecord>& log) {
  auto card = std::make_shared<cardDocument>();
  // The pages must exist before their size is set and before fill() picks them by index.
  for (int i = 0; i < 4; ++i) card->addPage(std::make_shared<pageLayout::page>());
  card->adjustPageSize(CoreGraphics::makeSize(400, 600));
  auto fill = [&](size_t page, const QColor& colour) {
    auto marker = drawing_fixtures::recorder("marker", log);
    marker->body = CoreGraphics::makeRect(0, 0, 400, 600);
    // rgb() carries the alpha in its top byte, and the mask removes it: (220, 30, 30) comes as
    // 0xFFDC1E1E and goes on as 0xDC1E1E.
    marker->colour = framework::Color(uint32_t(colour.rgb() & 0xFFFFFF));
    card->pages[page]->addElement(marker);
  };
  fill(cardDocument::frontPage, kFrontMarker);
  if (withInsideMessage) fill(cardDocument::insideMessagePage, kInsideMarker);
  return card;
}

// A window with a control to point the popover at.
struct Anchor {
  framework::ui::Window window;
  // Created without a parent; setParent() in the constructor hands it to the window, which deletes
  // it.
  framework::ui::Canvas* control = new framework::ui::Canvas;
  Anchor() {
    control->setParent(window.centralWidget());
    control->setGeometry(100, 500, 90, 24);
    window.setGeometry(0, 0, 500, 600);
    window.show();
  }
  // Sends a press to the anchor control, which lies outside the popover. sendEvent() delivers it
  // before returning, so tests can look at the panel straight afterwards.
  void pressOutside() {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), control->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &press);
  }
};

// Objects passed to deleteLater() are removed by the event loop, which these tests don't run at
// this point, so the pending deletions are delivered by hand.
void deleteDeferred() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The point size of the image in the preview well; 0 × 0 when it has none.
QSize previewSize(sharePanel* panel) {
  auto* view = dynamic_cast<native::NSImageView*>(panel->cardPreview()->nativeView());
  if (!view || !view->image()) return {};
  // The casts drop fractions, so the expected sizes in the tests are rounded down.
  return QSize(int(view->image()->size().width), int(view->image()->size().height));
}

// Equal within the rounding of a 16-bit picture shown at 8 bits.
bool near(const QColor& a, const QColor& b) {
  // Each channel may differ by 2, so a red of 220 matches 218 to 222. Alpha isn't compared.
  return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 && std::abs(a.blue() - b.blue()) <= 2;
}

// The cast result is used unchecked, so the button's native view must be an NSButton.
bool bordered(PushButton* button) { return dynamic_cast<native::NSButton*>(button->nativeView())->isBordered(); }

class SharePanelTest : public testing::Test {
 protected:
  void SetUp() override {
    // The fixture has to keep this reference, because the panel doesn't keep the task alive.
    task_ = std::make_shared<TQSharingDelegate>();
    task_->setCollectItemHandler([this](const framework::String& name, framework::FolderItemPtr&, framework::String&) {
      sent_.push_back(name.toUTF8());  // no file: nothing more happens
    });
    // The card is looked up when the panel asks for it, so a test can set card_ at any time before
    // showPanel().
    sharePanel::setEditorCard([this] { return card_; });
  }
  void TearDown() override {
    // The function captures the fixture and is held in a static, so it is removed before the
    // fixture goes.
    sharePanel::setEditorCard(nullptr);
    // The loop runs over a copy, since closing a popover may change the list it is taken from.
    for (NSPopover* popover : std::vector<NSPopover*>(NSPopover::dispatchList())) popover->closePopover(false);
    deleteDeferred();
  }

  // The panel as the toolbar's share segment shows it.
  sharePanel* showPanel(const char* pageName = "Right") {
    // Returns the open panel if there is one and otherwise builds a new one, which is when the
    // box's preference is read.
    sharePanel* panel = sharePanel::instance();
    panel->setAnimates(true);
    panel->setBehavior(NSPopover::transient);
    panel->setService(task_);
    panel->updateLabel(pageName);
    panel->showPopover(anchor_.control, NSPopover::maxYEdge);
    return panel;
  }

  testing_support::ScopedPreferences preferences_;
  framework::SystemLog::Capture log_;
  Anchor anchor_;
  std::shared_ptr<TQSharingDelegate> task_;
  std::vector<std::string> sent_;
  // The markers on the card are given this list to record into, so it is declared before card_ and
  // outlives it.
  std::vector<drawing_fixtures::drawRecord> drawn_;
  cardDocumentPtr card_;
};

TEST_F(SharePanelTest, TheControlsStandWhereTheDesignPutsThem) {
  sharePanel* panel = showPanel();
  EXPECT_EQ(panel->title(), "Sharing Panel");
  EXPECT_EQ(panel->width(), 365);
  EXPECT_EQ(panel->height(), 402);
  const struct {
    const char* name;
    framework::ui::RectControl* control;
    int32_t left, top, width, height;
  } rows[] = {
      {"cardPreview", panel->cardPreview(), 20, 20, 325, 241},
      {"frontAndInside", panel->frontAndInside(), 20, 273, 325, 20},
      {"shareFaceBook", panel->shareFaceBook(), 25, 302, 54, 54},
      {"shareTwitter", panel->shareTwitter(), 107, 297, 64, 64},
      {"shareMail", panel->shareMail(), 198, 297, 64, 64},
      {"shareMessages", panel->shareMessages(), 281, 297, 64, 64},
      {"tLabel 1", panel->tLabelAt(1), 20, 368, 64, 14},
      {"tLabel 2", panel->tLabelAt(2), 107, 368, 64, 14},
      {"tLabel 0", panel->tLabelAt(0), 198, 368, 64, 14},
      {"tLabel 3", panel->tLabelAt(3), 281, 368, 64, 14},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(row.control, nullptr);
    EXPECT_EQ(row.control->left(), row.left);
    EXPECT_EQ(row.control->top(), row.top);
    EXPECT_EQ(row.control->width(), row.width);
    EXPECT_EQ(row.control->height(), row.height);
  }
  // Listed by label index, which isn't the order on screen: label 0, "e-mail", stands in the third
  // column at 198, and label 1, "Facebook", in the first at 20.
  const char* const captions[] = {"e-mail", "Facebook", "Twitter", "Messages"};
  for (int32_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(captions[i]);
    EXPECT_EQ(panel->tLabelAt(i)->text(), captions[i]);
    EXPECT_EQ(panel->tLabelAt(i)->index(), i);
    EXPECT_EQ(panel->tLabelAt(i)->textAlign(), framework::ui::Label::AlignCenter);
    EXPECT_EQ(panel->tLabelAt(i)->textFont(), "SmallSystem");
  }
  // An index outside 0 to 3 gives null instead of another label.
  EXPECT_EQ(panel->tLabelAt(4), nullptr);
  EXPECT_EQ(panel->tLabelAt(-1), nullptr);
}

TEST_F(SharePanelTest, TheCaptionNamesTheInsidePageAsGiven) {
  // A new panel starts with the lower-case "right". updateLabel() then puts in the word exactly as
  // it is passed.
  EXPECT_EQ(sharePanel::instance()->frontAndInside()->caption(), "Include the inside right page");
  for (const char* page : {"Bottom", "Right"}) {
    SCOPED_TRACE(page);
    sharePanel::instance()->updateLabel(page);
    EXPECT_EQ(sharePanel::instance()->frontAndInside()->caption(), std::string("Include the inside ") + page + " page");
  }
}

TEST_F(SharePanelTest, AnEmptyInsidePageHidesTheBoxAndPreviewsTheFrontAlone) {
  for (bool stored : {false, true}) {
    SCOPED_TRACE(stored ? "stored true" : "stored false");
    Preferences::setBoolforKey(sharePanel::kFrontAndInsideKey, stored);
    card_ = markedCard(false, drawn_);
    sharePanel* panel = showPanel();
    EXPECT_TRUE(panel->frontAndInside()->isHidden());
    // The hidden box still carries the stored choice, but the preview ignores it while the inside
    // page is empty.
    EXPECT_EQ(panel->frontAndInside()->value(), stored);
    // The well is 241 high, so the picture is 482. A 400 × 600 page at that height is 482 × 400 /
    // 600 = 321.3 wide, read as 321.
    EXPECT_EQ(previewSize(panel), QSize(321, 482)) << "the front alone, 2 × the well's height";
    // The panel is closed and deleted in each round, so that the next one is built anew and reads
    // the other stored value.
    panel->closePopover(false);
    deleteDeferred();
  }
}

TEST_F(SharePanelTest, TickingTheBoxPutsTheInsideBesideTheFrontAndStoresItAtOnce) {
  card_ = markedCard(true, drawn_);
  sharePanel* panel = showPanel();
  EXPECT_FALSE(panel->frontAndInside()->isHidden());
  EXPECT_FALSE(panel->frontAndInside()->value());
  EXPECT_EQ(previewSize(panel), QSize(321, 482));

  panel->frontAndInside()->click();
  // Two pages side by side are 642.7 wide at the same height, read as 642.
  EXPECT_EQ(previewSize(panel), QSize(642, 482)) << "twice as wide";
  EXPECT_TRUE(Preferences::boolForKey(sharePanel::kFrontAndInsideKey));

  panel->frontAndInside()->click();
  EXPECT_EQ(previewSize(panel), QSize(321, 482));
  EXPECT_FALSE(Preferences::boolForKey(sharePanel::kFrontAndInsideKey));
}

TEST_F(SharePanelTest, WithoutACardThePreviewIsEmptyAndTheBoxHidden) {
  // The stored choice is true, so the hidden box and empty preview must come from the missing
  // card.
  Preferences::setBoolforKey(sharePanel::kFrontAndInsideKey, true);
  sharePanel* panel = showPanel();
  EXPECT_TRUE(panel->frontAndInside()->isHidden());
  EXPECT_EQ(previewSize(panel), QSize());
  // Up to here the function was there and returned no card; now the function itself is missing.
  // Both have to end in an empty preview.
  sharePanel::setEditorCard(nullptr);
  panel->updatePreview();
  EXPECT_EQ(previewSize(panel), QSize());
}

TEST_F(SharePanelTest, EachButtonSendsItsIdentifierAndClosesThePopover) {
  // The identifiers are expected for this system version and later, so the test stops here if the
  // check says otherwise.
  ASSERT_TRUE(tarnwell::isElCapitanOrNewer());
  card_ = markedCard(true, drawn_);
  const struct {
    const char* name;
    // A pointer to the accessor, not to a button, because each round has a new panel with new
    // buttons.
    PushButton* (sharePanel::*button)() const;
    const char* identifier;
  } rows[] = {
      {"e-mail", &sharePanel::shareMail, "com.apple.share.Mail.compose"},
      {"Facebook", &sharePanel::shareFaceBook, "com.apple.share.Facebook.post"},
      {"Twitter", &sharePanel::shareTwitter, "com.apple.share.Twitter.post"},
      {"Messages", &sharePanel::shareMessages, "com.apple.messages.ShareExtension"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    sent_.clear();
    sharePanel* panel = showPanel();
    // Becomes null once the panel is deleted. Closing merely schedules that, so the raw pointer
    // can still be used until deleteDeferred().
    QPointer<sharePanel> alive(panel);
    ASSERT_TRUE(panel->shown());
    PushButton* button = (panel->*row.button)();
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(button->isHidden());
    button->push();
    EXPECT_EQ(sent_, std::vector<std::string>{row.identifier});
    EXPECT_FALSE(panel->shown());
    EXPECT_TRUE(panel->closed());
    deleteDeferred();
    EXPECT_FALSE(alive);
  }
}

TEST_F(SharePanelTest, WithoutATaskAButtonRaisesAndThePopoverStays) {
  sharePanel* panel = showPanel();
  panel->setService(nullptr);
  EXPECT_THROW(panel->shareMail_Action(), framework::NilObjectException);
  {
    // The task's last reference ends with this block, after which the panel must report no service
    // at all.
    auto gone = std::make_shared<TQSharingDelegate>();
    panel->setService(gone);
  }
  EXPECT_EQ(panel->service(), nullptr) << "the panel never keeps the task alive";
  // Called directly, the action throws to its caller. Through push() the exception ends in the
  // handler for unhandled ones, where the probe picks it up.
  testing_support::UnhandledProbe probe;
  panel->shareFaceBook()->push();
  ASSERT_EQ(probe.classNames.size(), 1u);
  EXPECT_EQ(probe.classNames[0], "NilObjectException");
  // The exception comes before the popover would be closed, so the panel stays open for another
  // try.
  EXPECT_TRUE(panel->shown());
  EXPECT_FALSE(panel->closed());
  EXPECT_TRUE(sent_.empty());
}

TEST_F(SharePanelTest, APressOutsideClosesItAndTheNextShowingBuildsANewPanel) {
  card_ = markedCard(true, drawn_);
  sharePanel* first = showPanel();
  EXPECT_EQ(sharePanel::instance(), first) << "the same panel while it is open";
  EXPECT_FALSE(first->frontAndInside()->value());
  anchor_.pressOutside();
  EXPECT_FALSE(first->shown());
  EXPECT_TRUE(first->closed());

  // Set after the first panel was built, so the second can know it only by reading the preference
  // again.
  Preferences::setBoolforKey(sharePanel::kFrontAndInsideKey, true);
  sharePanel* second = showPanel("Bottom");
  // deleteDeferred() hasn't been called in between, so the first panel still occupies its address
  // and the comparison means something.
  EXPECT_NE(second, first);
  EXPECT_TRUE(second->shown());
  EXPECT_TRUE(second->frontAndInside()->value()) << "the preference is read again";
  EXPECT_EQ(second->frontAndInside()->caption(), "Include the inside Bottom page");
  EXPECT_EQ(previewSize(second), QSize(642, 482));
}

TEST_F(SharePanelTest, MissingPicturesLeaveTheButtonsBorderedAndUsable) {
  testing_support::ScopedAppFolders folders;  // a resources folder without the pictures
  card_ = markedCard(false, drawn_);
  sharePanel* panel = showPanel();
  // Mail is left out because its picture comes from the desktop's mail handler and not from the
  // resources folder.
  for (PushButton* button : {panel->shareFaceBook(), panel->shareTwitter(), panel->shareMessages()}) {
    SCOPED_TRACE(button == panel->shareFaceBook()  ? "Facebook"
                 : button == panel->shareTwitter() ? "Twitter"
                                                   : "Messages");
    EXPECT_FALSE(panel->hasPicture(button));
    EXPECT_TRUE(bordered(button));
  }
  panel->shareTwitter()->push();
  EXPECT_EQ(sent_, std::vector<std::string>{"com.apple.share.Twitter.post"});
}

TEST_F(SharePanelTest, PicturedButtonsLoseTheirBorder) {
  testing_support::ScopedAppFolders folders;
  std::filesystem::create_directories(folders.resources() + "/images");
  QImage logo(54, 54, QImage::Format_ARGB32);
  logo.fill(Qt::blue);
  ASSERT_TRUE(logo.save(QString::fromStdString(folders.resources() + "/images/fb-logo-large.png")));
  // The default mail handler and its icon, named in the data folder alone.
  testing_support::ScopedEnv configDirs("XDG_CONFIG_DIRS", (folders.data() + "/none").c_str());
  testing_support::ScopedEnv dataDirs("XDG_DATA_DIRS", (folders.data() + "/none").c_str());
  std::filesystem::create_directories(folders.data() + "/applications");
  ASSERT_TRUE(logo.save(QString::fromStdString(folders.data() + "/letters.png")));
  // The picture is found in steps: mimeapps.list names letters.desktop as the mailto handler, and
  // its Icon entry gives the full path of the image.
  testing_support::writeFile(folders.data() + "/applications/letters.desktop",
                             "[Desktop Entry]\nIcon=" + folders.data() + "/letters.png\n");
  testing_support::writeFile(folders.data() + "/applications/mimeapps.list",
                             "[Default Applications]\nx-scheme-handler/mailto=letters.desktop\n");

  sharePanel* panel = showPanel();
  for (PushButton* button : {panel->shareFaceBook(), panel->shareMail()}) {
    SCOPED_TRACE(button == panel->shareFaceBook() ? "Facebook" : "e-mail");
    EXPECT_TRUE(panel->hasPicture(button));
    EXPECT_FALSE(bordered(button));
    EXPECT_NE(dynamic_cast<native::NSButton*>(button->nativeView())->image(), nullptr);
  }
  // No picture was written for Twitter, which shows that each button is judged on its own.
  EXPECT_FALSE(panel->hasPicture(panel->shareTwitter()));
}

TEST_F(SharePanelTest, TheWellShowsTheFrontThenTheInsideInItsRightHalf) {
  card_ = markedCard(true, drawn_);
  sharePanel* panel = showPanel();
  const QImage front = panel->cardPreview()->grab().toImage();
  front.save(QDir::current().filePath("share-panel-front.png"));
  const int middle = front.height() / 2;
  EXPECT_PRED2(near, front.pixelColor(front.width() / 2, middle), kFrontMarker);
  // At the well's height of 241 the front is about 161 wide, or 80 to each side of the centre, so
  // 40 to the left still lies on the page.
  EXPECT_PRED2(near, front.pixelColor(front.width() / 2 - 40, middle), kFrontMarker);

  panel->frontAndInside()->click();
  const QImage both = panel->cardPreview()->grab().toImage();
  both.save(QDir::current().filePath("share-panel-front-and-inside.png"));
  // The double picture nearly fills the well, about 321 of 325, so a quarter of the width falls in
  // the middle of the front and three quarters in the middle of the inside page.
  EXPECT_PRED2(near, both.pixelColor(both.width() / 4, middle), kFrontMarker);
  EXPECT_PRED2(near, both.pixelColor(both.width() * 3 / 4, middle), kInsideMarker);
  panel->cardPreview()->parentWidget()->grab().save(QDir::current().filePath("share-panel.png"));
}

}  // namespace
