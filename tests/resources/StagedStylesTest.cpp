// The style library in the staged tree: its counts by theme, the index's
// keys, every style's card drawn through the card document with library
// images, staged faces and its greeting, and its preview.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <map>
#include <set>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CFDictionary.h"
#include "bridge/cf/CFNumber.h"
#include "bridge/cf/CFString.h"
#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/CoreFoundationFiles.h"
#include "elements/textCoreElement.h"
#include "elements/textElement.h"
#include "graphics/CoreText.h"
#include "graphics/path.h"
#include "images/graphicElement.h"
#include "images/photoElement.h"
#include "library/messagesGenerator.h"
#include "model/cardDocument.h"
#include "model/page.h"
#include "tests/resources/StagedTreeFixtures.h"

using namespace staged_fixtures;

namespace {

// Each caller gets a card of its own, so what a test does with one cannot show up on the next.
// CreateNew comes before the style data, because the data is applied to a card that already has
// its pages.
pageLayout::cardDocumentPtr cardOf(const stylesManagement::stylePtr& s) {
  auto card = std::make_shared<pageLayout::cardDocument>();
  card->CreateNew();
  card->styleData(s->styleData);
  return card;
}

// The mean difference of two pictures of one size, 0 to 255.
double meanDifference(const QImage& a, const QImage& b) {
  // The sum takes red, green and blue and leaves alpha out.
  double total = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      // Both pictures are read at the coordinates of the first, so the caller has to make sure the
      // sizes agree before calling.
      const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
      total += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue());
    }
  // Three channels per pixel go into the sum, hence the 3.0, which also keeps the division in
  // floating point. Two pixels of which one differs by 30 in red alone give 30 / 6 = 5.
  return total / (3.0 * a.width() * a.height());
}

// Whether the text box shows all its words: the element's own styled text
// laid out in its box, within the margins it draws with, takes every
// character.
bool showsAllItsText(pageLayout::textElement& text) {
  const auto string = CoreText::AttributedStringCreateMutable(text.Text());
  string->setAlignmentAndLineHeight(text.coreTextAlignment, text.lineHeight());
  string->setFontAndSize(text.Font(), text.Size());
  const auto box = CoreGraphics::createPath();
  // The margin is 5 on the left and 5 on the right, so an element 200 wide lays its words out in
  // 190. The height is used in full.
  box->addRect(CoreGraphics::makeRect(5, 0, text.Width() - 10, text.Height()));
  // By the Core Text convention a range of length 0 means to take text from the start until the
  // box is full or the string ends.
  const auto layout =
      CoreText::FramesetterCreateWithAttributedString(string)->createFrame(CoreFoundation::CFRange{0, 0}, box, nullptr);
  // The frame starts at the first character, so its visible length reaches the string's length
  // only when the last one fitted: 32 of 40 characters gives false. An empty text passes, 0
  // against 0.
  return layout->visibleStringRange().length >= string->len();
}

}  // namespace

TEST_F(stagedTreeTest, EveryTextBoxOfEveryStyleShowsAllItsWords) {
  for (const auto& s : stylesManagement::item) {
    SCOPED_TRACE(s->name.toUTF8());
    const pageLayout::cardDocumentPtr card = cardOf(s);
    for (size_t p = 0; p < 3; ++p)
      for (const auto& e : card->pages[p]->item)
        if (auto text = std::dynamic_pointer_cast<pageLayout::textElement>(e)) {
          SCOPED_TRACE("page " + std::to_string(p) + ": " + text->Text().toUTF8());
          EXPECT_TRUE(showsAllItsText(*text));
        }
  }
}

TEST_F(stagedTreeTest, TheStylesCoverTheOccasionsWithBlankMessageStylesAndEveryStyleInATheme) {
  EXPECT_GE(stylesManagement::item.size(), 24u);
  // A style may be filed under several themes; the set keeps its identifier once, and the loop
  // below asks only whether it is there at all.
  std::set<int32_t> filed;
  for (const auto& theme : stylesManagement::theme)
    for (const auto& s : theme->item) filed.insert(s->objectID);
  std::set<std::string> names;
  for (const auto& s : stylesManagement::item) {
    SCOPED_TRACE(s->name.toUTF8());
    EXPECT_EQ(s->database, stylesManagement::applicationLibrary);
    EXPECT_TRUE(filed.count(s->objectID));
    // The second member of insert's result is false when the name was already in the set, so the
    // failure is reported at the later of two styles sharing a name.
    EXPECT_TRUE(names.insert(s->name.toUTF8()).second) << "names are distinct";
    EXPECT_FALSE(s->creatorCaption.empty());
    EXPECT_GE(s->sortRating, 0);
    EXPECT_LE(s->sortRating, 5);
    EXPECT_GT(s->objectID, 0);
  }
  // Each of the nine listed themes has to exist, but only eight need two styles or more, so a
  // single theme may hold one or none.
  int covered = 0;
  for (const auto& required : requiredStyleThemes()) {
    SCOPED_TRACE(required.title);
    const auto theme = stylesManagement::getThemeByID(required.id);
    ASSERT_TRUE(theme);
    if (theme->Count() >= 2) ++covered;
  }
  EXPECT_GE(covered, 8);
  EXPECT_GE(stylesManagement::getThemeByID(kBlankMessageID)->Count(), 2);
}

TEST_F(stagedTreeTest, TheBinaryIndexHoldsEveryKeyWithItsType) {
  const auto entries = CoreFoundation::CFTypeReadFromDisk(
                           framework::FolderItem::create(staged("styleLibrary/Snapfit Styles.plist")), 200)
                           .objectAs<CFArray>();
  ASSERT_TRUE(entries);
  // This ties the file on disk to the library loaded in SetUp: an entry that the loader dropped or
  // added would make the counts differ.
  ASSERT_EQ(size_t(entries->Count()), stylesManagement::item.size());
  for (int32_t i = 0; i < entries->Count(); ++i) {
    const auto entry = CFType::CreateCorrectCFType(entries->GetValue(i), true).objectAs<CFDictionary>();
    ASSERT_TRUE(entry);
    SCOPED_TRACE("entry " + std::to_string(i));
    // The lookups pass nullptr as the default, so an absent key cannot pass by way of a fallback
    // number.
    for (const char* key : {"_objectID", "appVersion", "database", "sortRating", "edition", "singlePagePostCard"}) {
      SCOPED_TRACE(key);
      EXPECT_TRUE(CoreFoundation::CFValue(entry, key, nullptr).objectAs<CFNumber>());
    }
    for (const char* key : {"name", "creatorCaption"}) {
      SCOPED_TRACE(key);
      EXPECT_TRUE(CoreFoundation::CFValue(entry, key, nullptr).objectAs<CFString>());
    }
    EXPECT_TRUE(CoreFoundation::CFValue(entry, "themes", nullptr).objectAs<CFArray>());
    EXPECT_TRUE(CoreFoundation::CFValue(entry, "styleData", nullptr).objectAs<CFDictionary>());
  }
}

TEST_F(stagedTreeTest, EveryStyleDrawsWithLibraryImagesStagedFacesAndItsGreeting) {
  const auto blank = stylesManagement::getThemeByID(kBlankMessageID);
  for (const auto& s : stylesManagement::item) {
    SCOPED_TRACE(s->name.toUTF8());
    ASSERT_TRUE(s->styleData);
    pageLayout::cardDocumentPtr card;
    ASSERT_NO_THROW(card = cardOf(s));
    // Clearing here, after the card is built and before it is drawn, leaves only this style's
    // drawing messages for the check below.
    printErrorMessages::clearMessages();
    EXPECT_TRUE(card->generateCardImage(768, true, false));
    EXPECT_FALSE(printErrorMessages::hasMessages()) << printErrorMessages::report();
    for (size_t p = 0; p < 3; ++p) {
      for (const auto& e : card->pages[p]->item) {
        if (auto graphic = std::dynamic_pointer_cast<pageLayout::graphicElement>(e)) {
          // The image on the card is looked up again by its UUID, which proves that the loaded
          // library knows it and not merely that the card holds some picture.
          ASSERT_TRUE(graphic->image);
          const auto found = imageManagement::getImageByUUID(graphic->image->UUID);
          ASSERT_TRUE(found);
          EXPECT_EQ(found->location.toUTF8(), "library");
        }
        if (auto photo = std::dynamic_pointer_cast<pageLayout::photoElement>(e)) {
          // A photo box may go without a frame; only one that names a frame has to find it in the
          // library.
          if (!photo->frame) continue;
          const auto found = imageManagement::getImageByUUID(photo->frame->UUID);
          ASSERT_TRUE(found);
          EXPECT_TRUE(found->isFrame());
        }
        if (auto text = std::dynamic_pointer_cast<pageLayout::textCoreElement>(e)) {
          // The element keeps a font name while the system check takes a family, so the name is
          // translated first. An empty family means the name was not resolved.
          const framework::String family = NSFontManager().familyName(text->Font());
          SCOPED_TRACE(text->Font().toUTF8());
          EXPECT_FALSE(family.empty());
          EXPECT_TRUE(NSFontManager().isSystemFont(family));
        }
      }
    }
    // Styles are compared by pointer, which works only while the theme and the full list hold the
    // same objects.
    const bool isBlank = std::find(blank->item.begin(), blank->item.end(), s) != blank->item.end();
    // The texts of the page are joined without a separator, so a greeting split over several boxes
    // is judged as a whole.
    std::string greeting;
    for (const auto& e : card->pages[2]->item)
      if (auto text = std::dynamic_pointer_cast<pageLayout::textElement>(e))
        greeting += messagesWindow::messagesGenerator::messageOf(text->Text());
    // Spaces stand in for words: "Happy birthday to you" has three and passes, "Happy birthday"
    // has one and fails. A blank-message style must instead leave the page without any element,
    // not just without text.
    if (isBlank)
      EXPECT_FALSE(card->pages[2]->hasElements());
    else
      EXPECT_GE(std::count(greeting.begin(), greeting.end(), ' '), 3) << greeting;
  }
}

TEST_F(stagedTreeTest, EveryPreviewIs256PixelsAndMatchesAFreshRender) {
  for (const auto& s : stylesManagement::item) {
    SCOPED_TRACE(s->name.toUTF8());
    const auto preview = s->preview();
    ASSERT_TRUE(preview);
    const QImage stored = pixelsOf(preview);
    // Only the longer side is fixed, so upright and wide cards both pass.
    EXPECT_EQ(std::max(stored.width(), stored.height()), 256);
    const QImage fresh = pixelsOf(cardOf(s)->generateCardImage(256, false, true));
    // The sizes must agree before meanDifference runs, as it reads both pictures at the same
    // coordinates.
    ASSERT_EQ(fresh.size(), stored.size());
    // The limit is on an average, so a small area may differ strongly: a change of 100 levels over
    // a tenth of the picture counts as 10 and still passes.
    EXPECT_LT(meanDifference(stored, fresh), 12.0) << "beyond the noise of quality 0.4";
  }
}
