// The card model's image table answers for image references once the
// image library's init call has run.
#include <gtest/gtest.h>

#include "images/imageKinds.h"
#include "model/imageSide.h"
#include "tests/images/ImageRefTestSupport.h"

namespace {

using imagesTesting::RegistryTest;

class ImageTable : public RegistryTest {};

TEST_F(ImageTable, ReferenceEntriesAnswerForARealReference) {
  pageLayout::registerImageKinds();
  imageManagement::imageRefPtr reference =
      imageManagement::openFile(imagesTesting::imageFile("photo.jpg"), "file", false);
  // The table is asked through the general object type. Both pointers keep the reference alive to
  // the end, so the failed lookup in the last line means that it left the registry, not that it
  // was destroyed.
  const framework::ObjectPtr object = reference;

  EXPECT_TRUE(pageLayout::imageSide::isImageRef(object));
  EXPECT_FALSE(pageLayout::imageSide::isImageRef(framework::FolderItem::create("/tmp")));
  EXPECT_TRUE(pageLayout::imageSide::UUID(object).equalsExactly(reference->UUID));
  EXPECT_TRUE(pageLayout::imageSide::location(object).equalsExactly("file"));
  EXPECT_EQ(pageLayout::imageSide::file(object), reference->file);
  EXPECT_FALSE(pageLayout::imageSide::isLibraryImage(object));
  EXPECT_EQ(pageLayout::imageSide::getImageByUUID(reference->UUID), object);

  pageLayout::imageSide::retain(object);
  // Opening with the location "file" registers the reference with a count of 1, so one retain
  // gives 2. The two releases below bring it to 0, and from then on the identifier finds nothing.
  EXPECT_EQ(reference->refCount, 2);
  CoreGraphics::imagePtr preview = reference->getImage(pageLayout::drawMode::editing);
  pageLayout::imageSide::flushPreview(object);
  // The old preview is still held here, so a different pointer proves a new load.
  EXPECT_NE(reference->getImage(pageLayout::drawMode::editing), preview);
  pageLayout::imageSide::release(object, false);
  pageLayout::imageSide::release(object, false);
  EXPECT_EQ(reference->refCount, 0);
  EXPECT_EQ(pageLayout::imageSide::getImageByUUID(reference->UUID), nullptr);
}

}  // namespace
