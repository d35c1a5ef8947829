// The image library, the named images, the card faces, the catalogue and
// what the generator takes and leaves in the staged tree.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPainter>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "bridge/cocoa/PixelbraePicture.h"
#include "graphics/CoreText.h"
#include "graphics/path.h"
#include "images/frameDataObject.h"
#include "images/openFile.h"
#include "images/photoElement.h"
#include "model/cardDocument.h"
#include "model/page.h"
#include "tests/resources/StagedTreeFixtures.h"
#include "tools/resourcegen/Identifiers.h"

using namespace staged_fixtures;

namespace {

// A file that cannot be opened gives an empty string and no error, so callers must check for
// content: a search for required text then fails by itself, but a search for forbidden text would
// pass.
std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// References without a file are left out, so callers may use reference->file without a null check.
std::vector<imageManagement::imageRefPtr> libraryImages() {
  std::vector<imageManagement::imageRefPtr> found;
  for (const auto& reference : imageManagement::item)
    if (reference->file) found.push_back(reference);
  return found;
}

// Takes what follows the last dot, so "a.b.png" gives "png". With no dot, rfind returns npos, npos
// + 1 wraps to 0, and the whole name comes back.
std::string extensionOf(const imageManagement::imageRefPtr& reference) {
  const std::string name = reference->file->name();
  return name.substr(name.rfind('.') + 1);
}

// How much of a picture differs from its first pixel: a near-uniform
// tile is no picture.
double spread(const QImage& picture) {
  // The first pixel stands for the background. Alpha is not looked at, so transparent pictures
  // have to be flattened before they come here.
  const QColor first = picture.pixelColor(0, 0);
  int differing = 0;
  for (int y = 0; y < picture.height(); y += 2)
    for (int x = 0; x < picture.width(); x += 2) {
      const QColor c = picture.pixelColor(x, y);
      // The three channel differences are summed, so a shift of 10 in each gives 30 and does not
      // yet count, while 11 in each gives 33 and does.
      if (std::abs(c.red() - first.red()) + std::abs(c.green() - first.green()) + std::abs(c.blue() - first.blue()) >
          30)
        ++differing;
    }
  // Every second pixel in both directions is sampled, hence the halved sizes. A 140 × 100 picture
  // has 70 × 50 = 3500 samples, and a result above 0.02 needs more than 70 differing ones. The
  // picture must be at least 2 × 2, or the divisor is zero.
  return double(differing) / ((picture.width() / 2) * (picture.height() / 2));
}

// How far a line of the words reaches in the face at 40 points, laid out by
// the program's own text layout.
float advanceIn(const std::string& face, const char* words) {
  const auto string = CoreText::AttributedStringCreateMutable(words);
  string->setAlignmentAndLineHeight(CoreText::left, 1);
  string->setFontAndSize(face, 40);
  const auto box = CoreGraphics::createPath();
  // The box is far wider than a short greeting at 40 points, so the words stay on one line and the
  // offset measures all of them.
  box->addRect(CoreGraphics::makeRect(0, 0, 4000, 200));
  const auto lines = CoreText::FramesetterCreateWithAttributedString(string)
                         ->createFrame(CoreFoundation::CFRange{0, 0}, box, nullptr)
                         ->getLines();
  // Zero stands for a failed layout; the callers demand an advance above zero, so it cannot pass
  // as a measurement.
  if (lines.size() != 1) return 0;
  // The offset at the index just past the last character is the length of the whole line.
  return lines.front()->offsetForIndex(string->len())->X;
}

}  // namespace

TEST_F(stagedTreeTest, TheLibraryHoldsItsClipArtAndFramesInThemeFolders) {
  const auto images = libraryImages();
  std::map<std::string, int> kinds;
  std::set<std::string> clipArtThemes, frameThemes, uuids;
  int frames = 0, clipArt = 0;
  std::map<int32_t, int> maskUsages;
  for (const auto& reference : images) {
    SCOPED_TRACE(reference->file->nativePath());
    // insert() reports false in .second when the identifier was already there, so the repeat is
    // caught at the second image that carries it.
    EXPECT_TRUE(uuids.insert(reference->UUID.toUTF8()).second) << "identifiers are unique";
    const auto theme = imageManagement::findImagesTheme(reference);
    ASSERT_TRUE(theme) << "every image lies in a theme folder";
    // The theme's identifier is read from the name of the folder holding the image, and the theme
    // sets below are compared on that name.
    const std::string themeID = reference->file->parent()->name();
    const std::string extension = extensionOf(reference);
    EXPECT_TRUE(extension == "png" || extension == "jp2" || extension == "pdf") << extension;
    EXPECT_FALSE(reference->artworkCaption().empty());
    if (reference->isFrame()) {
      ++frames;
      frameThemes.insert(themeID);
      const auto& data = *reference->frameData;
      ++maskUsages[data.maskUsage];
      // The opening is given in fractions of the frame, so it has to lie between 0 and 1 in both
      // directions. The small excess allowed at the far edges absorbs float rounding in sums such
      // as 0.1 + 0.9.
      EXPECT_GE(data.drawRect.x, 0);
      EXPECT_GE(data.drawRect.y, 0);
      EXPECT_GT(data.drawRect.width * data.drawRect.height, 0);
      EXPECT_LE(data.drawRect.x + data.drawRect.width, 1.0001f);
      EXPECT_LE(data.drawRect.y + data.drawRect.height, 1.0001f);
      // Messages are cleared before each image is loaded, so a report found afterwards belongs to
      // this image and not to an earlier one.
      printErrorMessages::clearMessages();
      for (auto mode : {pageLayout::drawMode::editing, pageLayout::drawMode::fullResolution})
        EXPECT_TRUE(reference->getImage(mode));
      // Only usage 2 is required to come with a separate mask image, and that image must itself be
      // marked as a mask and load.
      if (data.maskUsage == 2) {
        ASSERT_TRUE(data.maskImage);
        EXPECT_TRUE(data.maskImage->isMask);
        EXPECT_TRUE(data.maskImage->getImage(pageLayout::drawMode::editing));
      }
      EXPECT_FALSE(printErrorMessages::hasMessages()) << printErrorMessages::report();
    } else {
      ++clipArt;
      // Counted in the clip-art branch only, so the minimum numbers of jp2 and pdf images below
      // cannot be met by frames.
      ++kinds[extension];
      clipArtThemes.insert(themeID);
      printErrorMessages::clearMessages();
      EXPECT_TRUE(reference->PBPicture());
      EXPECT_FALSE(printErrorMessages::hasMessages()) << printErrorMessages::report();
    }
  }
  EXPECT_GE(clipArt, 60);
  EXPECT_GE(frames, 12);
  EXPECT_GE(kinds["jp2"], 5);
  EXPECT_GE(kinds["pdf"], 2);
  // A usage that never occurred reads as 0 from the map and fails. Four frames for each of three
  // usages already make the 12 asked for above.
  for (int32_t usage : {0, 1, 2}) EXPECT_GE(maskUsages[usage], 4) << "mask usage " << usage;
  EXPECT_GE(frameThemes.size(), 3u);
  // Each theme the styles require must have clip art of its own; a folder holding only frames does
  // not count.
  for (const auto& required : requiredStyleThemes()) EXPECT_TRUE(clipArtThemes.count(required.id)) << required.title;
  EXPECT_TRUE(clipArtThemes.count(kOtherID));
}

TEST_F(stagedTreeTest, EveryFrameShowsAPhotoInItsOpeningAndNotAtItsCorners) {
  testing_support::TempDir folder;
  // A flat, saturated colour makes the photo recognisable after drawing, so every pixel of that
  // colour can be taken as photo showing through the frame.
  QImage magenta(64, 64, QImage::Format_RGB32);
  magenta.fill(QColor(255, 0, 255));
  ASSERT_TRUE(magenta.save(QString::fromStdString(folder.path() + "/magenta.png")));
  const auto photo =
      imageManagement::openFile(framework::FolderItem::create(folder.path() + "/magenta.png"), "file", true);
  ASSERT_TRUE(photo);
  for (const auto& frame : libraryImages()) {
    if (!frame->isFrame()) continue;
    SCOPED_TRACE(frame->file->nativePath());
    const QImage framePixels = pixelsOf(frame->getImage(pageLayout::drawMode::fullResolution));
    // A new card for each frame, so the drawing holds nothing but this one element.
    auto card = std::make_shared<pageLayout::cardDocument>();
    card->CreateNew();
    const auto& page = *card->pageSize();
    // The smaller ratio makes the whole frame fit on the page with its proportions kept. With a
    // page of 360 × 540 and a frame of 600 × 600, the ratios are 0.6 and 0.9, and the element
    // becomes 360 × 360.
    const float scale = std::min(page.width / framePixels.width(), page.height / framePixels.height());
    auto element = std::make_shared<pageLayout::photoElement>();
    element->setSizeFromRect(CoreGraphics::makeRect(0, 0, framePixels.width() * scale, framePixels.height() * scale));
    element->frame = frame;
    element->setPhoto(photo);
    card->pages[0]->addElement(element);
    const QImage drawn = pixelsOf(card->generateCardImage(400, false, false));
    // Pixels per page unit are measured from the picture that came back, so w and h below follow
    // its real size. The element sits at the origin, so it covers x from 0 to w and y from 0 to h.
    const double px = drawn.width() / page.width;
    const int w = int(framePixels.width() * scale * px), h = int(framePixels.height() * scale * px);
    // The limits leave room for smoothing and colour rounding. Clamping keeps a coordinate inside
    // the picture when rounding puts it just past the edge.
    auto isMagenta = [&](int x, int y) {
      const QColor c = drawn.pixelColor(std::clamp(x, 0, drawn.width() - 1), std::clamp(y, 0, drawn.height() - 1));
      return c.red() > 200 && c.green() < 80 && c.blue() > 200;
    };
    EXPECT_TRUE(isMagenta(w / 2, h / 2));
    // The probes lie two pixels in from each edge, clear of the outermost pixels, where smoothing
    // could blend the frame with the page.
    for (auto [x, y] : {std::pair{2, 2}, {w - 3, 2}, {2, h - 3}, {w - 3, h - 3}}) EXPECT_FALSE(isMagenta(x, y));
    int covered = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) covered += isMagenta(x, y);
    const double share = double(covered) / (w * h);
    // The opening must show a sensible share of photo: for an element of 300 × 200 pixels, between
    // 9000 and 54000 of its 60000. This catches a frame that hides nearly everything as well as
    // one that hides nearly nothing.
    EXPECT_GE(share, 0.15);
    EXPECT_LE(share, 0.90);
  }
}

TEST_F(stagedTreeTest, NamedImagesResolveAtBothScalesAndTemplatesAreOneColour) {
  struct named {
    const char* name;
    int width, height;
    bool isTemplate;
  };
  // Sizes are those at scale 1; the @2x file must be exactly double, so topLoader is expected at
  // 560 × 163 and at 1120 × 326.
  const named cases[] = {
      {"TB_Print_Fullscreen", 20, 20, true}, {"cmd_OrderBack", 16, 16, true},      {"cmd_OrderBackward", 16, 16, true},
      {"cmd_OrderForward", 16, 16, true},    {"cmd_OrderFront", 16, 16, true},     {"alignLeft", 16, 16, true},
      {"alignCenter", 16, 16, true},         {"alignRight", 16, 16, true},         {"alignJustified", 16, 16, true},
      {"rotateLeft", 16, 16, true},          {"rotateRight", 16, 16, true},        {"flipHorizontally", 16, 16, true},
      {"flipVertically", 16, 16, true},      {"topLoader", 560, 163, false},       {"frontLoader", 560, 156, false},
      {"fb-logo-large", 54, 54, true},       {"twitter-logo-large", 64, 64, true}, {"FacebookLikeButton", 16, 16, true},
      {"twitterTemplate16", 16, 16, true},   {"Softfold", 16, 16, true},           {"NSApplicationIcon", 32, 32, false},
  };
  for (const named& c : cases) {
    SCOPED_TRACE(c.name);
    // This goes through the program's own lookup by name, while the loop below opens the staged
    // files directly to measure them.
    EXPECT_TRUE(Pixelbrae::imageNamed(c.name));
    for (int scale : {1, 2}) {
      const QImage pixels(QString::fromStdString(staged("images/") + c.name + (scale == 1 ? ".png" : "@2x.png")));
      ASSERT_FALSE(pixels.isNull());
      EXPECT_EQ(pixels.width(), c.width * scale);
      EXPECT_EQ(pixels.height(), c.height * scale);
      if (!c.isTemplate) continue;
      // oneColour starts true and only a visible pixel can change it, so a fully transparent image
      // would satisfy it; someInk is there to fail that case.
      bool oneColour = true, someInk = false;
      for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x) {
          const QColor p = pixels.pixelColor(x, y);
          // The colour stored under a fully transparent pixel is never seen, so it is not held
          // against the template.
          if (p.alpha() == 0) continue;
          someInk = true;
          oneColour = oneColour && p.red() == 0 && p.green() == 0 && p.blue() == 0;
        }
      EXPECT_TRUE(oneColour);
      EXPECT_TRUE(someInk);
    }
  }
}

TEST_F(stagedTreeTest, TheApplicationIconsSizesLookAlike) {
  const QImage reference = QImage(QString::fromStdString(staged("App.png"))).convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(reference.width(), 512);
  // Both the reference and each icon are brought to 32 × 32 before comparing, so the differences
  // in detail between sizes are mostly averaged away.
  const QImage small = reference.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  for (int size : {32, 48, 64, 128, 256}) {
    SCOPED_TRACE(size);
    const QString path =
        QString(MERROWICK_BINARY_DIR "/icons/hicolor/%1x%1/apps/" MERROWICK_DESKTOP_ID ".png").arg(size);
    const QImage icon = QImage(path).convertToFormat(QImage::Format_ARGB32);
    // An icon that is missing or unreadable loads as a null image of width 0 and stops the test
    // here, before its pixels are read.
    ASSERT_EQ(icon.width(), size);
    const QImage scaled = icon.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double difference = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const QColor a = scaled.pixelColor(x, y), b = small.pixelColor(x, y);
        difference += std::abs(a.alpha() - b.alpha()) + std::abs(a.red() - b.red());
      }
    // The sum covers 32 × 32 pixels with two values each, alpha and red, which makes 2048 terms.
    // The mean stays under 20 as long as the sum is below 40960.
    EXPECT_LT(difference / (32 * 32 * 2), 20.0);
  }
  EXPECT_TRUE(
      QFile::exists(MERROWICK_BINARY_DIR "/icons/hicolor/scalable/mimetypes/application-x-merrowick-cards.svg"));
}

TEST_F(stagedTreeTest, TheCardFacesAndEverySubstituteAreStagedWithTheirCopyrights) {
  const std::vector<std::string> families = {"Dancing Script", "Kaushan Script", "Lobster Two", "EB Garamond",
                                             "Cabin Sketch",   "Leckerli One",   "Comic Neue"};
  const auto installed = NSFontManager().fontFamilies();
  // The width of the greeting in a face that does not exist shows what the layout falls back to. A
  // family that was listed but not really used in layout would give this same width.
  const float fallback = advanceIn("No Such Face At All", "Happy Birthday");
  ASSERT_GT(fallback, 0);
  for (const std::string& family : families) {
    SCOPED_TRACE(family);
    EXPECT_NE(std::find(installed.begin(), installed.end(), framework::String(family)), installed.end());
    const float advance = advanceIn(family, "Happy Birthday");
    EXPECT_GT(advance, 0);
    EXPECT_NE(advance, fallback);
  }
  std::istringstream rows(readText(staged("fonts/substitutions")));
  std::string row;
  while (std::getline(rows, row)) {
    // Blank rows and rows starting with # carry no substitution.
    if (row.empty() || row[0] == '#') continue;
    SCOPED_TRACE(row);
    // Fields are separated by tabs, and the last one names the font file. A row of "A", "B" and
    // "c.ttf" checks that c.ttf is staged and then looks up the family of "A".
    const std::string file = row.substr(row.rfind('\t') + 1);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(staged("fonts/" + file))));
    // The first field is the face being replaced; the family it resolves to must be one the font
    // manager counts as a system font.
    EXPECT_TRUE(NSFontManager().isSystemFont(NSFontManager().familyName(row.substr(0, row.find('\t')))));
  }
  for (const char* package : {"fonts-comic-neue", "fonts-liberation2", "fonts-dancingscript", "fonts-kaushanscript",
                              "fonts-lobstertwo", "fonts-ebgaramond", "fonts-cabinsketch", "fonts-leckerli-one"})
    EXPECT_TRUE(QFile::exists(QString::fromStdString(staged("fonts/") + package + ".copyright"))) << package;
}

TEST_F(stagedTreeTest, TheCatalogueFramesTheThemeListAndListsEveryGreetingUnderItsThemes) {
  // A missing page reads as empty text, so the searches below fail for it without a separate
  // existence check.
  const std::string index = readText(staged("messages/index.html"));
  EXPECT_NE(index.find("<frameset"), std::string::npos);
  EXPECT_NE(index.find("src=\"themeList.html\""), std::string::npos);
  EXPECT_NE(index.find("name=\"content\""), std::string::npos);
  const std::string css = readText(staged("messages/styleData.css"));
  for (const char* selector : {".altRow", ".rightBut", "#msgList", "#themeList"})
    EXPECT_NE(css.find(selector), std::string::npos) << selector;
  // Each required theme must be named in the list by its identifier and have a page of its own
  // under that same identifier.
  const std::string list = readText(staged("messages/themeList.html"));
  for (const auto& required : requiredStyleThemes()) {
    SCOPED_TRACE(required.title);
    EXPECT_NE(list.find(required.id), std::string::npos);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(staged("messages/") + required.id + ".html")));
  }
}

// Looks at two places: the generated outputs must be absent from the source tree, while the images
// made from the clip-art table must be present in the staged one.
TEST(MadeHere, NothingGeneratedIsCommittedAndTheClipArtIsCleanVectorArt) {
  for (const char* generated : {"resources/App.png", "resources/styleLibrary", "resources/imageLibrary",
                                "resources/images/NSApplicationIcon.png", "resources/images/topLoader.png",
                                "resources/messages/themeList.html"}) {
    SCOPED_TRACE(generated);
    EXPECT_FALSE(QFile::exists(QString(MERROWICK_SOURCE_DIR "/") + generated));
  }
  for (const clipArtEntry& row : clipArtTable(MERROWICK_SOURCE_DIR)) {
    SCOPED_TRACE(row.svg);
    const std::string svg = readText(row.svgPath());
    // Needed before the searches below, which look for things that must not occur and would all
    // pass on the empty text of a missing file.
    ASSERT_FALSE(svg.empty());
    EXPECT_EQ(svg.find("<image"), std::string::npos) << "embeds a raster";
    EXPECT_EQ(svg.find("xlink:href=\"http"), std::string::npos) << "names an outside file";
    EXPECT_EQ(svg.find("xlink:href=\"file"), std::string::npos) << "names an outside file";
    // The staged image carries the stable identifier of its slugs.
    const std::string uuid = resourcegen::libraryImageUUID(row.theme, row.slug);
    bool found = false;
    // Searches the folders at every depth and matches on the end of the path, identifier plus
    // kind, so the test does not depend on which theme folder holds the file.
    QDirIterator files(QString::fromStdString(staged("imageLibrary")), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
      if (files.next().endsWith(QString::fromStdString(uuid + "." + row.kind))) found = true;
    EXPECT_TRUE(found) << uuid;
  }
}

TEST_F(stagedTreeTest, TheContactSheetOfPreviewsAndLibraryImagesHasNoBlankTile) {
  std::vector<std::pair<std::string, QImage>> tiles;
  for (const auto& s : stylesManagement::item) tiles.emplace_back(s->name.toUTF8(), pixelsOf(s->preview()));
  for (const auto& reference : libraryImages()) {
    // PDF images only have to yield a picture; they get no tile and so do not enter the blankness
    // check.
    if (extensionOf(reference) == "pdf") {
      const auto picture = reference->PBPicture();
      ASSERT_TRUE(picture);
      continue;
    }
    QImage pixels = pixelsOf(reference->getImage(pageLayout::drawMode::editing));
    // Drawn over white because spread() ignores alpha: the picture is then judged as it looks on
    // paper, not by the colours stored under its transparent pixels.
    QImage flat(pixels.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    // The temporary painter is destroyed at the end of this statement, so the drawing is finished
    // before flat is put among the tiles.
    QPainter(&flat).drawImage(0, 0, pixels);
    tiles.emplace_back(reference->file->name(), flat);
  }
  const int cell = 140, columns = 12;
  // Adding columns - 1 rounds the row count up: 25 tiles give 36 / 12 = 3 rows, so the sheet is
  // 1680 × 420 pixels.
  QImage sheet(columns * cell, int((tiles.size() + columns - 1) / columns) * cell, QImage::Format_RGB32);
  sheet.fill(QColor(190, 190, 190));
  QPainter painter(&sheet);
  for (size_t i = 0; i < tiles.size(); ++i) {
    SCOPED_TRACE(tiles[i].first);
    // Judged on the full-size tile, since scaling down could blur fine lines into the background.
    EXPECT_GT(spread(tiles[i].second), 0.02) << "a near-uniform tile";
    // At most 132 pixels in a cell of 140, which leaves at least 4 pixels of grey around every
    // tile.
    const QImage small = tiles[i].second.scaled(cell - 8, cell - 8, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Tile 13 goes to column 1, row 1, so its cell starts at (140, 140). Scaled to 132 × 66, it is
    // centred by adding 4 across and 37 down.
    painter.drawImage(int(i % columns) * cell + (cell - small.width()) / 2,
                      int(i / columns) * cell + (cell - small.height()) / 2, small);
  }
  // Painting has to end before the sheet is saved, so that all drawing has reached the image.
  painter.end();
  // The blankness checks above do not stop the test, so the sheet is still written when a tile
  // fails and can be looked at.
  EXPECT_TRUE(sheet.save(MERROWICK_BINARY_DIR "/resources-contact-sheet.png"));
}
