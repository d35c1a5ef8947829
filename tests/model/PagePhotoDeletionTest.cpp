// Deleting and cutting a framed photo of the user's own: the undo record
// is captioned with the photo's title, and the photo's image reference
// stays counted and registered, so Undo and Paste find the picture again.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "images/imageElementKinds.h"
#include "images/imageManagement.h"
#include "images/imageRef.h"
#include "images/photoElement.h"
#include "tests/model/EditingFixtures.h"
#include "tests/support/ImageFixtures.h"

using editing_fixtures::card;

namespace {

constexpr const char* kUUID = "5E0C9D4A-7F6B-4E31-9A57-2C1D8B0E6F13";

// A card holding one photo element showing a picture file of the user's.
struct photoCard : card {
  photoCard() {
    imageManagement::resetForTests();
    pageLayout::registerImageElementKinds();
    QImage pixels(32, 24, QImage::Format_RGB32);
    pixels.fill(Qt::darkCyan);
    const std::string path = pictures.file("holiday.png");
    EXPECT_TRUE(testing_support::saveImage(pixels, path, "pngsave"));
    picture = std::make_shared<imageManagement::imageRef>();
    picture->UUID = kUUID;
    picture->location = "file";
    picture->file = framework::FolderItem::create(path);
    imageManagement::item.push_back(picture);
    photo = add<pageLayout::photoElement>(100, 100, 120, 90);
    picture->retain();
    photo->setPhoto(picture);
    shown->selectItem(photo);
  }
  ~photoCard() { imageManagement::resetForTests(); }

  testing_support::TempDir pictures;
  imageManagement::imageRefPtr picture;
  std::shared_ptr<pageLayout::photoElement> photo;
};

}  // namespace

TEST(pagePhotoDeletion, DeleteThenUndoKeepsTheUsersPhotoDrawable) {
  photoCard c;
  c.engine->setActionHandler([&](undoControl&, const undoItemPtr& item, bool) {
    c.shown->insertElement(std::static_pointer_cast<pageLayout::element>(item->objectRef), item->Value.int32Value());
    return item->Value;
  });
  c.shown->deleteSelectedItem("Delete");
  ASSERT_EQ(c.engine->undoStack.size(), 1u);
  EXPECT_EQ(c.engine->undoStack[0]->caption.toUTF8(), "Delete Photo");
  EXPECT_EQ(c.picture->refCount, 1);
  c.engine->Undo();
  ASSERT_EQ(c.shown->item.size(), 1u);
  EXPECT_EQ(c.shown->item[0], c.photo);
  EXPECT_EQ(c.photo->image, c.picture);
  EXPECT_EQ(c.picture->refCount, 1);
  EXPECT_TRUE(c.photo->validImage());
  EXPECT_TRUE(c.picture->getImage(pageLayout::drawMode::editing));
}

TEST(pagePhotoDeletion, AfterCutThePhotosIdentifierStillResolves) {
  photoCard c;
  c.shown->deleteSelectedItem("Cut");
  ASSERT_EQ(c.engine->undoStack.size(), 1u);
  EXPECT_EQ(c.engine->undoStack[0]->caption.toUTF8(), "Cut Photo");
  EXPECT_TRUE(c.shown->item.empty());
  EXPECT_EQ(imageManagement::getImageByUUID(kUUID), c.picture);
  EXPECT_EQ(c.picture->location.toUTF8(), "file");
  EXPECT_TRUE(c.picture->getImage(pageLayout::drawMode::editing));
}
