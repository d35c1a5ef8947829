// Loading the element settings dictionary.
#include <gtest/gtest.h>

#include "bridge/cf/CFArray.h"
#include "graphics/GeometrySavedForm.h"
#include "platform/framework/Exceptions.h"
#include "tests/model/ElementFixtures.h"

using element_fixtures::bareElement;
using element_fixtures::ownSettingsElement;
using element_fixtures::placed;
using framework::Variant;

namespace {

// The saved dictionary of an element at (0, 0)–(100, 50).
CFDictionaryPtr saved() { return placed(0, 0, 100, 50)->getSettings(); }

void put(const CFDictionaryPtr& d, const char* key, const Variant& value) { CoreFoundation::Value(d, key) = value; }

}  // namespace

// The element starts with values unlike the defaults, so a kept value can be told from a reset
// one. Alpha and the shadow angle survive their missing keys, whereas the overlay blend mode is
// replaced by normal.
TEST(elementSettings, MissingKeysKeepTheCurrentValueButTheBlendModeFallsBackToNormal) {
  auto e = placed(5, 5, 10, 10);
  e->Alpha = 0.4f;
  e->layerBlendMode = coregraphics::kCGBlendModeOverlay;
  e->shadowAngle = 12;
  const CFDictionaryPtr d = saved();
  for (const char* key : {"alpha", "blendMode", "shadowAngle"}) d->Remove(key);
  // Dictionary keys are case-sensitive, unlike the names taken by valueGet and valueSet.
  put(d, "Alpha", Variant(0.2f));  // keys match exactly: ignored
  e->setSettings(d);
  EXPECT_FLOAT_EQ(e->Alpha, 0.4f);
  EXPECT_EQ(e->layerBlendMode, coregraphics::kCGBlendModeNormal);
  EXPECT_EQ(e->shadowAngle, 12);
  EXPECT_EQ(element_fixtures::text(e->bottomRight), "(100, 50)");
}

// The saved corners are already turned, so loading the angle must not turn them a second time. The
// two saved corners are therefore compared exactly, and the two that are worked out from them and
// the angle within rounding.
TEST(elementSettings, ASavedRotationKeepsTheSavedCornersAndDerivesTheOthers) {
  auto turned = placed(0, 0, 100, 50);
  turned->rotation(30);
  const CFDictionaryPtr d = turned->getSettings();
  auto loaded = std::make_shared<bareElement>();
  loaded->setSettings(d);
  EXPECT_EQ(loaded->rotation(), 30);
  EXPECT_EQ(loaded->topLeft->X, turned->topLeft->X);
  EXPECT_EQ(loaded->topLeft->Y, turned->topLeft->Y);
  EXPECT_EQ(loaded->bottomRight->X, turned->bottomRight->X);
  EXPECT_EQ(loaded->bottomRight->Y, turned->bottomRight->Y);
  EXPECT_NEAR(loaded->topRight->X, turned->topRight->X, 1e-3);
  EXPECT_NEAR(loaded->bottomLeft->Y, turned->bottomLeft->Y, 1e-3);
}

TEST(elementSettings, ALegacyShadowFlagOfFalseMakesTheShadowColourTransparent) {
  const CFDictionaryPtr d = saved();
  // The distance alone keeps shadow() true, so the old flag acts through the colour's alpha and
  // not through the distance.
  put(d, "shadowDistance", Variant(4.0));
  put(d, "shadow", Variant(false));
  auto e = std::make_shared<bareElement>();
  e->setSettings(d);
  EXPECT_EQ(e->shadowColor->Alpha(), 0);
  EXPECT_TRUE(e->shadow());

  // The same element is loaded again to show that the transparency from the first load does not
  // stick.
  put(d, "shadow", Variant(true));
  e->setSettings(d);
  EXPECT_EQ(e->shadowColor->Alpha(), 1);
}

// A load is not undone when it fails, so the values left behind reveal the order of reading.
// Changing that order changes what a half-loaded element holds.
TEST(elementSettings, ALoadStopsAtAMissingCornerOrShadowColourKeepingWhatCameBefore) {
  {
    SCOPED_TRACE("no shadowColor");
    const CFDictionaryPtr d = saved();
    d->Remove("shadowColor");
    // The blur is read before the colour and is kept. The distance and the blend mode come after
    // it, so they stay at 0 and overlay although the dictionary has both.
    put(d, "shadowBlur", Variant(3.0));
    put(d, "shadowDistance", Variant(4.0));
    put(d, "blendMode", Variant(int32_t(0)));
    auto e = std::make_shared<bareElement>();
    e->layerBlendMode = coregraphics::kCGBlendModeOverlay;
    EXPECT_THROW(e->setSettings(d), framework::UnsupportedFormatException);
    EXPECT_EQ(e->shadowBlur, 3);
    EXPECT_EQ(e->shadowDistance, 0);
    EXPECT_EQ(e->layerBlendMode, coregraphics::kCGBlendModeOverlay);
  }
  {
    SCOPED_TRACE("no topLeft");
    const CFDictionaryPtr d = saved();
    d->Remove("topLeft");
    // Alpha and the rotation are applied before the corners are read, so both hold their new
    // values when the missing corner throws.
    put(d, "alpha", Variant(0.5f));
    put(d, "rotation", Variant(20.0f));
    auto e = std::make_shared<bareElement>();
    EXPECT_THROW(e->setSettings(d), framework::NilObjectException);
    EXPECT_EQ(e->Alpha, 0.5f);
    EXPECT_EQ(e->rotation(), 20);
  }
}

TEST(elementSettings, TheKindsOwnSettingsLoadBeforeTheCornersAndOnlyWhenItTakesThem) {
  auto source = placed<ownSettingsElement>(0, 0, 100, 50);
  source->own = 42;
  const CFDictionaryPtr d = source->getSettings();
  auto loaded = std::make_shared<ownSettingsElement>();
  loaded->setSettings(d);
  EXPECT_EQ(loaded->own, 42);
  // The element must be a fresh one for this check: its corner is still null when its own settings
  // arrive, which proves that they come first. An element loaded before would show its earlier
  // corner.
  EXPECT_EQ(loaded->topLeftWhenLoaded, nullptr);

  // A value of the wrong kind throws for the kind that takes element settings. bareElement does
  // not override handlesSetElementSettings, and the same dictionary loads into it without
  // complaint.
  put(d, "elementSettings", Variant("not a dictionary"));
  EXPECT_THROW(loaded->setSettings(d), framework::TypeMismatchException);
  auto bare = std::make_shared<bareElement>();
  EXPECT_NO_THROW(bare->setSettings(d));
}

// Either a distance or a blur is enough, and the last case shows that a fully transparent colour
// does not switch the shadow off.
TEST(elementSettings, TheShadowIsOnForAnyDistanceOrBlurWhateverTheColour) {
  const struct {
    double distance, blur;
    bool transparent;
    bool shadow;
  } cases[] = {{0, 0, false, false}, {0, 0.5, false, true}, {4, 0, false, true}, {4, 0, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.distance) + " / " + std::to_string(c.blur));
    // A new element for each case keeps one case's distance, blur or colour from carrying over to
    // the next.
    bareElement e;
    e.shadowDistance = c.distance;
    e.shadowBlur = c.blur;
    if (c.transparent) e.shadowColor = e.shadowColor->colorWithAdjustingAlpha(0);
    EXPECT_EQ(e.shadow(), c.shadow);
  }
}
