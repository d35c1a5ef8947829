// Saved cards carry the pictures of the user's own library: gathering a
// card's images keeps them and leaves the shipped library's out.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "images/imageKinds.h"
#include "images/imageLibrary.h"
#include "images/imageManagement.h"
#include "model/imageSide.h"
#include "model/layoutDocument.h"
#include "model/page.h"
#include "tests/images/ImageLibraryFixtures.h"
#include "tests/model/ModelFixtures.h"

namespace {

using library_fixtures::kBirthday;
using library_fixtures::writePicture;

// Clip-art elements with real image references: the model's image table
// answers for the references, and for the elements through fakes.
class clipArtTable {
 public:
  clipArtTable() {
    pageLayout::registerImageKinds();
    pageLayout::imageSide::elementEntries entries;
    entries.kindOf = [this](const pageLayout::elementPtr& e) {
      return images_.count(e.get()) ? pageLayout::imageSide::elementKind::clipArt
                                    : pageLayout::imageSide::elementKind::other;
    };
    entries.image = [this](const pageLayout::elementPtr& e) -> pageLayout::imageRef { return images_[e.get()]; };
    pageLayout::imageSide::registerElementEntries(entries);
  }
  // The image side's own answers come back.
  ~clipArtTable() { pageLayout::registerImageKinds(); }
  clipArtTable(const clipArtTable&) = delete;
  clipArtTable& operator=(const clipArtTable&) = delete;

  pageLayout::elementPtr clipArt(const std::string& name, const imageManagement::imageRefPtr& image) {
    auto e = model_fixtures::makeElement(name);
    images_[e.get()] = image;
    return e;
  }

 private:
  std::map<const pageLayout::element*, imageManagement::imageRefPtr> images_;
};

class userLibraryCards : public library_fixtures::libraryTest {};

}  // namespace

TEST_F(userLibraryCards, AUsersGraphicTravelsWithTheCardAndAShippedOneDoesNot) {
  writePicture(shipped(kBirthday + "/shipped.png"));
  writePicture(users(kBirthday + "/added.png"));
  imageManagement::init();
  clipArtTable table;

  auto document = std::make_shared<pageLayout::layoutDocument>();
  auto front = std::make_shared<pageLayout::page>();
  document->addPage(front);
  const auto added = imageManagement::getImageByUUID("added");
  front->addElement(table.clipArt("shipped", imageManagement::getImageByUUID("shipped")));
  front->addElement(table.clipArt("added", added));

  const std::vector<pageLayout::imageRef> gathered = document->gatherAllNonLibraryImages();
  ASSERT_EQ(gathered.size(), 1u);
  EXPECT_EQ(gathered[0], added);
  EXPECT_TRUE(pageLayout::imageSide::isUserLibrary(added));
  EXPECT_TRUE(document->gatherAllNonLibraryGraphics().empty());

  // Opened again here, the card's copy of the picture does not take the
  // place of the library's, registered earlier.
  writePicture(scratch("Card.cardsU/attachments/added.png"));
  imageManagement::loadLibrary(framework::FolderItem::create(scratch("Card.cardsU/attachments")), "card");
  EXPECT_EQ(imageManagement::getImageByUUID("added"), added);
  EXPECT_EQ(imageManagement::item.back()->location.toUTF8(), "card");
}
