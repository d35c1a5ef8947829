// The effect palette as the effects button shows it: its grouped list, the
// source image and icon sizes, the selection it opens with, clicks handed
// to the button, and icons rendered only when painted and kept per photo.
#include "inspector/effectListWindow.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "images/imageManagement.h"
#include "images/photoEffectEngine.h"
#include "images/photoElement.h"
#include "platform/framework/ui/Window.h"
#include "platform/native/NSControls.h"
#include "platform/native/NSImage.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/GridFixtures.h"
#include "ui/iconButton.h"

namespace {

using Palette = effectListWindow::effectListWindow;

// The file that the palette looks for in the resources folder when the element has no photo.
constexpr const char* kSampleName = "Snapfit Style Sample Photo.jpg";

// The effects button as the inspector's photo panel uses it: it makes a
// palette for its element and counts what the palette hands it.
class effectsButton : public iconButton {
 public:
  using iconButton::iconButton;
  // Must be set before the button is clicked, because the palette made by the click takes it from
  // here.
  std::shared_ptr<pageLayout::photoElement> element;
  std::vector<int32_t> changes;  // the tag at each Changed
  // Turns null by itself when the palette is deleted, so the fixture can tell an open palette from
  // one that is gone.
  QPointer<Palette> palette;

 protected:
  void Changed() override { changes.push_back(tag.int32Value()); }
  iconWindow* gimmieWindowType() override {
    auto* made = new Palette();
    // The element has to be in place before makeList, which takes the source image from its photo.
    made->sPhotoElement = element;
    made->makeList();
    palette = made;
    return made;
  }
};

// The pixel size of a picture's first representation.
QSize pixelsOf(const Pixelbrae::PBPicturePtr& picture) {
  auto* image = picture ? dynamic_cast<native::NSImage*>(picture->NSImageRef()) : nullptr;
  // No picture, another kind of image or one without representations gives an invalid size, so the
  // caller's comparison fails instead of the test crashing.
  if (!image || image->representations().empty()) return {};
  return image->representations().front()->pixels().size();
}

class EffectPalette : public ::testing::Test {
 protected:
  void SetUp() override {
    // The image library is global, so it is emptied before and after each test.
    imageManagement::resetForTests();
    // Notes the effect and then renders it for real. The maker is static and this one refers to
    // the fixture, so TearDown has to take it away again.
    Palette::setPreviewMaker([this](const CoreGraphics::imagePtr& image, int32_t effect, bool flag) {
      rendered.push_back(effect);
      return photoEffectEngine::processPreview(image, effect, flag);
    });
    window.setGeometry(100, 500, 400, 200);  // room above the button for the popover
    // The window's central widget is the parent and deletes the button along with the window.
    button = new effectsButton(window.centralWidget());
    button->setLeft(20);
    button->setTop(20);
    button->setWidth(80);
    button->setHeight(80);
    window.show();
  }
  void TearDown() override {
    // The palette goes first, while the preview maker and the images it may still use are in
    // place.
    closePalette();
    Palette::setPreviewMaker(nullptr);
    imageManagement::resetForTests();
  }

  // A photo element holding a PNG photo of that size.
  std::shared_ptr<pageLayout::photoElement> photoOf(int width, int height, const std::string& name = "photo.png") {
    const std::string path = folder.file(name);
    EXPECT_TRUE(testing_support::saveImage(testing_support::cornerPattern(width, height, false), path, "pngsave"));
    auto ref = std::make_shared<imageManagement::imageRef>();
    // The name serves as file name and as UUID, so a test that needs two different photos has to
    // pass two names.
    ref->UUID = name;
    ref->location = "file";
    ref->file = framework::FolderItem::create(path);
    auto element = std::make_shared<pageLayout::photoElement>();
    element->setPhoto(ref);
    return element;
  }
  void writeSample(int width, int height) {
    // ASSERT_TRUE works here because the function returns void. A failure leaves this helper only;
    // the calling test goes on.
    ASSERT_TRUE(testing_support::saveImage(testing_support::cornerPattern(width, height, false),
                                           folders.resources() + "/" + kSampleName, "jpegsave"));
  }

  // Clicks the button and waits until the palette's visible icons painted.
  Palette* openPalette(const std::shared_ptr<pageLayout::photoElement>& element) {
    button->element = element;
    // The middle of the 80 x 80 button. The click makes the button ask for its window, which fills
    // in the palette pointer checked next.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    EXPECT_FALSE(button->palette.isNull());
    // A function with a return value cannot use ASSERT, so a failure returns null and the tests
    // assert on that.
    if (!button->palette) return nullptr;
    EXPECT_TRUE(button->palette->shown());
    QApplication::processEvents();
    // repaint() paints at once, where update() would only ask for it. The list of rendered effects
    // is therefore complete when this returns.
    button->palette->nIconView()->repaint();
    return button->palette;
  }
  void closePalette() {
    if (button->palette) button->palette->closePopover(false);
    // Widgets marked for later deletion wait for the event loop, which does not run here. Sending
    // these events by hand deletes them now and lets the guarded pointer turn null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The effect icons whose cells lie in the palette's visible area.
  static std::vector<int32_t> visibleEffects(Palette* palette) {
    const int top = palette->TQScrollView2015r1()->verticalScrollBar()->value();
    const int bottom = top + palette->TQScrollView2015r1()->viewport()->height();
    std::vector<int32_t> shown;
    iconList2015r2* grid = palette->nIconView();
    // Starts at 1 because "none" at 0 gets its picture when the list is made and is not rendered
    // on painting.
    for (int32_t i = 1; i < grid->count(); ++i) {
      // A cell that shows partly counts, since it is painted too. One that ends exactly at the top
      // edge or begins at the bottom edge does not.
      const framework::ui::RectPtr cell = grid->cellOf(i);
      if (!grid->isHeader(i) && cell && cell->Top < bottom && cell->Top + cell->Height > top)
        shown.push_back(grid->itemTag(i).int32Value());
    }
    return shown;
  }
  // Clicks the item, scrolled into view first.
  static void clickItem(Palette* palette, int32_t index, bool twice = false) {
    iconList2015r2* grid = palette->nIconView();
    grid->scrollToShowItem(index);
    // The scrolling has to take effect before the cell's place is read and the pointer is sent
    // there.
    QApplication::processEvents();
    const framework::ui::RectPtr cell = grid->cellOf(index);
    const QPoint centre(int(cell->Left + cell->Width / 2), int(cell->Top + cell->Height / 2));
    grid_fixtures::Pointer pointer(grid);
    if (twice)
      pointer.doubleClick(centre);
    else
      pointer.click(centre);
  }

  testing_support::ScopedAppFolders folders;  // an empty resources folder: no sample photo
  testing_support::TempDir folder;
  std::vector<int32_t> rendered;
  framework::ui::Window window;
  effectsButton* button = nullptr;
};

}  // namespace

TEST_F(EffectPalette, TheListGroupsTheEighteenEffectsUnderFiveHeaders) {
  struct Row {
    bool header;
    const char* caption;
    int32_t tag;
  };
  // Headers take an index as well, which the other tests rely on: "Sepia", effect 2, is item 17,
  // "Line Art", effect 7, is item 21 and "Points", effect 18, is item 22. The 0 beside a header
  // only fills the field; a header's tag is checked to be null.
  const std::vector<Row> expected = {
      {false, "none", 0},
      {true, "Color", 0},
      {false, "Bleached Color", 3},
      {false, "Boosted", 10},
      {false, "Cool Glow", 13},
      {false, "Summer Glow", 12},
      {false, "High Contrast", 6},
      {true, "Retro", 0},
      {false, "Vintage", 17},
      {false, "Soft Focus", 9},
      {false, "Cross Processed", 11},
      {false, "Glow", 16},
      {true, "Black & White", 0},
      {false, "Black & White", 1},
      {false, "Bleached B&W", 4},
      {false, "Contrast B&W", 8},
      {true, "Sepia", 0},
      {false, "Sepia", 2},
      {false, "Bleached Sepia", 5},
      {true, "Artisitc", 0},
      {false, "Retro Pop Art", 14},
      {false, "Line Art", 7},
      {false, "Points", 18},
  };
  // Made without a button or popover, so the test owns the palette and deletes it at the end.
  auto* palette = new Palette();
  palette->sPhotoElement = photoOf(40, 20);
  palette->makeList();
  iconList2015r2* grid = palette->nIconView();
  // Stops the test on a different count, because the loop uses the grid's index to read the
  // expected rows.
  ASSERT_EQ(grid->count(), int32_t(expected.size()));
  for (int32_t i = 0; i < grid->count(); ++i) {
    SCOPED_TRACE("item " + std::to_string(i));
    const Row& row = expected[size_t(i)];
    EXPECT_EQ(grid->isHeader(i), row.header);
    EXPECT_EQ(grid->itemCaption(i).toUTF8(), row.caption);
    if (row.header)
      EXPECT_TRUE(grid->itemTag(i).isNull());
    else
      EXPECT_EQ(grid->itemTag(i).int32Value(), row.tag);
    EXPECT_NE(grid->itemTag(i).int32Value(), 15) << "effect 15 is never offered";
    EXPECT_EQ(grid->itemIcon(i) != nullptr, i == 0) << "only \"none\" has its picture before painting";
  }
  EXPECT_EQ(grid->iconSize, 86);
  EXPECT_EQ(grid->buffer, 4);
  EXPECT_EQ(grid->left(), 0);
  EXPECT_EQ(grid->top(), 0);
  EXPECT_TRUE(rendered.empty()) << "nothing is rendered before the grid paints";
  delete palette;
}

TEST_F(EffectPalette, ItOpensOnTheElementsEffectScrolledIntoView) {
  struct Case {
    const char* name;
    int32_t effect;
    int32_t selected;
  };
  // The effect is turned into an item through its tag: 7 is found at item 21. No item carries 15,
  // so the selection falls back to "none" at 0.
  const Case cases[] = {
      {"no effect", 0, 0},
      {"Line Art, far down", 7, 21},
      {"15, which no icon has", 15, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto element = photoOf(40, 20);
    element->photoEffect = c.effect;
    Palette* palette = openPalette(element);
    ASSERT_TRUE(palette);
    EXPECT_EQ(palette->nIconView()->listIndex(), c.selected);
    const framework::ui::RectPtr cell = palette->nIconView()->cellOf(c.selected);
    const int top = palette->TQScrollView2015r1()->verticalScrollBar()->value();
    // The selected cell must lie in the visible area as a whole, not just touch it.
    EXPECT_GE(cell->Top, top);
    EXPECT_LE(cell->Top + cell->Height, top + palette->TQScrollView2015r1()->viewport()->height());
    EXPECT_EQ(palette->TQScrollView2015r1()->document(), palette->nIconView());
    closePalette();
  }
}

TEST_F(EffectPalette, IconsAreMadeFromACopyWhoseLongerSideIs172Pixels) {
  struct Case {
    const char* name;
    int width, height;
  };
  // 172 is twice the icon size of 86, enough for two pixels to a point. 688 x 344 is divided by 4
  // and 86 x 43 doubled, and both give 172 x 86.
  for (const Case& c : {Case{"688 x 344 reduced", 688, 344}, Case{"86 x 43 enlarged", 86, 43}}) {
    SCOPED_TRACE(c.name);
    auto* palette = new Palette();
    palette->sPhotoElement = photoOf(c.width, c.height, std::to_string(c.width) + ".png");
    palette->makeList();
    ASSERT_TRUE(palette->sourceImage);
    EXPECT_EQ(palette->sourceImage->Width(), 172);
    EXPECT_EQ(palette->sourceImage->Height(), 86);
    const Pixelbrae::PBPicturePtr none = palette->nIconView()->itemIcon(0);
    ASSERT_TRUE(none);
    // "none" shows the source itself at one pixel to a point, hence 172 wide. A rendered icon
    // holds the same 172 pixels as 86 points.
    EXPECT_FLOAT_EQ(none->width(), 172);
    EXPECT_FLOAT_EQ(none->height(), 86);
    // Item 17 is "Sepia". Calling the handler directly makes the icon without painting a cell.
    const Pixelbrae::PBPicturePtr sepia = palette->nIconView_createIcon(17);
    ASSERT_TRUE(sepia);
    EXPECT_FLOAT_EQ(sepia->width(), 86);
    EXPECT_FLOAT_EQ(sepia->height(), 43);
    EXPECT_EQ(pixelsOf(sepia), QSize(172, 86));
    delete palette;
  }
}

TEST_F(EffectPalette, AnEmptyHolderShowsTheSamplePhotoAtItsOwnSize) {
  // Has to be on disk before makeList looks for it. Unlike a photo of the element, the sample is
  // not scaled to 172: it stays 120 x 80, and so do the icons made from it.
  writeSample(120, 80);
  auto* palette = new Palette();
  palette->sPhotoElement = std::make_shared<pageLayout::photoElement>();
  palette->makeList();
  ASSERT_TRUE(palette->sourceImage);
  EXPECT_EQ(palette->sourceImage->Width(), 120);
  EXPECT_EQ(palette->sourceImage->Height(), 80);
  iconList2015r2* grid = palette->nIconView();
  EXPECT_FLOAT_EQ(grid->itemIcon(0)->width(), 120);
  for (int32_t i = 1; i < grid->count(); ++i) {
    if (grid->isHeader(i)) continue;
    SCOPED_TRACE(grid->itemCaption(i).toUTF8());
    const Pixelbrae::PBPicturePtr icon = palette->nIconView_createIcon(i);
    ASSERT_TRUE(icon);
    EXPECT_EQ(pixelsOf(icon), QSize(120, 80));
  }
  delete palette;
}

TEST_F(EffectPalette, WithoutAnyImageTheIconsStayEmptyAndAClickChangesNothing) {
  // The element has no photo and the resources folder has no sample, so the palette opens without
  // a source image.
  Palette* palette = openPalette(std::make_shared<pageLayout::photoElement>());
  ASSERT_TRUE(palette);
  EXPECT_FALSE(palette->sourceImage);
  EXPECT_FALSE(palette->nIconView()->itemIcon(0));
  EXPECT_FALSE(palette->nIconView_createIcon(17));
  // There is no icon to hand over, so the click must not reach the button: neither a change nor a
  // rendering is recorded.
  clickItem(palette, 17);
  EXPECT_TRUE(button->changes.empty());
  EXPECT_TRUE(rendered.empty());
}

TEST_F(EffectPalette, AClickOnAnIconHandsItToTheButtonAndTheDoubleClickAddsNothing) {
  Palette* palette = openPalette(photoOf(80, 40));
  ASSERT_TRUE(palette);
  clickItem(palette, 17);  // "Sepia"
  ASSERT_EQ(button->changes, std::vector<int32_t>{2});
  EXPECT_EQ(button->tag.int32Value(), 2);
  const Pixelbrae::PBPicturePtr sepia = palette->nIconView()->itemIcon(17);
  ASSERT_TRUE(sepia);
  auto* shown = dynamic_cast<native::NSButton*>(button->nativeView());
  ASSERT_TRUE(shown && shown->image());
  auto* icon = dynamic_cast<native::NSImage*>(sepia->NSImageRef());
  ASSERT_FALSE(shown->image()->representations().empty());
  // The representations are compared by address: the button may have an image object of its own,
  // but it must share the pixels instead of holding a copy.
  EXPECT_EQ(shown->image()->representations().front(), icon->representations().front())
      << "the button shows the icon's own pixels";
  EXPECT_TRUE(palette->shown()) << "the palette stays open";

  button->changes.clear();
  clickItem(palette, 16);  // the "Sepia" header
  EXPECT_TRUE(button->changes.empty());

  clickItem(palette, 21, true);  // "Line Art", double-clicked
  ASSERT_FALSE(button->changes.empty());
  // A double click contains two single clicks, and each may report the effect. Two changes at
  // most, both with tag 7, show that the double click itself adds none.
  for (int32_t tag : button->changes) EXPECT_EQ(tag, 7);
  EXPECT_LE(button->changes.size(), 2u) << "one Update per click, none from the double click itself";
}

TEST_F(EffectPalette, AnEffectPickedBeforeItsCellWasPaintedStillReachesTheButton) {
  Palette* palette = openPalette(photoOf(80, 40));
  ASSERT_TRUE(palette);
  iconList2015r2* grid = palette->nIconView();
  constexpr int32_t points = 22;  // the last icon, below the visible area
  ASSERT_FALSE(grid->itemIcon(points));
  // Forgets what opening the palette rendered, so the list then shows what the pick alone causes.
  rendered.clear();
  // The selection is set and its handler called by hand, because clickItem would scroll the cell
  // into view and paint it first. The handler then has to make the icon itself.
  grid->listIndex(points);
  palette->nIconView_changed();
  EXPECT_EQ(button->changes, std::vector<int32_t>{18});
  EXPECT_EQ(button->tag.int32Value(), 18);
  ASSERT_TRUE(grid->itemIcon(points)) << "the icon made for the pick is the cell's";
  EXPECT_EQ(rendered, std::vector<int32_t>{18});
  grid->scrollToShowItem(points);
  grid->repaint();
  // Counts this effect alone, since scrolling down paints other cells and renders theirs.
  EXPECT_EQ(std::count(rendered.begin(), rendered.end(), 18), 1) << "its cell paints the icon already made";
}

TEST_F(EffectPalette, OnlyPaintedIconsAreRenderedAndTheyAreKeptPerPhoto) {
  auto element = photoOf(80, 40);
  Palette* palette = openPalette(element);
  ASSERT_TRUE(palette);
  const std::vector<int32_t> shown = visibleEffects(palette);
  ASSERT_FALSE(shown.empty());
  // 17 effects have an icon to render, "none" aside. If all of them were visible, the test could
  // not tell rendering on paint from rendering up front.
  EXPECT_LT(shown.size(), 17u) << "the palette shows only some of its icons at first";
  EXPECT_EQ(rendered, shown) << "exactly the icons painted, in the grid's order";
  // The cache belongs to the element and not to the palette, so it is still there after the
  // palette has closed.
  EXPECT_EQ(element->effectIconCache->count(), int32_t(shown.size()));
  closePalette();

  struct Step {
    const char* name;
    std::function<void()> before;
    bool rendersAgain;
  };
  // The steps run in this order on the same element, each starting from the cache the one before
  // it left behind.
  const Step steps[] = {
      {"reopened for the same photo", [] {}, false},
      {"after the element got another photo", [&] { element->setPhoto(photoOf(60, 40, "other.png")->image); }, true},
      {"after the element dropped its cache", [&] { element->flushPreview(); }, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.before();
    rendered.clear();
    palette = openPalette(element);
    ASSERT_TRUE(palette);
    // The same photo is painted from the cache without a single rendering. After a new photo or a
    // flush, the visible icons are rendered again.
    EXPECT_EQ(rendered, step.rendersAgain ? visibleEffects(palette) : std::vector<int32_t>{});
    ASSERT_TRUE(element->effectIconCache);
    // The count equals the visible icons alone, so the icons of the former photo were dropped and
    // the new ones not added to them.
    EXPECT_EQ(element->effectIconCache->count(), int32_t(visibleEffects(palette).size()));
    closePalette();
  }
}
