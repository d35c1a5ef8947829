/*
 * Checks the element that holds a photo: how its settings are saved and read back, what a new
 * photo resets, which changes rebuild the preview, and how rotating, panning and changing the
 * photo are undone. The fixture builds elements and reference-counted photos; a photo starts with
 * one count for the library, and a holder adds its own. Tests of undo attach an engine to the
 * element before the change they want recorded. Tests of panning draw the element first, because
 * drawing works out how far the photo sticks out of its window, and the drag is measured against
 * that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CFString.h"
#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/WrapperCast.h"
#include "graphics/GeometrySavedForm.h"
#include "images/imageKinds.h"
#include "images/photoElement.h"
#include "model/elementFactory.h"
#include "model/undoControl.h"
#include "model/undoItem.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "tests/images/ImageElementFixtures.h"

namespace {

using image_element_fixtures::drawing;
using image_element_fixtures::placed;
using pageLayout::photoElement;

// The image settings lie two dictionaries deep: settings, then "elementSettings", then
// "imageSettings". The empty Variant is the answer for a missing key at either level.
CFDictionaryPtr imageSettingsOf(const pageLayout::elementPtr& e) {
  const auto own = CoreFoundation::wrapperCast<CFDictionary>(
      CoreFoundation::CFValue(e->settings(), "elementSettings", framework::Variant()));
  return CoreFoundation::wrapperCast<CFDictionary>(CoreFoundation::CFValue(own, "imageSettings", framework::Variant()));
}

// The element's settings with the image settings replaced.
CFDictionaryPtr withImageSettings(const pageLayout::elementPtr& e, const CFDictionaryPtr& imageSettings) {
  // Starts from the element's own settings, so the other keys stay as saved. Nothing is loaded
  // here: the caller hands the result to settings() or to the element factory.
  const CFDictionaryPtr all = e->settings();
  const auto own =
      CoreFoundation::wrapperCast<CFDictionary>(CoreFoundation::CFValue(all, "elementSettings", framework::Variant()));
  CoreFoundation::Value(own, "imageSettings") = framework::Variant(imageSettings);
  CoreFoundation::Value(all, "elementSettings") = framework::Variant(own);
  return all;
}

// An engine that undoes property records through the named values, as the
// main window does.
std::shared_ptr<undoControl> recordingEngine() {
  auto engine = std::make_shared<undoControl>();
  // The last argument is ignored because one swap serves both directions: it puts the recorded
  // value in place and keeps the replaced one, which a later Redo brings back.
  engine->setActionHandler([](undoControl& u, const undoItemPtr& item, bool) { return u.swapValue(item); });
  return engine;
}

class PhotoElement : public image_element_fixtures::imageElementTest {
 protected:
  void SetUp() override {
    imageElementTest::SetUp();
    pageLayout::registerImageKinds();
  }
  void TearDown() override {
    // The processor is static and would outlive the test. The preview test installs a lambda that
    // refers to its local counter, so leaving it in place would let a later test call into a dead
    // stack frame.
    photoElement::setEffectProcessor(nullptr);
    imageElementTest::TearDown();
  }
  // A registered, retained photo of w × h pixels.
  imageManagement::imageRefPtr photo(const std::string& uuid, int w = 40, int h = 20) {
    auto ref = reference(uuid, file(uuid + ".png", image_element_fixtures::solid(w, h, Qt::blue)));
    // This count stands for the library's. It is what remains, as 1, once a holder made by
    // holder() is gone.
    ref->retain();
    return ref;
  }
  std::shared_ptr<photoElement> holder(const imageManagement::imageRefPtr& ref, float w = 20, float h = 20) {
    auto e = placed<photoElement>(w, h);
    if (ref) {
      // The element takes over one count and gives it back in the end, so one is added here first.
      // Without it the element would use up the library's count. A null reference skips setPhoto
      // and leaves the holder as built.
      ref->retain();
      e->setPhoto(ref);
    }
    return e;
  }
};

TEST_F(PhotoElement, SettingsKeepTheirKeyOrder) {
  auto e = holder(photo("P"));
  e->frame = frame("F", image_element_fixtures::solid(64, 64, Qt::white), CoreGraphics::makeRect(0, 0, 1, 1), 0);
  std::vector<std::string> keys;
  for (const CFStringPtr& key : imageSettingsOf(e)->AllKeys()) keys.push_back(key->StringValue().toUTF8());
  // The whole list is compared, so a new, missing or moved key fails here. Without a photo and a
  // frame, "offSet" and "frame" are left out instead of being written empty.
  EXPECT_EQ(keys, (std::vector<std::string>{"frame", "bevel", "offSet", "userScale", "stretchFrameToFit",
                                            "photoRotation", "photoEffect"}));
  auto empty = placed<photoElement>(10, 10);
  EXPECT_FALSE(imageSettingsOf(empty)->HasKey("offSet"));
  EXPECT_FALSE(imageSettingsOf(empty)->HasKey("frame"));
}

TEST_F(PhotoElement, TheSavedOffSetIsTheNamedOffset) {
  auto e = holder(photo("P"));
  auto stored = std::make_shared<CFDictionary>();
  // The saved key has a capital S while the named value is read as "offset"; both must reach the
  // same field. The dictionary holds this key alone, so the others are missing when it is loaded.
  CoreFoundation::Value(stored, "offSet") =
      framework::Variant(CoreGraphics::asCFArray(CoreGraphics::makePoint(0.25f, 1)));
  e->settings(withImageSettings(e, stored));
  const auto read = e->valueGet("offset").objectAs<CoreGraphics::point>();
  ASSERT_TRUE(read);
  EXPECT_FLOAT_EQ(read->X, 0.25f);
  EXPECT_FLOAT_EQ(read->Y, 1);
  EXPECT_NE(read, e->offset);  // a copy
  // Writing 0.9 into the returned point must leave the element at 0.25. Setting copies as well, so
  // a caller who keeps the given point cannot move the photo through it.
  read->X = 0.9f;
  EXPECT_FLOAT_EQ(e->offset->X, 0.25f);

  const CoreGraphics::pointPtr given = CoreGraphics::makePoint(0.1f, 0.2f);
  e->valueSet("offSet", framework::Variant(framework::ObjectPtr(given)));
  EXPECT_NE(e->offset, given);
  EXPECT_FLOAT_EQ(e->offset->Y, 0.2f);
  // A value of the wrong type throws when set by name, whereas the same mistake in a saved card is
  // logged and loading goes on.
  EXPECT_THROW(e->valueSet("offset", framework::Variant(int32_t(1))), framework::TypeMismatchException);
}

TEST_F(PhotoElement, ANewPhotoResetsThePlacementAndKeepsTheLook) {
  auto e = holder(photo("FIRST"));
  e->frame = frame("F", image_element_fixtures::solid(64, 64, Qt::white), CoreGraphics::makeRect(0, 0, 1, 1), 0);
  // The values set here differ from those a new photo brings, so the checks can tell a field that
  // was reset from one that was kept.
  e->bevel = 30;
  e->stretchFrameToFit = true;
  e->photoEffect = 2;
  e->offset = CoreGraphics::makePoint(0, 1);
  e->imageFat = CoreGraphics::makeSize(5, 6);
  e->userScale = 3;
  e->photoRotation = 2;
  e->setPhoto(photo("SECOND"));
  EXPECT_FLOAT_EQ(e->offset->X, 0.5f);
  EXPECT_FLOAT_EQ(e->offset->Y, 0.5f);
  EXPECT_FLOAT_EQ(e->imageFat->width, 0);
  EXPECT_FLOAT_EQ(e->imageFat->height, 0);
  EXPECT_FLOAT_EQ(e->userScale, 1);
  EXPECT_EQ(e->photoRotation, 0);
  EXPECT_TRUE(e->frame);
  EXPECT_EQ(e->bevel, 30);
  EXPECT_TRUE(e->stretchFrameToFit);
  EXPECT_EQ(e->photoEffect, 2);
  EXPECT_TRUE(e->handleContentMouseEvents);
  EXPECT_TRUE(e->myPreview);
  EXPECT_TRUE(e->effectIconCache);
}

TEST_F(PhotoElement, NoPhotoLeavesAnEmptyHolder) {
  auto e = holder(photo("P"));
  e->setPhoto(nullptr);
  EXPECT_FALSE(e->image);
  // An empty holder takes no content mouse events, so there is nothing to pan.
  EXPECT_FALSE(e->handleContentMouseEvents);
  EXPECT_FALSE(e->myPreview);
}

TEST_F(PhotoElement, AMissingFrameKeyKeepsTheFrameAndAnUnknownOneRemovesIt) {
  auto e = holder(photo("P"));
  e->frame = frame("F", image_element_fixtures::solid(64, 64, Qt::white), CoreGraphics::makeRect(0, 0, 1, 1), 0);
  auto noFrameKey = imageSettingsOf(e);
  // A missing key and an unknown name mean different things: without the key the element keeps the
  // frame it has, while a name that finds no frame takes it away.
  noFrameKey->Remove("frame");
  e->settings(withImageSettings(e, noFrameKey));
  EXPECT_TRUE(e->frame);
  auto unknown = imageSettingsOf(e);
  CoreFoundation::Value(unknown, "frame") = framework::Variant("NO-SUCH-FRAME");
  e->settings(withImageSettings(e, unknown));
  EXPECT_FALSE(e->frame);
}

TEST_F(PhotoElement, MalformedValuesAreLoggedAndTheCardStillLoads) {
  auto e = holder(photo("P"));
  e->frame = frame("F", image_element_fixtures::solid(64, 64, Qt::white), CoreGraphics::makeRect(0, 0, 1, 1), 0);
  const struct {
    std::string name;
    const char* key;
    framework::Variant value;
  } cases[] = {
      {"an offset that is a text", "offSet", framework::Variant("0.5, 0.5")},
      {"an offset of one number", "offSet", framework::Variant(std::make_shared<CFArray>())},
      {"a frame that is a number", "frame", framework::Variant(int32_t(4))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto settings = imageSettingsOf(e);
    CoreFoundation::Value(settings, c.key) = c.value;
    // A good value beside the bad one: bevel must still arrive as 12, which shows that one
    // malformed key does not stop the rest of the dictionary from being read.
    CoreFoundation::Value(settings, "bevel") = framework::Variant(int32_t(12));
    // The capture must exist before the card is loaded, or the message would not be caught.
    framework::SystemLog::Capture log;
    const auto loaded = std::dynamic_pointer_cast<photoElement>(
        pageLayout::createElementWithCFDictionary(withImageSettings(e, settings)));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->bevel, 12);
    ASSERT_TRUE(loaded->offset);
    EXPECT_FLOAT_EQ(loaded->offset->X, 0.5f);
    // The message names the element by the saved object's number, so the loaded element must have
    // its number before its image settings are read.
    EXPECT_TRUE(log.contains("pageLayout.photoElement.setImageSettings element " + std::to_string(e->objectID)));
  }
}

TEST_F(PhotoElement, APhotoSavedWithoutImageSettingsIsCentred) {
  // The returned reference is not needed: the card names the photo by its UUID "P", and loading
  // finds it among the registered images.
  photo("P");
  auto e = placed<photoElement>(20, 20);
  const CFDictionaryPtr all = e->settings();
  // A fresh dictionary with nothing but the reference, so "imageSettings" is absent and the offset
  // must come from the default of 0.5, 0.5.
  auto own = std::make_shared<CFDictionary>();
  CoreFoundation::Value(own, "imageRef") = framework::Variant("P");
  CoreFoundation::Value(all, "elementSettings") = framework::Variant(own);
  const auto loaded = std::dynamic_pointer_cast<photoElement>(pageLayout::createElementWithCFDictionary(all));
  ASSERT_TRUE(loaded && loaded->image && loaded->offset);
  EXPECT_FLOAT_EQ(loaded->offset->X, 0.5f);
  EXPECT_FLOAT_EQ(loaded->offset->Y, 0.5f);
  loaded->updatePreview();
  drawing d(20, 20);
  d.draw(loaded, 1);
  // A 40 x 20 photo covering a 20 x 20 window sticks out 20 on each side.
  EXPECT_FLOAT_EQ(loaded->imageFat->width, 20);
  EXPECT_TRUE(image_element_fixtures::near(d.at(10, 10), QColor(0, 0, 255)));
}

TEST_F(PhotoElement, RotationsTurnAQuarterAndRecordOnce) {
  const struct {
    bool left;
    int32_t before, after;
  } cases[] = {{true, 0, 1}, {true, 3, 0}, {false, 0, 3}, {false, 2, 1}, {true, 5, 6}, {false, 5, 4}};
  // Left adds a quarter turn and right takes one away, wrapping at the ends: 3 goes left to 0, and
  // 0 goes right to 3. A stored 5 lies outside 0 to 3 and just moves to 6 or 4.
  for (const auto& c : cases) {
    const std::string caption = c.left ? "Rotate Photo Left" : "Rotate Photo Right";
    SCOPED_TRACE(caption + " from " + std::to_string(c.before));
    // A new engine for each case, so a stack of exactly one item proves that one rotation makes
    // one record.
    auto engine = recordingEngine();
    auto e = placed<photoElement>(10, 10);
    e->undoEngine(engine);
    e->photoRotation = c.before;
    c.left ? e->rotateLeft() : e->rotateRight();
    EXPECT_EQ(e->photoRotation, c.after);
    ASSERT_EQ(engine->undoStack.size(), 1u);
    EXPECT_EQ(engine->undoStack[0]->caption.toUTF8(), caption);
    engine->Undo();
    EXPECT_EQ(e->photoRotation, c.before);
  }
  auto alone = placed<photoElement>(10, 10);
  // Without an undo engine the rotation throws, and it does so before the field changes: the value
  // is still 0 afterwards.
  EXPECT_THROW(alone->rotateLeft(), framework::NilObjectException);
  EXPECT_EQ(alone->photoRotation, 0);
}

TEST_F(PhotoElement, ThePreviewFollowsPhotoRotationAndEffectOnly) {
  auto e = holder(photo("P"));
  int processed = 0;
  photoElement::setEffectProcessor([&](const CoreGraphics::imagePtr& picture, int32_t, bool) {
    ++processed;
    return picture->Clone();
  });
  const struct {
    std::string name;
    std::function<void()> change;
    bool rebuilds;
  } cases[] = {
      {"photo", [&] { e->setPhoto(photo("Q")); }, true},
      {"rotation", [&] { e->valueSet("photoRotation", framework::Variant(int32_t(1))); }, true},
      {"effect", [&] { e->valueSet("photoEffect", framework::Variant(int32_t(3))); }, true},
      {"image settings", [&] { e->settings(e->settings()); }, true},
      {"frame", [&] { e->valueSet("frame", framework::Variant()); }, false},
      {"bevel", [&] { e->valueSet("bevel", framework::Variant(int32_t(40))); }, false},
      {"zoom", [&] { e->valueSet("userScale", framework::Variant(2.0)); }, false},
      {"stretching", [&] { e->valueSet("stretchFrameToFit", framework::Variant(true)); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Holding the old preview keeps its memory in use, so a rebuilt one cannot get the same
    // address and be mistaken for it.
    const CoreGraphics::imagePtr before = e->myPreview;
    c.change();
    EXPECT_EQ(e->myPreview != before, c.rebuilds);
    EXPECT_TRUE(e->myPreview);
  }
  EXPECT_GT(processed, 0);
  e->valueSet("photoRotation", framework::Variant(int32_t(1)));
  // The turn swaps the sides, 40 x 20 becoming 20 x 40, so the rotation is already part of the
  // preview's pixels.
  EXPECT_EQ(e->myPreview->Width(), 20);  // the 40 x 20 photo turned a quarter
}

TEST_F(PhotoElement, APressAndReleaseWithoutMovementRecordsNothing) {
  auto engine = recordingEngine();
  auto e = holder(photo("P"));
  e->undoEngine(engine);
  drawing d(20, 20);
  d.draw(e, 1);
  e->handleMouseDown(CoreGraphics::makePoint(5, 5), 1);
  // The drag arrives at the very point of the press. Neither a finished step nor the engine's
  // pending item may remain, or a plain click would leave an empty undo step.
  e->handleMouseDrag(CoreGraphics::makePoint(5, 5), 1);
  e->handleMouseUp(CoreGraphics::makePoint(5, 5), 1);
  EXPECT_TRUE(engine->undoStack.empty());
  EXPECT_FALSE(engine->temporaryItem);
}

TEST_F(PhotoElement, PanningMovesThePhotoByDeviceUnitsAndIsUndoneAsOneStep) {
  auto engine = recordingEngine();
  auto e = holder(photo("P", 40, 20));
  e->undoEngine(engine);
  drawing d(40, 40);
  // The 20 x 20 element is 40 x 40 device units at scale 2. To cover it the 40 x 20 photo is
  // doubled to 80 x 40, which leaves 80 - 40 = 40 across and 0 up and down.
  d.draw(e, 2);  // the photo sticks out 40 device units across, none up and down
  ASSERT_FLOAT_EQ(e->imageFat->width, 40);
  e->handleMouseDown(CoreGraphics::makePoint(10, 10), 2);
  // 10 / 40 lowers the offset by 0.25, from 0.5 to 0.25: moving the pointer right makes the offset
  // smaller. The next check turns this back into page units: 40 * 0.25 / 2 = 5.
  EXPECT_TRUE(e->handleMouseDrag(CoreGraphics::makePoint(20, 10), 2));
  // 10 page units of pointer move the photo 10 device units: 5 page units.
  EXPECT_FLOAT_EQ(e->imageFat->width * (0.5f - e->offset->X) / 2, 5);
  e->handleMouseUp(CoreGraphics::makePoint(20, 10), 2);
  ASSERT_EQ(engine->undoStack.size(), 1u);
  EXPECT_EQ(engine->undoStack[0]->caption.toUTF8(), "Move Photo within Frame");
  engine->Undo();
  EXPECT_FLOAT_EQ(e->offset->X, 0.5f);

  e->handleMouseDown(CoreGraphics::makePoint(10, 10), 2);
  // Far more than the excess of 40, so the offset stops at 0, and at 1 in the other direction. The
  // photo's edge is not pulled inside the window.
  e->handleMouseDrag(CoreGraphics::makePoint(500, 10), 2);
  EXPECT_FLOAT_EQ(e->offset->X, 0);
  e->handleMouseDrag(CoreGraphics::makePoint(-500, 10), 2);
  EXPECT_FLOAT_EQ(e->offset->X, 1);
  // No excess up and down: a level pointer keeps the offset, a move reaches
  // an end, and neither moves the photo.
  EXPECT_FLOAT_EQ(e->offset->Y, 0.5f);
  e->handleMouseDrag(CoreGraphics::makePoint(-500, 30), 2);
  EXPECT_FLOAT_EQ(e->offset->Y, 1);
  EXPECT_FLOAT_EQ(e->imageFat->height * e->offset->Y, 0);
}

TEST_F(PhotoElement, ThePhotoValue) {
  auto empty = placed<photoElement>(10, 10);
  EXPECT_TRUE(empty->valueGet("photo").isNull());

  auto e = holder(photo("P"));
  e->photoRotation = 1;
  e->offset = CoreGraphics::makePoint(0.2f, 0.7f);
  e->userScale = 2;
  // Setting the named value to null removes the photo and puts the zoom back to 1, but keeps
  // rotation and offset. A new photo given to setPhoto resets those two as well.
  e->valueSet("photo", framework::Variant());
  EXPECT_FALSE(e->image);
  EXPECT_FLOAT_EQ(e->userScale, 1);
  EXPECT_EQ(e->photoRotation, 1);
  EXPECT_FLOAT_EQ(e->offset->X, 0.2f);
}

TEST_F(PhotoElement, UndoingChangePhotoBringsTheFirstPhotoBackWithItsPlacement) {
  auto engine = recordingEngine();
  const imageManagement::imageRefPtr first = photo("FIRST");
  auto e = holder(first);
  e->undoEngine(engine);
  e->offset = CoreGraphics::makePoint(0.1f, 0.9f);
  e->userScale = 1.5f;
  e->photoRotation = 2;
  // The record must be taken before setPhoto, while the first photo and its placement are still in
  // the element; afterwards the placement has been reset.
  engine->storeValue(e, "photo", "Change Photo", true);
  e->setPhoto(photo("SECOND"));
  // The history as saved and read back stays a property list.
  const CFDictionaryPtr saved = engine->undoStack[0]->settings();
  auto reread = std::make_shared<undoItem>();
  reread->settings(saved);
  // The record read back is tied to the element by hand before it takes the place of the original
  // on the stack.
  reread->objectRef = e;
  engine->undoStack[0] = reread;

  engine->Undo();
  ASSERT_TRUE(e->image);
  EXPECT_EQ(e->image, first);
  EXPECT_EQ(first->refCount, 2);  // the library's and the holder's, not one more
  EXPECT_FLOAT_EQ(e->offset->X, 0.1f);
  EXPECT_FLOAT_EQ(e->offset->Y, 0.9f);
  EXPECT_FLOAT_EQ(e->userScale, 1.5f);
  EXPECT_EQ(e->photoRotation, 2);
  EXPECT_TRUE(e->myPreview);
  engine->Redo();
  EXPECT_EQ(e->image->UUID.toUTF8(), "SECOND");
}

TEST_F(PhotoElement, EveryPhotoLetGoOfIsReleasedOnceAtTheEnd) {
  const imageManagement::imageRefPtr first = photo("FIRST");
  const imageManagement::imageRefPtr second = photo("SECOND");
  {
    auto e = holder(first);
    // The element's own count. With it the library's count survives when the element gives its one
    // back.
    second->retain();
    e->setPhoto(second);
    // The replaced photo still has 2 counts: the element holds on to it until it is destroyed, so
    // an undo can bring it back. Only after the block do both fall to 1.
    EXPECT_EQ(first->refCount, 2);
    EXPECT_EQ(imageManagement::getImageByUUID("FIRST"), first);
  }
  EXPECT_EQ(first->refCount, 1);
  EXPECT_EQ(second->refCount, 1);
}

}  // namespace
