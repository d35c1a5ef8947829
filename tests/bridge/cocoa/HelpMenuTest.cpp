// The Help menu items: captions, names, tags and images, the shared
// handler opening each item's address (recorded), and the image helpers.
#include "bridge/cocoa/Mervane2015HelpMenu.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <memory>

#include "bridge/cocoa/Mervane2015Identity.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Resources.h"
#include "platform/native/AddressOpener.h"
#include "platform/native/NSControls.h"
#include "platform/native/NSImage.h"
#include "platform/native/NamedImages.h"
#include "platform/native/ServiceClasses.h"
#include "platform/runtime/Registry.h"
#include "tests/support/TestSupport.h"

namespace {

using Item = std::unique_ptr<framework::ui::MenuItem>;

// Works only for an item whose handle is an NSMenuItem: for another handle the cast gives null,
// and the result is used without a check. The image itself may be null.
native::NSImage* imageOf(const framework::ui::MenuItem& item) {
  return dynamic_cast<native::NSMenuItem*>(item.handle())->image();
}

// The reference from alloc passes to the caller, so each caller wraps the result in an Owned. The
// size travels as a structure of two singles, as initWithSize: takes it.
native::Object* imageOfSize(float width, float height) {
  return native::guardedSend(native::guardedSendToClass("NSImage", "alloc"), "initWithSize:",
                             {native::Structure::of(native::kNSSizeType, native::NSSize32{width, height})})
      .object();
}

// A resources folder holding only the named 16-point images. Named images
// are shared for the process, so they are forgotten on the way in and out:
// neither earlier look-ups nor this folder's images leak across cases.
struct ResourcesWith {
  // Must stay declared before env: members are initialised in declaration order, and env reads
  // this folder's path. Destruction runs in reverse, so the variable is restored before the folder
  // goes.
  testing_support::TempDir folder;
  testing_support::ScopedEnv env{"MERROWICK_RESOURCES", folder.path().c_str()};
  explicit ResourcesWith(std::initializer_list<const char*> images) {
    native::forgetNamedImagesForTesting();
    // QImage::save doesn't create missing folders, so without this step no image would be written
    // and the look-ups would find nothing.
    QDir().mkpath(QString::fromStdString(folder.file("images")));
    for (const char* name : images) {
      QImage glyph(16, 16, QImage::Format_ARGB32);
      glyph.fill(Qt::black);
      glyph.save(QString::fromStdString(folder.file(std::string("images/") + name + ".png")));
    }
  }
  ~ResourcesWith() { native::forgetNamedImagesForTesting(); }
  ResourcesWith(const ResourcesWith&) = delete;
  ResourcesWith& operator=(const ResourcesWith&) = delete;
};

TEST(HelpMenuTest, TheHelpCaptionHoldsTheApplicationsName) {
  Item item(Mervane2015::menuItemApplicationHelp(""));
  EXPECT_EQ(item->text(), Mervane2015::localizedAppName().toUTF8() + " Help");
  EXPECT_EQ(item->name(), "HelpApplicationHelp");
  EXPECT_TRUE(item->tag().isNull()) << "an empty address gives no tag";
}

TEST(HelpMenuTest, EachItemOpensItsAddressAndReportsItHandled) {
  native::registerServiceClasses();
  const struct {
    const char* name;
    // A factory rather than a finished item, so that each item is built inside its own pass of the
    // loop, after the recorder. The raw pointer it returns is owned by the Item that receives it.
    std::function<framework::ui::MenuItem*()> make;
    std::string opened;
  } cases[] = {
      {"help without an address: the help pages", [] { return Mervane2015::menuItemApplicationHelp(""); },
       "file://" + framework::resourcesPath() + "/help/index.html"},
      {"help with an address", [] { return Mervane2015::menuItemApplicationHelp("https://help.example.invalid/"); },
       "https://help.example.invalid/"},
      {"web site", [] { return Mervane2015::menuItemMoreApps(false); }, "https://www.example.invalid/"},
      {"App Store", [] { return Mervane2015::menuItemMoreApps(true); },
       "macappstores://apps.example.invalid/developer/pellorin?mt=12"},
      {"social page", [] { return Mervane2015::menuItemLikeUsOnFacebook(); },
       "https://social.example.invalid/pellorin"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new recorder for each case starts with an empty list, so the direct call accounts for the
    // first address and the trigger for the second.
    native::AddressOpenRecorder opened;
    Item item(c.make());
    EXPECT_TRUE(Mervane2015::handleAppKitMenuItem(*item));
    EXPECT_EQ(opened.addresses(), std::vector<std::string>{c.opened});
    item->trigger();  // the item's action is the same handler
    EXPECT_EQ(opened.addresses().size(), 2u);
  }
}

// The handler answers true even for a name it has no address for, so a true result doesn't mean
// that something was opened.
TEST(HelpMenuTest, AnUnknownNameIsHandledAndOpensNothing) {
  native::AddressOpenRecorder opened;
  framework::ui::MenuItem item("Other");
  item.setName("HelpSomethingElse");
  EXPECT_TRUE(Mervane2015::handleAppKitMenuItem(item));
  EXPECT_TRUE(opened.addresses().empty());
}

TEST(HelpMenuTest, TheSocialItemFallsBackToTheSecondImageOrNone) {
  {
    SCOPED_TRACE("neither image");
    // With an empty folder neither image can be found. The item must still be made, without an
    // image, and its handler must still work.
    ResourcesWith resources({});
    native::AddressOpenRecorder opened;
    Item item(Mervane2015::menuItemLikeUsOnFacebook());
    EXPECT_EQ(imageOf(*item), nullptr);
    EXPECT_TRUE(Mervane2015::handleAppKitMenuItem(*item));
  }
  {
    SCOPED_TRACE("only the fallback image");
    // Only the second choice is present here; facebookTemplate16, which the item prefers, is left
    // out.
    ResourcesWith resources({"FacebookLikeIcon"});
    Item item(Mervane2015::menuItemLikeUsOnFacebook());
    native::NSImage* image = imageOf(*item);
    ASSERT_NE(image, nullptr);
    // Compares addresses, not pictures: a named image is shared, so looking the name up again must
    // give the very object the item holds.
    EXPECT_EQ(image, Mervane2015::NSImageFromName("FacebookLikeIcon"));
    EXPECT_TRUE(image->isTemplate());
  }
}

// Keeping the aspect uses the smaller of the two scale factors: 512 by 256 in a box of 16 gives
// min(16/512, 16/256) = 1/32, hence 16 by 8. Without it, both sides simply take the box's size. A
// zero side has no usable proportion, so that image keeps 0 by 256.
TEST(HelpMenuTest, SizingKeepsTheProportionsInsideTheBox) {
  const struct {
    const char* name;
    float width, height;
    bool keepAspect;
    float expectedWidth, expectedHeight;
  } cases[] = {
      {"wide", 512, 256, true, 16, 8},
      {"tall", 256, 512, true, 8, 16},
      {"without keeping the aspect", 512, 256, false, 16, 16},
      {"a zero side keeps its size", 0, 256, true, 0, 256},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Takes over the reference from imageOfSize and releases it at the end of each pass.
    native::Owned<native::Object> image(imageOfSize(c.width, c.height));
    Mervane2015::NSImageSetSize(image.get(), 16, 16, c.keepAspect);
    const native::NSSize32 size = dynamic_cast<native::NSImage*>(image.get())->size();
    EXPECT_FLOAT_EQ(size.width, c.expectedWidth);
    EXPECT_FLOAT_EQ(size.height, c.expectedHeight);
  }
}

// Covers both kinds of target, a framework menu item and a native object. A null image or a native
// object without image messages is ignored quietly, while a null menu item raises.
TEST(HelpMenuTest, SetImageReachesOnlyTargetsThatTakeAnImage) {
  native::Owned<native::Object> image(imageOfSize(16, 16));
  framework::ui::MenuItem item("Item");
  Mervane2015::setImage(&item, image.get());
  EXPECT_EQ(imageOf(item), image.get());
  Mervane2015::setImage(&item, nullptr);
  EXPECT_EQ(imageOf(item), image.get()) << "a nil image changes nothing";
  native::Owned<native::Object> plain(
      native::guardedSend(native::guardedSendToClass("NSObject", "alloc"), "init").object());
  Mervane2015::setImage(plain.get(), image.get());  // answers neither: left alone
  // The cast selects the menu item overload; a bare nullptr would fit the native object overload
  // just as well.
  EXPECT_THROW(Mervane2015::setImage(static_cast<framework::ui::MenuItem*>(nullptr), image.get()),
               framework::NilObjectException);
}

// No temporary folder is set up here, so the look-ups use the resources the test run itself is
// given. The social item must take its first choice, facebookTemplate16, not the fallback. The
// null checks come first because the images are dereferenced afterwards.
TEST(HelpMenuTest, TheShippedImagesAreTemplates) {
  Item website(Mervane2015::menuItemMoreApps(false));
  Item social(Mervane2015::menuItemLikeUsOnFacebook());
  ASSERT_NE(imageOf(*website), nullptr);
  ASSERT_NE(imageOf(*social), nullptr);
  EXPECT_TRUE(imageOf(*website)->isTemplate());
  EXPECT_EQ(imageOf(*social), Mervane2015::NSImageFromName("facebookTemplate16"));
}

}  // namespace
