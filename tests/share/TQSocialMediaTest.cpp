// The social popover: its layout by configuration, one showing at a time,
// the addresses its choices open, the store edition's App Store entry, the
// missing Like image, the images' tint by appearance and a look at it under
// a light and a dark palette.
#include "share/TQSocialMedia.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPalette>
#include <QPointer>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bridge/cocoa/Mervane2015HelpMenu.h"
#include "bridge/cocoa/PixelbraeDrawing.h"
#include "platform/framework/Resources.h"
#include "platform/framework/String.h"
#include "platform/framework/ui/Canvas.h"
#include "platform/framework/ui/MsgBox.h"
#include "platform/framework/ui/PopupMenu.h"
#include "platform/framework/ui/SegmentedControl.h"
#include "platform/framework/ui/Window.h"
#include "platform/native/AddressOpener.h"
#include "platform/native/NSImage.h"
#include "platform/native/NamedImages.h"
#include "tests/support/TestSupport.h"

namespace {

using framework::ui::SegmentedControl;
using TQSocialMedia::TQSocialMedia;
using Social = TQSocialMedia;

// The last test searches a screenshot for exact matches of these two colours, so they must differ
// from the colours of its palettes.
const QColor kLikeColour(220, 30, 30);
const QColor kFollowColour(30, 60, 220);

// Qt holds back deletions requested with deleteLater until control returns to a suitable event
// loop. Sending the events directly carries them out now, for every object that waits.
void deleteDeferred() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void saveSquare(const std::string& path, const QColor& colour) {
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(colour);
  // A failed assertion leaves this helper function only; the caller carries on, with the test
  // marked as failed.
  ASSERT_TRUE(image.save(QString::fromStdString(path)));
}

// A resources folder of the test's own: the real links and the popover's
// pictures as coloured squares ("FacebookLikeButton" only when asked).
struct PopoverResources {
  // Members are initialised in this order, so the real links are read before the test's own
  // folders take over. Swapping the two would look for the file in the new, still unfilled folder.
  std::string links = testing_support::readFile(framework::resourcesPath() + "/links.plist");
  testing_support::ScopedAppFolders folders;
  explicit PopoverResources(bool withLikeButton = true) {
    testing_support::writeFile(folders.resources() + "/links.plist", links);
    const std::string images = folders.resources() + "/images/";
    std::filesystem::create_directories(images);
    if (withLikeButton) saveSquare(images + "FacebookLikeButton.png", kLikeColour);
    saveSquare(images + "twitterTemplate16.png", kFollowColour);
    saveSquare(images + "PellorinLogo.png", Qt::darkGreen);
    saveSquare(images + "facebookTemplate16.png", Qt::darkBlue);
    // Named images are remembered once loaded. Forgetting them makes the popover load the squares
    // written above, or find the Like image missing.
    native::forgetNamedImagesForTesting();
  }
  // Later tests must not be handed the coloured squares from memory once this folder is gone.
  ~PopoverResources() { native::forgetNamedImagesForTesting(); }
};

// A window with a 90 × 32 control to show the popover from.
struct Anchor {
  framework::ui::Window window;
  // The raw pointer is not a leak: the parent set below owns the control and deletes it with the
  // window.
  framework::ui::Canvas* control = new framework::ui::Canvas;
  Anchor() {
    control->setParent(window.centralWidget());
    // The height of 32 is also the one given to nativeRect in the rectangle test.
    control->setGeometry(100, 300, 90, 32);
    window.setGeometry(0, 0, 500, 400);
    window.show();
  }
};

// The popover's settings are static and outlive a test, so they are reset on both sides. The
// resources are built first and destroyed last, which keeps the images in place while the anchor
// exists.
class SocialMediaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Social::reviewLinks().clear();
    Social::setProductURL("https://go.example.invalid/merrowick");
    Social::setMessage("Made my cards with Merrowick");
    Social::setAppStoreMode(false);
    // The action captures the fixture, so TearDown has to drop it before the fixture is destroyed.
    Social::setSubscriptionAction([this] { ++subscribed_; });
    Social::setAppearanceReader(nullptr);
  }
  void TearDown() override {
    // Popovers go first, while the control they were shown from and the settings they use still
    // exist.
    closeAll();
    Social::reviewLinks().clear();
    Social::setSubscriptionAction(nullptr);
    Social::setAppearanceReader(nullptr);
  }
  static void closeAll() {
    // The loop runs over a copy, so a popover that leaves the list on closing cannot disturb it.
    // The deletions that follow make the next instance() call start with a new popover.
    for (NSPopover* popover : std::vector<NSPopover*>(NSPopover::dispatchList())) popover->closePopover(false);
    deleteDeferred();
  }
  Social* show() {
    // While a popover is showing, instance() returns that same one, so a test that wants a new
    // layout has to close the old one first.
    Social* popover = Social::instance();
    popover->ShowFromControl(anchor_.control, nullptr);
    return popover;
  }
  static void click(SegmentedControl* control, int32_t segment) {
    // A real mouse event at the segment's centre takes the whole path a user's click takes,
    // including the control's own search for the segment that was hit.
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->segmentRect(segment).center());
  }
  // Row 0 is the menu's title and is there even without links, so the review sites start at row 1.
  static std::vector<std::string> rows(Social* popover) {
    std::vector<std::string> texts;
    for (int32_t row = 0; row < popover->reviewMenu()->listCount(); ++row)
      texts.push_back(popover->reviewMenu()->list(row));
    return texts;
  }

  PopoverResources resources_;
  framework::ui::MsgBoxRecorder boxes_;
  native::AddressOpenRecorder opened_;
  Anchor anchor_;
  int subscribed_ = 0;
};

// Expected addresses are looked up by key in the links file, so the tests keep passing when an
// address there changes.
std::string link(const char* key) { return Mervane2015::linkAddress(key).toUTF8(); }

}  // namespace

TEST_F(SocialMediaTest, TheLayoutFollowsTheSubscriptionActionAndTheReviewLinks) {
  struct Case {
    const char* name;
    bool action;
    bool links;
    int32_t height;
    // The bare popover is 118 high, and the subscribe button and the review menu add 29 each: 118
    // + 29 + 29 = 176. The menu's top lies 40 less than the height in each case, as in 176 - 40 =
    // 136, and is checked even when the menu is hidden.
    int32_t menuTop;
    bool menuShown;
  } cases[] = {
      {"action and one link", true, true, 176, 136, true},
      {"no action, one link", false, true, 147, 107, true},
      {"action, no link", true, false, 147, 107, false},
      {"neither", false, false, 118, 78, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is static and AddReviewLink adds to it, so the link of an earlier case would
    // otherwise remain.
    Social::reviewLinks().clear();
    if (c.links) Social::AddReviewLink("Softfold", nullptr, "https://downloads.example.invalid/review");
    Social::setSubscriptionAction(c.action ? Social::showSubscribeDelegate([] {}) : nullptr);
    Social* popover = show();
    ASSERT_TRUE(popover->shown());
    EXPECT_EQ(popover->contentSize()->Height, c.height);
    EXPECT_EQ(popover->contentSize()->Width, 190);
    EXPECT_EQ(popover->reviewMenu()->top(), c.menuTop);
    EXPECT_EQ(!popover->reviewMenu()->isHidden(), c.menuShown);
    EXPECT_EQ(!popover->subscribeButton()->isHidden(), c.action);
    EXPECT_EQ(rows(popover), c.links ? std::vector<std::string>({"🌟Rate & Review", "Softfold"})
                                     : std::vector<std::string>({"🌟Rate & Review"}));
    EXPECT_EQ(popover->parentWindow(), &anchor_.window);
    EXPECT_TRUE(popover->animates());
    EXPECT_EQ(popover->behavior(), NSPopover::transient);
    // Without closing, the next case would get this popover back with its old layout.
    closeAll();
  }
}

TEST_F(SocialMediaTest, AShownPopoverIgnoresAnotherShowingAndANewOneStartsFromTheDesign) {
  Social::AddReviewLink("Softfold", nullptr, "https://downloads.example.invalid/review");
  Social* first = show();
  // A QPointer becomes null when its object is destroyed, which lets the test see the deletion
  // without touching freed memory.
  QPointer<Social> firstAlive(first);
  // Both settings change while the popover is on screen. It keeps its two rows, its button and its
  // height of 176, because settings are taken up when a new popover is first shown.
  Social::AddReviewLink("Later", nullptr, "https://later.example.invalid/");
  Social::setSubscriptionAction(nullptr);
  EXPECT_EQ(Social::instance(), first);
  first->ShowFromControl(anchor_.control, nullptr);
  EXPECT_EQ(rows(first).size(), 2u);
  EXPECT_FALSE(first->subscribeButton()->isHidden());
  EXPECT_EQ(first->contentSize()->Height, 176);

  closeAll();
  EXPECT_TRUE(firstAlive.isNull()) << "a closed popover deletes itself";
  Social* second = show();
  EXPECT_EQ(rows(second), (std::vector<std::string>{"🌟Rate & Review", "Softfold", "Later"}));
  // The new popover has a menu but no subscribe button: 118 + 29 = 147.
  EXPECT_EQ(second->contentSize()->Height, 147);
}

TEST_F(SocialMediaTest, ARectangleGoesToTheControlsYUpView) {
  struct Case {
    const char* name;
    framework::ui::Rect rect;
    // The top is measured from the other edge: control height minus top minus rectangle height.
    // The inner band gives 32 - 4 - 10 = 18, and a rectangle of full height stays at 0.
    int32_t top;
  } cases[] = {
      {"whole height", {59, 0, 29, 32}, 0},
      {"inner band", {59, 4, 29, 10}, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const framework::ui::Rect flipped = Social::nativeRect(c.rect, 32);
    EXPECT_EQ(flipped, framework::ui::Rect(c.rect.Left, c.top, c.rect.Width, c.rect.Height));
  }
  Social* popover = Social::instance();
  // The other tests pass null in place of a rectangle; here the popover is shown from just a part
  // of the control.
  popover->ShowFromControl(anchor_.control, std::make_shared<framework::ui::Rect>(59, 0, 29, 32));
  EXPECT_TRUE(popover->shown());
}

TEST_F(SocialMediaTest, EachChoiceOpensItsAddress) {
  Social::AddReviewLink("Softfold", nullptr, "https://downloads.example.invalid/review");
  const std::string shareHost = "https://" + link("FacebookShareHost");
  const std::string postHost = "https://" + link("TwitterPostHost");
  struct Case {
    const char* name;
    const char* productURL;
    std::function<void(Social*)> choose;
    // The product address is percent-encoded whole, so its own ? and & become %3F and %26 and
    // cannot split the query. Without a product the share address ends in an empty u=, and the
    // post holds just the message, with no trailing space.
    std::string address;
  } cases[] = {
      {"Like", "https://go.example.invalid/m", [](Social* p) { click(p->facebookControl(), 0); }, link("SocialPage")},
      {"Share", "https://go.example.invalid/m?a=1&b=2", [](Social* p) { click(p->facebookControl(), 1); },
       shareHost + "/sharer.php?u=https%3A%2F%2Fgo.example.invalid%2Fm%3Fa%3D1%26b%3D2"},
      {"Share without product", "", [](Social* p) { click(p->facebookControl(), 1); }, shareHost + "/sharer.php?u="},
      {"Follow", "", [](Social* p) { click(p->twitterControl(), 0); }, link("TwitterPage")},
      {"Tweet", "https://go.example.invalid/m", [](Social* p) { click(p->twitterControl(), 1); },
       postHost + "/home?status=Made%20my%20cards%20with%20Merrowick%20https%3A%2F%2Fgo.example.invalid%2Fm"},
      {"Tweet without product", "", [](Social* p) { click(p->twitterControl(), 1); },
       postHost + "/home?status=Made%20my%20cards%20with%20Merrowick"},
      {"more apps", "", [](Social* p) { click(p->moreAppsButton(), 0); }, link("WebSite")},
      {"review row", "", [](Social* p) { p->reviewMenu()->setListIndex(1); },
       "https://downloads.example.invalid/review"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Social::setProductURL(c.productURL);
    Social* popover = show();
    const size_t before = opened_.addresses().size();
    c.choose(popover);
    // Exactly one new address per choice, so a click that opened two or none fails here.
    ASSERT_EQ(opened_.addresses().size(), before + 1);
    EXPECT_EQ(opened_.addresses().back(), c.address);
    closeAll();
  }
  // None of the choices above may run the subscription action; its own button runs it once.
  EXPECT_EQ(subscribed_, 0);
  click(show()->subscribeButton(), 0);
  EXPECT_EQ(subscribed_, 1);
}

TEST_F(SocialMediaTest, TheHelpTagsNameTheApplicationTheAccountAndTheSite) {
  Social* popover = show();
  EXPECT_EQ(popover->facebookControl()->item(0)->helpTag(), "Like Pellorin on Facebook");
  EXPECT_EQ(popover->twitterControl()->item(0)->helpTag(), "Follow @" + link("TwitterAccount") + " on Twitter");
  EXPECT_EQ(popover->moreAppsButton()->item(0)->helpTag(), "Visit www.example.invalid");
  EXPECT_EQ(popover->subscribeButton()->item(0)->helpTag(), "Subscribe to the Pellorin mailing list.");
  // The two segments are of unequal width, 85 and 65, which together take 150 of the popover's
  // 190.
  EXPECT_EQ(popover->twitterControl()->item(0)->width(), 85);
  EXPECT_EQ(popover->twitterControl()->item(1)->width(), 65);
  // No box appeared, so the popover found the images it needs.
  EXPECT_TRUE(boxes_.texts().empty());
}

TEST(SocialMediaResources, AMissingLikeImageIsToldAndThePopoverStillWorks) {
  // The fixture always writes the Like image, so this test stands outside it and does its own
  // setup and cleanup.
  PopoverResources resources(false);
  framework::ui::MsgBoxRecorder boxes;
  native::AddressOpenRecorder opened;
  Anchor anchor;
  Social* popover = Social::instance();
  // The message is already there before the popover is shown, so the images are fetched when it is
  // created.
  EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Missing the graphic \"FacebookLikeButton\""});
  popover->ShowFromControl(anchor.control, nullptr);
  EXPECT_EQ(Pixelbrae::segmentIcon(popover->facebookControl(), 0), nullptr);
  EXPECT_NE(Pixelbrae::segmentIcon(popover->twitterControl(), 0), nullptr);
  // The segment has no icon but still takes the click and opens its page.
  QTest::mouseClick(popover->facebookControl(), Qt::LeftButton, Qt::NoModifier,
                    popover->facebookControl()->segmentRect(0).center());
  EXPECT_EQ(opened.addresses(), std::vector<std::string>{link("SocialPage")});
  // The popover is closed and deleted by hand while its anchor still exists, as no TearDown does
  // it here.
  popover->closePopover(false);
  deleteDeferred();
}

TEST_F(SocialMediaTest, TheStoreEditionHasOneAppStoreEntryFirst) {
  Social::setAppStoreMode(true);
  Social::AddReviewLink("Softfold", nullptr, "https://downloads.example.invalid/review");
  // Repeated showings prove that the store entry is put in once. If each showing added another,
  // the list would have three entries on the second pass.
  for (int showing = 1; showing <= 3; ++showing) {
    SCOPED_TRACE("showing " + std::to_string(showing));
    Social* popover = show();
    ASSERT_EQ(Social::reviewLinks().size(), 2u);
    EXPECT_EQ(Social::reviewLinks().front().siteName.toUTF8(), "App Store");
    EXPECT_EQ(rows(popover), (std::vector<std::string>{"🌟Rate & Review", "App Store", "Softfold"}));
    // A row's tag holds the address it opens; for the store entry that is the product address.
    EXPECT_EQ(popover->reviewMenu()->rowTag(1).utf8(), Social::productURL().toUTF8());
    EXPECT_EQ(popover->moreAppsButton()->item(0)->helpTag(), "See other Pellorin apps on the App Store");
    closeAll();
  }
  click(show()->moreAppsButton(), 0);
  EXPECT_EQ(opened_.addresses(), std::vector<std::string>{link("AppStorePage")});

  closeAll();
  Social::reviewLinks().clear();
  // An entry the program added itself, even in other letter case, counts as the store entry. It
  // keeps its spelling and no second one is put before it.
  Social::AddReviewLink("app store", nullptr, "https://store.example.invalid/");
  EXPECT_EQ(rows(show()), (std::vector<std::string>{"🌟Rate & Review", "app store"}));
  EXPECT_EQ(Social::reviewLinks().size(), 1u);
}

TEST_F(SocialMediaTest, OnlyTheAquaAppearanceKeepsTheImagesInColour) {
  struct Case {
    const char* appearance;
    // Template images are drawn in the palette's text colour and lose their own. Any name but
    // Aqua, even an empty one, makes them templates, and the case of the letters does not matter.
    bool templates;
  } cases[] = {
      {"NSAppearanceNameAqua", false},
      {"nsappearancenameaqua", false},
      {"NSAppearanceNameVibrantDark", true},
      {"", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("appearance \"") + c.appearance + "\"");
    // The reader refers to the current case, so it is set anew on each pass, before the popover is
    // created.
    Social::setAppearanceReader([&c](framework::ui::Window*) { return framework::String(c.appearance); });
    Social* popover = show();
    for (SegmentedControl* control : {popover->facebookControl(), popover->twitterControl()}) {
      auto* image = dynamic_cast<native::NSImage*>(Pixelbrae::segmentIcon(control, 0)->NSImageRef());
      ASSERT_NE(image, nullptr);
      EXPECT_EQ(image->isTemplate(), c.templates);
    }
    // Both sides are compared as booleans: the popover turns dark exactly when the reader names
    // the dark appearance. An empty name gives template images but no dark popover.
    EXPECT_EQ(popover->Appearance() == framework::String("NSAppearanceNameVibrantDark"),
              std::string(c.appearance) == "NSAppearanceNameVibrantDark");
    closeAll();
  }
}

TEST_F(SocialMediaTest, TemplateIconsTakeThePalettesTextColour) {
  // The palette belongs to the whole application, so it is kept here and put back at the end for
  // the tests that follow.
  const QPalette original = QApplication::palette();
  QPalette dark = original;
  dark.setColor(QPalette::Window, QColor(40, 40, 40));
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  dark.setColor(QPalette::Button, QColor(55, 55, 55));
  dark.setColor(QPalette::WindowText, QColor(235, 235, 235));
  dark.setColor(QPalette::ButtonText, QColor(235, 235, 235));
  dark.setColor(QPalette::Text, QColor(235, 235, 235));
  struct Case {
    const char* name;
    QPalette palette;
  } cases[] = {{"light", original}, {"dark", dark}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QApplication::setPalette(c.palette);
    Social::AddReviewLink("Softfold", nullptr, "https://downloads.example.invalid/review");
    Social* popover = show();
    // The parent of one control is captured, so the picture takes in the other controls beside it
    // too.
    const QImage shot = popover->facebookControl()->parentWidget()->grab().toImage();
    // The picture is left in the current folder for a person to look at; the test itself does not
    // depend on the saved file.
    shot.save(QDir::current().filePath(QString("social-popover-%1.png").arg(c.name)));
    const QColor text = c.palette.color(QPalette::WindowText);
    bool tinted = false;
    bool ownColour = false;
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x) {
        const QColor pixel = shot.pixelColor(x, y);
        // The comparison is exact, so one pixel in either square's colour is enough to show that
        // an icon was not tinted.
        ownColour |= pixel == kLikeColour || pixel == kFollowColour;
        tinted |= pixel == text;
      }
    }
    EXPECT_TRUE(tinted);
    EXPECT_FALSE(ownColour);
    closeAll();
    // The link is added on each pass, so without clearing the dark popover would list it twice.
    Social::reviewLinks().clear();
  }
  QApplication::setPalette(original);
}
