// Pictures, preview icons, ".artwork" captions and the description of
// image references.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPdfWriter>
#include <string>

#include "tests/images/ImageRefTestSupport.h"

namespace {

using imageManagement::imageRefPtr;
using imagesTesting::RegistryTest;

class ImageRefIcons : public RegistryTest {};

void writePDF(const std::string& path) {
  QPdfWriter writer(QString::fromStdString(path));
  // Set before the painter begins, because that starts the first page and fixes its size.
  writer.setPageSize(QPageSize(QSizeF(100, 80), QPageSize::Point));
  // Declared after the writer and so destroyed before it, which ends the painting and completes
  // the file while the writer still exists.
  QPainter painter(&writer);
  painter.fillRect(QRectF(0, 0, 50, 40), Qt::red);
}

TEST_F(ImageRefIcons, PDFOpensAsThePictureItself) {
  testing_support::TempDir folder;
  writePDF(folder.file("sheet.pdf"));
  imageRefPtr reference = imagesTesting::referenceOf(framework::FolderItem::create(folder.file("sheet.pdf")), "file");
  EXPECT_FALSE(reference->hasPreviewImage());
  Pixelbrae::PBPicturePtr icon = reference->previewIcon(64);
  ASSERT_TRUE(icon);
  EXPECT_TRUE(reference->hasPreviewImage());
  // For a PDF no reduced copy is made: the icon and the picture are one object.
  EXPECT_EQ(reference->PBPicture(), icon);
}

TEST_F(ImageRefIcons, PreviewIconIsCachedWhateverSizeUntilEverythingIsFlushed) {
  imageRefPtr reference = imagesTesting::referenceOf(imagesTesting::imageFile("photo.jpg"), "library");
  Pixelbrae::PBPicturePtr icon = reference->previewIcon(64);
  ASSERT_TRUE(icon);
  EXPECT_LE(std::max(icon->width(), icon->height()), 64.0f);
  EXPECT_TRUE(reference->hasPreviewImage());
  // The cache does not look at the size asked for, so a request for 512 returns the icon made for
  // 64.
  EXPECT_EQ(reference->previewIcon(512), icon);

  reference->flushEverything();
  EXPECT_FALSE(reference->hasPreviewImage());
  Pixelbrae::PBPicturePtr again = reference->previewIcon(64);
  ASSERT_TRUE(again);
  // The first icon is still held here, so a new one cannot share its address by chance.
  EXPECT_NE(again, icon);
}

TEST_F(ImageRefIcons, ReferencesWithoutAFileShowTheNoFrameIcon) {
  ASSERT_TRUE(imageManagement::imageRef::noFrameIcon());
  auto placeholder = std::make_shared<imageManagement::imageRef>();
  placeholder->location = "Missing";
  EXPECT_EQ(placeholder->previewIcon(32), imageManagement::imageRef::noFrameIcon());
  EXPECT_EQ(placeholder->PBPicture(), nullptr);
  EXPECT_FALSE(placeholder->hasPreviewImage());
}

TEST_F(ImageRefIcons, PictureSetFromOutsideIsTheIcon) {
  auto system = std::make_shared<imageManagement::imageRef>();
  Pixelbrae::PBPicturePtr picture = Pixelbrae::imageNamed("NSImageNameComputer");
  ASSERT_TRUE(picture);
  // There is no file to read, so both the picture and the icon must come from this call, with no
  // scaled copy made.
  system->setPBPicture(picture);
  EXPECT_EQ(system->PBPicture(), picture);
  EXPECT_EQ(system->previewIcon(64), picture);
}

TEST_F(ImageRefIcons, CaptionIsTheLastCaptionEntry) {
  // Keys ignore case and a value runs from the first colon to the end of the line, so
  // "Caption:a:b" gives "a:b". The last caption line wins even when it has no colon, which yields
  // an empty caption. The byte 8E is not valid UTF-8 by itself; in Mac Roman it is é, expected
  // here as C3 A9.
  struct Case {
    const char* name;
    const char* text;  // nullptr: no ".artwork" file
    const char* caption;
  } cases[] = {
      {"another key, then a value holding a colon", "title:Cake\nCaption:a:b\n", "a:b"},
      {"a leading blank is kept", "caption: x", " x"},
      {"two caption lines give the second", "caption:first\ncaption:second\n", "second"},
      {"a line without a colon has no value", "caption:first\ncaption\n", ""},
      {"a line without a colon is no caption", "caption:kept\njust words\n", "kept"},
      {"CRLF and CR end lines", "caption:one\r\nother:two\rcaption:three\r\n", "three"},
      {"a byte-order mark is dropped",
       "\xEF\xBB\xBF"
       "Caption:Torte",
       "Torte"},
      {"invalid UTF-8 reads as Mac Roman", "caption:Caf\x8E", "Caf\xC3\xA9"},
      {"no file", nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir folder;
    // The second dot shows that only the last extension is replaced: Cake.Slice.jpg goes with
    // Cake.Slice.artwork.
    framework::FolderItemPtr image = imagesTesting::copyOf("photo.jpg", folder, "Cake.Slice.jpg");
    // Written before openFile(), so that the opened reference can be marked as artwork.
    if (c.text) testing_support::writeFile(folder.file("Cake.Slice.artwork"), c.text);
    imageRefPtr reference = imageManagement::openFile(image, "library", false);
    // The path is given even if no such file exists; isArtwork tells whether it does.
    EXPECT_EQ(reference->artworkDataFile()->nativePath(), folder.file("Cake.Slice.artwork"));
    EXPECT_EQ(reference->isArtwork, c.text != nullptr);
    EXPECT_TRUE(reference->artworkCaption().equalsExactly(c.caption));
  }
}

TEST_F(ImageRefIcons, DescriptionWritesTheHomeFolderAsTilde) {
  testing_support::TempDir home;
  // The temporary folder becomes the home folder for this test, so the path below it can be
  // shortened to "~".
  testing_support::ScopedEnv homeVariable("HOME", home.path().c_str());
  ASSERT_EQ(::mkdir(home.file("Pictures").c_str(), 0755), 0);
  framework::FolderItemPtr file = imagesTesting::copyOf("photo.jpg", home, "Pictures/Beach.jpg");
  imageRefPtr reference = imagesTesting::referenceOf(file, "library");
  reference->refCount = 2;
  // Name without extension, count, location and path, with two blanks between them.
  EXPECT_EQ(reference->description().toUTF8(), "Beach  2  library  ~/Pictures/Beach.jpg");

  auto placeholder = std::make_shared<imageManagement::imageRef>();
  placeholder->UUID = "5E1F";
  placeholder->location = "Missing";
  // Without a file the UUID serves as the name and the path is empty, but the blanks before it
  // remain.
  EXPECT_EQ(placeholder->description().toUTF8(), "5E1F  0  Missing  ");
}

}  // namespace
