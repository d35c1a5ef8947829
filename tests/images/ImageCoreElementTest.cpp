/*
 * Checks how graphic and photo elements save, load and count their image. An element saves just
 * the UUID, as "imageRef" inside "elementSettings", next to its "imageSettings"; loading goes
 * through the element factory, which looks the UUID up in the image registry. That registry and
 * the ignorePhotos switch are shared by all elements, so a test that changes the switch has to put
 * it back.
 */
#include <gtest/gtest.h>

#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/WrapperCast.h"
#include "images/graphicElement.h"
#include "images/imageKinds.h"
#include "images/photoElement.h"
#include "model/elementFactory.h"
#include "model/layoutDocument.h"
#include "model/page.h"
#include "tests/images/ImageElementFixtures.h"

namespace {

using image_element_fixtures::placed;
using pageLayout::graphicElement;
using pageLayout::photoElement;

// Asks the element for its settings anew on each call, so the result shows the element as it is at
// that moment. Change the returned dictionary and it still has to be put into the outer one before
// it can be loaded.
CFDictionaryPtr elementSettingsOf(const pageLayout::elementPtr& e) {
  return CoreFoundation::wrapperCast<CFDictionary>(
      CoreFoundation::CFValue(e->settings(), "elementSettings", framework::Variant()));
}

// Answers the element's own named-value events.
class openGraphic : public graphicElement {
 public:
  using graphicElement::getValue;
  using graphicElement::setValue;
};

class ImageCoreElement : public image_element_fixtures::imageElementTest {
 protected:
  void SetUp() override {
    imageElementTest::SetUp();
    pageLayout::registerImageKinds();
  }
  imageManagement::imageRefPtr picture(const std::string& uuid) {
    return reference(uuid, file(uuid + ".png", image_element_fixtures::solid(4, 4, Qt::red)));
  }
};

TEST_F(ImageCoreElement, AnElementWithoutAnImageSavesNoImageRef) {
  auto e = placed<graphicElement>(10, 10);
  EXPECT_FALSE(elementSettingsOf(e)->HasKey("imageRef"));
  EXPECT_TRUE(elementSettingsOf(e)->HasKey("imageSettings"));
}

TEST_F(ImageCoreElement, IgnorePhotosLeavesOutThePhotoButNotTheGraphic) {
  auto photo = placed<photoElement>(10, 10);
  photo->setPhoto(picture("PHOTO"));
  auto graphic = placed<graphicElement>(10, 10);
  graphic->image = picture("ART");
  // The switch is static and acts while settings are being made. Both dictionaries are therefore
  // taken while it is on, and it is off again before the checks.
  pageLayout::imageCoreElement::ignorePhotos(true);
  const CFDictionaryPtr photoSettings = elementSettingsOf(photo);
  const CFDictionaryPtr graphicSettings = elementSettingsOf(graphic);
  pageLayout::imageCoreElement::ignorePhotos(false);
  EXPECT_FALSE(photoSettings->HasKey("imageRef"));
  EXPECT_TRUE(photoSettings->HasKey("imageSettings"));
  EXPECT_EQ(CoreFoundation::Value(graphicSettings, "imageRef", framework::Variant()).utf8(), "ART");
  // The photo itself was not touched: once the switch is off, its reference is saved again.
  EXPECT_EQ(CoreFoundation::Value(elementSettingsOf(photo), "imageRef", framework::Variant()).utf8(), "PHOTO");
}

TEST_F(ImageCoreElement, AnUnknownUUIDLoadsAsAMissingReferenceThatSavesBackUnchanged) {
  auto original = placed<graphicElement>(10, 10);
  original->image = picture("GONE");
  const CFDictionaryPtr saved = original->settings();
  // Empties the registry, so the saved UUID no longer leads to an image.
  imageManagement::resetForTests();

  const pageLayout::elementPtr loaded = pageLayout::createElementWithCFDictionary(saved);
  auto graphic = std::dynamic_pointer_cast<graphicElement>(loaded);
  ASSERT_TRUE(graphic);
  ASSERT_TRUE(graphic->image);
  EXPECT_EQ(graphic->image->UUID.toUTF8(), "GONE");
  EXPECT_EQ(graphic->image->location.toUTF8(), "Missing");
  EXPECT_EQ(graphic->image->refCount, 0);
  EXPECT_EQ(imageManagement::getImageByUUID("GONE"), nullptr);
  EXPECT_FALSE(graphic->validImage());
  // Keeping the UUID means that a document opened without its images does not lose the link when
  // it is saved.
  EXPECT_EQ(CoreFoundation::Value(elementSettingsOf(graphic), "imageRef", framework::Variant()).utf8(), "GONE");
}

TEST_F(ImageCoreElement, LoadingCountsOnceTheDestructorOnceAndPageRemovalNever) {
  const imageManagement::imageRefPtr art = picture("ART");
  art->retain();  // the library's own hold, so the registration outlives the test's steps
  auto original = placed<graphicElement>(10, 10);
  original->image = art;
  const CFDictionaryPtr saved = original->settings();
  // The reference was assigned without a count, so it is taken out before the destructor could
  // release it.
  original->image = nullptr;

  auto holder = std::make_shared<pageLayout::page>();
  auto document = std::make_shared<pageLayout::layoutDocument>();
  document->addPage(holder);
  {
    const pageLayout::elementPtr loaded = pageLayout::createElementWithCFDictionary(saved);
    // One hold from the test and one from loading.
    EXPECT_EQ(art->refCount, 2);
    holder->addElement(loaded);
    holder->removeElement(0);
    EXPECT_TRUE(holder->item.empty());
    // Adding to a page and removing from it leave the count alone. The element still lives in
    // loaded, so its destructor has not run yet.
    EXPECT_EQ(art->refCount, 2);
  }
  // The end of the block destroyed the element, which gave back the one count taken by loading.
  EXPECT_EQ(art->refCount, 1);
  EXPECT_EQ(imageManagement::getImageByUUID("ART"), art);
}

TEST_F(ImageCoreElement, LoadingWithoutImageRefOrImageSettingsKeepsWhatIsThere) {
  auto e = placed<graphicElement>(10, 10);
  e->image = picture("KEPT");
  e->scaleMode = 2;
  CFDictionaryPtr settings = e->settings();
  // An empty dictionary in place of the element's own settings: a missing key means keep the
  // value, not reset it.
  auto bare = std::make_shared<CFDictionary>();
  CoreFoundation::Value(settings, "elementSettings") = framework::Variant(bare);
  e->settings(settings);
  EXPECT_EQ(e->image->UUID.toUTF8(), "KEPT");
  EXPECT_EQ(e->scaleMode, 2);
  e->image = nullptr;
}

TEST_F(ImageCoreElement, NamedValuesOfTheBase) {
  auto e = placed<openGraphic>(10, 10);
  // An element without an image answers null, and so does a name nobody knows. Setting an unknown
  // name answers false and raises nothing.
  EXPECT_TRUE(e->valueGet("image").isNull());
  EXPECT_TRUE(e->getValue("noSuchName").isNull());
  EXPECT_FALSE(e->setValue("noSuchName", framework::Variant(int32_t(3))));
  const imageManagement::imageRefPtr art = picture("ART");
  e->valueSet("IMAGE", framework::Variant(framework::ObjectPtr(art)));
  EXPECT_EQ(e->image, art);
  EXPECT_EQ(art->refCount, 0);  // setting the value changes no count
  // An object of another type is refused with an exception instead of being taken as no image.
  EXPECT_THROW(e->valueSet("image", framework::Variant(framework::ObjectPtr(CoreGraphics::makePoint(1, 2)))),
               framework::TypeMismatchException);
  e->image = nullptr;
}

TEST_F(ImageCoreElement, ImageSettingsThatAreNoDictionaryAreAnError) {
  auto e = placed<graphicElement>(10, 10);
  CFDictionaryPtr settings = e->settings();
  auto broken = elementSettingsOf(e);
  CoreFoundation::Value(broken, "imageSettings") = framework::Variant("text");
  // The broken dictionary comes from a second call of settings, so it has to replace the one in
  // the outer dictionary. A missing "imageSettings" is accepted, one of the wrong type is not.
  CoreFoundation::Value(settings, "elementSettings") = framework::Variant(broken);
  EXPECT_THROW(e->settings(settings), framework::TypeMismatchException);
}

TEST_F(ImageCoreElement, TheFactoryMakesBothKinds) {
  EXPECT_TRUE(
      std::dynamic_pointer_cast<graphicElement>(pageLayout::createElementWithTypeID("pageLayout.graphicElement")));
  EXPECT_TRUE(
      std::dynamic_pointer_cast<photoElement>(pageLayout::createElementWithTypeID("pageLayout.photoFrameElement")));
  // The saved type is the id under which the factory knows the kind, and for photos it differs
  // from the class name. Saved layouts depend on this text to be loaded again.
  auto photo = placed<photoElement>(10, 10);
  EXPECT_EQ(CoreFoundation::Value(photo->settings(), "type", framework::Variant()).utf8(),
            "pageLayout.photoFrameElement");
  EXPECT_EQ(photo->elementTitle().toUTF8(), "Photo");
  EXPECT_EQ(placed<graphicElement>(1, 1)->elementTitle().toUTF8(), "Graphic");
}

}  // namespace
