/*
 * Checks the two lists of image file types, readable and writable, and how they act as dialog
 * filters and as a test for dropped files. Both lists exist as type objects and as a text of names
 * closed by semicolons; the tests hold the two forms against each other. The joined text is then
 * passed to the file type registry, which turns it into filters, extensions or an accept decision.
 * Since names are looked up in that registry, the tests also check that the types are registered
 * once and in order.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "imageio/ImagesReadableMac.h"
#include "imageio/ImagesWritableMac.h"
#include "platform/framework/FileType.h"

namespace {

using framework::FileTypes::extensionsOf;

// Plain joining works only because the first text ends in a semicolon: "...Windows Icon;" and
// "JPEG image;..." stay two names. Without it they would melt into one unknown name.
std::string both() { return ImagesReadableMac::All() + ImagesWritableMac::All(); }

TEST(ImageTypeSets, AllTextsNameEveryTypeInOrder) {
  EXPECT_EQ(ImagesReadableMac::All(),
            "Raw Images;Radience;FlashPix;Encapsulated PostScript;MacPaint;xBitmap Image;Mac OS X Icon;Windows Icon;");
  EXPECT_EQ(ImagesWritableMac::All(),
            "JPEG image;JPEG 2000 image;Windows bitmap image;PNG image;PDF document;Adobe Photoshop document;GIF "
            "Image;TIFF image;TGA image;ILM OpenEXR;");
  // Rebuilds both texts from the type objects, so a type added to a list but not to its text, or
  // placed elsewhere, is noticed.
  std::string readable, writable;
  for (const auto& type : ImagesReadableMac::types()) readable += type->name() + ";";
  for (const auto& type : ImagesWritableMac::types()) writable += type->name() + ";";
  EXPECT_EQ(readable, ImagesReadableMac::All());
  EXPECT_EQ(writable, ImagesWritableMac::All());
}

TEST(ImageTypeSets, TypesCarryTheirCodesAndAreRegisteredOnceReadableFirst) {
  EXPECT_EQ(ImagesReadableMac::pMacPaint()->macType(), "PNTG");
  EXPECT_EQ(ImagesWritableMac::pPNG()->macType(), "PNGf");
  EXPECT_EQ(ImagesWritableMac::pTGA()->extensions(), "tga;targa");
  EXPECT_EQ(ImagesReadableMac::pRawImages()->macType(), "");
  for (const auto& type : ImagesWritableMac::types()) EXPECT_EQ(type->macCreator(), "") << type->name();

  // Initialising again, and with the writable types first, must neither register a type twice nor
  // change the order.
  ImagesWritableMac::init();
  ImagesReadableMac::init();
  const auto& registered = framework::FileTypes::all();
  auto position = [&](const framework::FileTypePtr& type) {
    // Counts pointers, so it is the same type object that may appear only once. The count also
    // makes sure that the find below does not return the end.
    EXPECT_EQ(std::count(registered.begin(), registered.end(), type), 1) << type->name();
    return std::find(registered.begin(), registered.end(), type) - registered.begin();
  };
  EXPECT_LT(position(ImagesReadableMac::pico()), position(ImagesWritableMac::pJpeg()));
}

TEST(ImageTypeSets, JoinedFilterOffersEveryExtensionWithoutAnEmptyName) {
  const std::string joined = both();
  // Two semicolons in a row would enclose an empty name, which would turn into a filter without a
  // label.
  EXPECT_EQ(joined.find(";;"), std::string::npos);
  EXPECT_EQ(joined.back(), ';');

  const auto filters = framework::FileTypes::nameFilters(joined);
  // One filter per type shows that no name went unrecognised and that the closing semicolon adds
  // no extra entry.
  ASSERT_EQ(filters.size(), ImagesReadableMac::types().size() + ImagesWritableMac::types().size());
  EXPECT_EQ(filters.front(), "Raw Images (*.dng *.cr2 *.crw *.orf *.nef *.srf *.mrw *.raf *.dcr)");
  // The eight readable types fill positions 0 to 7, so the first writable type stands at 8.
  EXPECT_EQ(filters[8], "JPEG image (*.jpg *.jpe *.jpeg)");
  // A filter is its name, a space and the patterns in brackets, so a leading space betrays an
  // empty name.
  for (const auto& filter : filters) EXPECT_NE(filter.substr(0, 1), " ") << filter;

  const auto extensions = extensionsOf(joined);
  for (const char* wanted : {"dng", "cr2", "hdr", "jpg", "png", "pdf", "psd", "exr", "ico"}) {
    SCOPED_TRACE(wanted);
    EXPECT_NE(std::find(extensions.begin(), extensions.end(), wanted), extensions.end());
  }
}

TEST(ImageTypeSets, DropsMatchExtensionsIgnoringCase) {
  struct Case {
    const char* name;
    const char* file;
    bool accepted;
  };
  const Case cases[] = {
      {"upper-case raw", "/tmp/IMG_1.CR2", true}, {"mixed-case jpeg", "/tmp/a.JpEg", true},
      {"radiance", "/tmp/sky.hdr", true},         {"text", "/tmp/notes.txt", false},
      {"no extension", "/tmp/README", false},     {"trailing dot", "/tmp/photo.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(framework::FileTypes::accepts(both(), framework::FolderItem(c.file)), c.accepted);
  }
  // The answer depends on the text passed in: png belongs to the writable list and is refused when
  // only the readable names are given.
  EXPECT_FALSE(framework::FileTypes::accepts(ImagesReadableMac::All(), framework::FolderItem("/tmp/a.png")));
}

TEST(ImageTypeSets, JPEG2000NamesTheLibraryGraphicsExtension) {
  EXPECT_EQ(ImagesWritableMac::JPEG2000()->firstExtension(), "jp2");
  EXPECT_EQ(ImagesWritableMac::JPEG2000()->name(), "JPEG 2000 image");
}

}  // namespace
