/*
 * Checks how the base class wraps the events a subclass implements: saving calls getSettings and
 * then stores the identifier, loading restores the identifier and then calls setSettings, and nil
 * settings lead to setDefaultProperties instead. A recording subclass logs the events in order and
 * can be told to answer nil, refuse or write a conflicting key. The later tests replace the random
 * source to fix which identifiers are drawn, both at construction and in recreateID.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bridge/cf/CFNumber.h"
#include "bridge/cf/CoreFoundation.h"
#include "model/serializableObject.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Random.h"

namespace cf = corefoundation;

namespace {

// Records the events it receives; its settings are one "width" entry.
class RecordingObject : public serializableObject {
 public:
  RecordingObject() = default;
  // The flag's value is ignored; its presence selects the base constructor that starts objectID at
  // 0 instead of a drawn number.
  explicit RecordingObject(bool pageLike) : serializableObject(noIdentifier) { (void)pageLike; }

  std::vector<std::string> events;
  // Drawn identifiers are never negative, so -1 means that setSettings has not run yet.
  int32_t identifierSeenBySetSettings = -1;
  double width = 0;
  bool giveNoSettings = false;
  bool writeOwnObjectID = false;
  bool throwAfterLoading = false;
  bool setValueAnswer = false;

 protected:
  void setDefaultProperties() override { events.push_back("setDefaultProperties"); }
  CFDictionaryPtr getSettings() override {
    events.push_back("getSettings");
    if (giveNoSettings) return nullptr;
    auto d = std::make_shared<CFDictionary>();
    CoreFoundation::Value(d, "width") = width;
    if (writeOwnObjectID) CoreFoundation::Value(d, "_objectID") = framework::Variant("x");
    return d;
  }
  void setSettings(const CFDictionaryPtr& d) override {
    events.push_back("setSettings");
    identifierSeenBySetSettings = objectID;
    // The current width is the fallback, so a dictionary without the entry leaves it unchanged.
    width = CoreFoundation::Value(d, "width", width).doubleValue();
    // Thrown only after the assignments, so a test can see what a failed load leaves behind.
    if (throwAfterLoading) throw framework::RuntimeException("RecordingObject.setSettings: refused");
  }
  bool setValue(const framework::String& name, const framework::Variant& value) override {
    events.push_back("setValue " + name.toUTF8() + "=" + value.utf8());
    return setValueAnswer;
  }
};

CFDictionaryPtr dictionaryWith(const framework::Variant& objectID, double width) {
  auto d = std::make_shared<CFDictionary>();
  CoreFoundation::Value(d, "_objectID") = objectID;
  CoreFoundation::Value(d, "width") = width;
  return d;
}

}  // namespace

TEST(serializableObject, AssigningSettingsRestoresTheIdentifierBeforeTheSubclassLoads) {
  RecordingObject object;
  object.objectID = 42;
  // With no "_objectID" entry the object keeps the identifier it had, 42.
  auto withoutID = std::make_shared<CFDictionary>();
  CoreFoundation::Value(withoutID, "width") = 3.5;
  object.settings(withoutID);
  EXPECT_EQ(object.objectID, 42);
  EXPECT_EQ(object.width, 3.5);

  object.settings(dictionaryWith(int32_t(5), 1));
  // The subclass already sees 5 inside setSettings, so it may rely on objectID while it loads.
  EXPECT_EQ(object.identifierSeenBySetSettings, 5);
  EXPECT_EQ(object.objectID, 5);
  EXPECT_EQ(object.events, (std::vector<std::string>{"setSettings", "setSettings"}));
}

TEST(serializableObject, SavedIdentifiersConvertByTheFrameworkRuleAndAreKeptAsStored) {
  // Fractions are cut towards zero, so -7.9 gives -7 and not -8. Values too large for 32 bits stop
  // at the maximum: 1e12 and 2^40 both give 2147483647. Negative identifiers are not corrected.
  const struct {
    framework::Variant stored;
    int32_t expected;
  } cases[] = {
      {7.9, 7},
      {-7.9, -7},
      {1e12, 2147483647},
      {int32_t(-5), -5},
      {int32_t(20000000), 20000000},  // beyond the range new identifiers come from
      {int64_t(1) << 40, 2147483647},
  };
  for (const auto& c : cases) {
    RecordingObject object;
    object.settings(dictionaryWith(c.stored, 0));
    EXPECT_EQ(object.objectID, c.expected) << c.stored.utf8();
  }
}

TEST(serializableObject, NilSettingsRaiseOnlySetDefaultProperties) {
  RecordingObject object;
  object.objectID = 9;
  // Nil means "use the defaults": no setSettings, and the identifier 9 stays.
  object.settings(CFDictionaryPtr());
  EXPECT_EQ(object.events, std::vector<std::string>{"setDefaultProperties"});
  EXPECT_EQ(object.objectID, 9);
  object.setDefaults();
  EXPECT_EQ(object.events.size(), 2u);
}

TEST(serializableObject, ReadingSettingsStoresTheIdentifierAsAnInteger) {
  RecordingObject object;
  object.objectID = 1234567;
  object.writeOwnObjectID = true;
  object.width = 2;
  const CFDictionaryPtr d = object.settings();
  ASSERT_NE(d, nullptr);
  // The stored number's type is checked as well as its value, because a double of the same value
  // would be saved in another form.
  auto* stored = cf::cf_cast<cf::NumberObject>(d->GetValue("_objectID"));
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(cf::CFNumberGetType(stored), cf::kCFNumberSInt32Type);
  EXPECT_EQ(CoreFoundation::Value(d, "_objectID", nullptr), framework::Variant(int32_t(1234567)));
  EXPECT_EQ(CoreFoundation::Value(d, "width", nullptr).doubleValue(), 2.0);
  // Two entries, width and identifier: the base overwrites the subclass's "x" under the same key
  // and adds no second one.
  EXPECT_EQ(d->Count(), 2);

  RecordingObject pageLike(true);
  EXPECT_EQ(pageLike.objectID, 0);
  EXPECT_EQ(CoreFoundation::Value(pageLike.settings(), "_objectID", nullptr), framework::Variant(int32_t(0)));
}

TEST(serializableObject, UnimplementedEventsGiveNilAndDoNothing) {
  serializableObject plain;
  const int32_t identifier = plain.objectID;
  EXPECT_EQ(plain.settings(), nullptr);
  EXPECT_TRUE(plain.valueGet("width").isNull());
  EXPECT_TRUE(plain.Clone().isNull());
  plain.valueSet("width", 3);
  plain.setDefaults();
  plain.settings(CFDictionaryPtr());
  // An empty dictionary is not nil, but it carries no identifier either, so the drawn one has to
  // survive this call too.
  plain.settings(std::make_shared<CFDictionary>());
  EXPECT_EQ(plain.objectID, identifier);

  RecordingObject givesNone;
  givesNone.giveNoSettings = true;
  // Nil from getSettings is passed on; no dictionary is made just to hold the identifier.
  EXPECT_EQ(givesNone.settings(), nullptr);
  EXPECT_EQ(givesNone.events, std::vector<std::string>{"getSettings"});
}

TEST(serializableObject, ValueSetIgnoresTheHandlersAnswer) {
  RecordingObject object;
  object.setValueAnswer = false;
  // A handler that answers false has refused the value, but the caller gets no error.
  EXPECT_NO_THROW(object.valueSet("opacity", 0.5));
  EXPECT_EQ(object.events, std::vector<std::string>{"setValue opacity=0.5"});
}

TEST(serializableObject, AFailingHandlerLeavesItsChangesInPlace) {
  RecordingObject object;
  object.throwAfterLoading = true;
  // Nothing is rolled back: the identifier was set before setSettings ran and the width before it
  // threw, so both new values remain.
  EXPECT_THROW(object.settings(dictionaryWith(int32_t(77), 8.25)), framework::RuntimeException);
  EXPECT_EQ(object.objectID, 77);
  EXPECT_EQ(object.width, 8.25);

  // A saved identifier of a type no number conversion takes reaches the
  // caller too, before the subclass sees the dictionary.
  auto badID = std::make_shared<CFDictionary>();
  CoreFoundation::Value(badID, "_objectID") = std::make_shared<CFDictionary>();
  RecordingObject other;
  EXPECT_THROW(other.settings(badID), framework::TypeMismatchException);
  EXPECT_TRUE(other.events.empty());
}

TEST(serializableObject, NewIdentifiersScaleTheRandomNumber) {
  // The draw is multiplied by 16581375 and cut: 0.5 gives 8290687.5 and so 8290687. The largest
  // double below 1 gives 16581374; rounding it instead would reach the count itself, one past the
  // range.
  const struct {
    double r;
    int32_t expected;
  } cases[] = {
      {0.0, 0},
      {0.5, 8290687},
      {std::nextafter(1.0, 0.0), 16581374},
  };
  for (const auto& c : cases) {
    framework::ScopedRandomSource source([&] { return c.r; });
    RecordingObject fresh;
    EXPECT_EQ(fresh.objectID, c.expected) << c.r;
    // A value no draw can give, so the next check proves that recreateID wrote the identifier.
    fresh.objectID = -1;
    fresh.recreateID();
    EXPECT_EQ(fresh.objectID, c.expected) << c.r;
  }
}

TEST(serializableObject, RecreateIDDrawsAgainWhileTheIdentifierIsTaken) {
  // Exactly four draws are used: one by the constructor and three by recreateID. Another draw
  // would read past the array.
  const double draws[] = {0.0, 0.5, 0.25, 0.75};
  size_t next = 0;
  framework::ScopedRandomSource source([&] { return draws[next++]; });
  RecordingObject object;  // takes the first draw
  EXPECT_EQ(object.objectID, 0);

  std::vector<int32_t> asked;
  object.recreateID([&](int32_t candidate) {
    asked.push_back(candidate);
    // True means "taken". The candidate is counted before the answer, so the first two are refused
    // and the third, 0.75 * 16581375 cut to 12436031, is kept.
    return asked.size() <= 2;
  });
  EXPECT_EQ(asked, (std::vector<int32_t>{8290687, 4145343, 12436031}));
  EXPECT_EQ(object.objectID, 12436031);
}

TEST(serializableObject, RecreateIDGivesUpWhenNoIdentifierIsFree) {
  // The source repeats one number and the callback calls it taken, so recreateID can end only by
  // giving up. The identifier is assigned after a candidate is accepted, which is why 3 remains.
  framework::ScopedRandomSource source([] { return 0.5; });
  RecordingObject object;
  object.objectID = 3;
  EXPECT_THROW(object.recreateID([](int32_t) { return true; }), framework::RuntimeException);
  EXPECT_EQ(object.objectID, 3);
}

TEST(serializableObject, DrawnIdentifiersStayInRange) {
  // Here the ordinary random source is used, so this samples the range from 0 up to but not
  // including kIdentifierCount.
  for (int i = 0; i < 2000; ++i) {
    serializableObject object;
    ASSERT_GE(object.objectID, 0);
    ASSERT_LT(object.objectID, serializableObject::kIdentifierCount);
  }
}
