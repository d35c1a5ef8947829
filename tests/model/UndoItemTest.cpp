// Undo records: the saved form of every kind of value and the reading of it.
#include "model/undoItem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CoreFoundation.h"
#include "bridge/cocoa/NSColor.h"
#include "graphics/CGColor.h"
#include "graphics/Geometry.h"
#include "graphics/GeometrySavedForm.h"
#include "platform/corefoundation/CFBase.h"
#include "platform/framework/Date.h"
#include "platform/framework/Exceptions.h"
#include "tests/model/ModelFixtures.h"

namespace {

using framework::Variant;

bool hasKey(const CFDictionaryPtr& d, const char* key) { return d->HasKey(key); }

Variant stored(const CFDictionaryPtr& d, const char* key) { return CoreFoundation::CFValue(d, key, nullptr); }

std::string text(const CFDictionaryPtr& d, const char* key) { return CoreFoundation::Value(d, key, "<none>").utf8(); }

// A record of the fields read back: a fresh record with the dictionary.
undoItem readBack(const CFDictionaryPtr& d) {
  // Starting from a fresh record means that each field seen afterwards comes from the dictionary
  // or is a default, never a leftover of the record that was written.
  undoItem item;
  item.settings(d);
  return item;
}

CFDictionaryPtr dictionaryWith(std::initializer_list<std::pair<const char*, Variant>> entries) {
  auto d = std::make_shared<CFDictionary>();
  for (const auto& [key, value] : entries) CoreFoundation::Value(d, key) = value;
  return d;
}

// The assertion on null leaves only this helper, before the colour is used. The components are
// compared as nearly equal floats because they may have passed through a text form.
void expectSameColour(const CGColorPtr& color, float r, float g, float b, float a) {
  ASSERT_TRUE(color);
  EXPECT_FLOAT_EQ(color->Red(), r);
  EXPECT_FLOAT_EQ(color->Green(), g);
  EXPECT_FLOAT_EQ(color->Blue(), b);
  EXPECT_FLOAT_EQ(color->Alpha(), a);
}

}  // namespace

// Each row is one kind of value with its saved form and the form it is read back in, which need
// not be the same kind: an NSColor comes back as a CGColor.
TEST(undoItem, EveryKindOfValueIsWrittenAndReadBack) {
  model_fixtures::fakeImageSide images;
  const auto libraryPicture = model_fixtures::fakeImageSide::ref("U-LIBRARY");
  // Makes the picture known to the fake library. Only its identifier is saved, so without this the
  // row would read back nil, as in the test after this one.
  images.clipArt("holder", libraryPicture);

  auto array = std::make_shared<CFArray>();
  array->AddValue(std::make_shared<CFString>(framework::String("one")));
  auto dictionary = dictionaryWith({{"pages", Variant(2)}});
  const auto cocoaColor = NSColor::colorWithCalibratedRedGreenBlueAlpha(1, 0.5f, 0, 1);
  const auto deviceColor = CGColor::RGB(0.25f, 0.5f, 1, 0.75f);
  const auto date = std::make_shared<framework::Date>(2026, 12, 24, 18, 30, 0, 1);
  const auto point = CoreGraphics::makePoint(10.5f, 20);

  struct row {
    const char* name;
    Variant value;
    const char* valueType;  // nullptr: no "valueType"
    // The first check sees the saved dictionary, the second the value a fresh record reads from
    // it. Many capture locals of the test by reference, which works because the rows are used
    // before the test returns.
    std::function<void(const CFDictionaryPtr& written)> checkWritten;
    std::function<void(const Variant& readBack)> checkRead;
  };
  const row rows[] = {
      {"nil", Variant(), nullptr, [](const CFDictionaryPtr& d) { EXPECT_FALSE(hasKey(d, "value")); },
       [](const Variant& v) { EXPECT_TRUE(v.isNull()); }},
      {"integer", Variant(int32_t(3)), nullptr, [](const CFDictionaryPtr& d) { EXPECT_EQ(text(d, "value"), "3"); },
       [](const Variant& v) {
         // Checks for any numeric kind, not a particular one, and then the number itself.
         EXPECT_TRUE(v.isNumeric());
         EXPECT_EQ(v.int32Value(), 3);
       }},
      {"point", Variant(point), "CGPoint",
       [](const CFDictionaryPtr& d) {
         // A point is saved as an array of two numbers, X before Y. Both 10.5 and 20 are exact as
         // float and double, so plain equality is enough.
         auto saved = stored(d, "value").objectAs<CFArray>();
         ASSERT_TRUE(saved);
         ASSERT_EQ(saved->Count(), 2);
         EXPECT_EQ(CFType::CreateVariant(saved->GetValue(0), true).doubleValue(), 10.5);
         EXPECT_EQ(CFType::CreateVariant(saved->GetValue(1), true).doubleValue(), 20);
       },
       [&](const Variant& v) {
         auto p = v.objectAs<CoreGraphics::point>();
         ASSERT_TRUE(p);
         // Compares pointers: reading makes a new point, so changing it later cannot alter the one
         // that was saved.
         EXPECT_NE(p, point);
         EXPECT_EQ(p->X, 10.5f);
         EXPECT_EQ(p->Y, 20.0f);
       }},
      {"CGColor", Variant(deviceColor), "NSColor",
       [&](const CFDictionaryPtr& d) {
         // The device colour is turned into an NSColor first and saved as that colour's text,
         // which is why its type name is "NSColor" as well.
         const auto reference = dynamic_cast<coregraphics::CGColorRef>(deviceColor->Handle());
         EXPECT_EQ(text(d, "value"),
                   NSColor::colorWithCGColorRef(reference)->stringValue(NSColor::kNSColorString).toUTF8());
       },
       [](const Variant& v) { expectSameColour(v.objectAs<CGColor>(), 0.25f, 0.5f, 1, 0.75f); }},
      {"NSColor", Variant(cocoaColor), "NSColor",
       [&](const CFDictionaryPtr& d) {
         EXPECT_EQ(text(d, "value"), cocoaColor->stringValue(NSColor::kNSColorString).toUTF8());
         // rfind from position 0 can only match at the very start, so this asks whether the text
         // begins with the prefix.
         EXPECT_EQ(text(d, "value").rfind("NSColor{", 0), 0u);
       },
       [](const Variant& v) {
         // Both kinds of colour share one type name, so the reader cannot tell which was saved and
         // gives a CGColor for either.
         EXPECT_FALSE(v.objectAs<NSColor>());
         expectSameColour(v.objectAs<CGColor>(), 1, 0.5f, 0, 1);
       }},
      {"CFArray", Variant(array), "CFArray",
       [&](const CFDictionaryPtr& d) { EXPECT_EQ(stored(d, "value").objectAs<CFArray>()->Handle(), array->Handle()); },
       [&](const Variant& v) {
         // Writing must store the very same array, hence the handles are compared; reading is held
         // only to equal contents through CFEqual. The dictionary row below does the same.
         auto a = v.objectAs<CFArray>();
         ASSERT_TRUE(a);
         EXPECT_TRUE(corefoundation::CFEqual(a->Handle(), array->Handle()));
       }},
      {"CFDictionary", Variant(dictionary), "CFDictionary",
       [&](const CFDictionaryPtr& d) {
         EXPECT_EQ(stored(d, "value").objectAs<CFDictionary>()->Handle(), dictionary->Handle());
       },
       [&](const Variant& v) {
         auto back = v.objectAs<CFDictionary>();
         ASSERT_TRUE(back);
         EXPECT_TRUE(corefoundation::CFEqual(back->Handle(), dictionary->Handle()));
       }},
      {"image reference", Variant(libraryPicture), "imageManagement.imageRef",
       [](const CFDictionaryPtr& d) { EXPECT_EQ(text(d, "value"), "U-LIBRARY"); },
       [&](const Variant& v) { EXPECT_EQ(v.objectValue(), libraryPicture); }},
      {"string", Variant("Helvetica"), nullptr,
       [](const CFDictionaryPtr& d) { EXPECT_EQ(text(d, "value"), "Helvetica"); },
       [](const Variant& v) {
         // A plain string has no type name, so it must come back as text with its case unchanged.
         EXPECT_TRUE(v.isText());
         EXPECT_TRUE(v.stringValue().equalsExactly("Helvetica"));
       }},
      {"Boolean", Variant(true), nullptr, [](const CFDictionaryPtr& d) { EXPECT_EQ(text(d, "value"), "True"); },
       [](const Variant& v) { EXPECT_EQ(v, Variant(true)); }},
      {"date", Variant(date), nullptr, [](const CFDictionaryPtr& d) { EXPECT_TRUE(hasKey(d, "value")); },
       [&](const Variant& v) { EXPECT_EQ(v, Variant(date)); }},
  };

  // An ASSERT inside a row's check leaves only that lambda, so the remaining rows still run, and
  // the trace names the row that failed.
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    undoItem item;
    item.action = "objectChangeProperty";
    item.caption = "Change";
    item.propertyName = "property";
    item.Value = r.value;
    const CFDictionaryPtr written = item.settings();
    EXPECT_EQ(text(written, "action"), "objectChangeProperty");
    EXPECT_EQ(text(written, "caption"), "Change");
    // The identifier was never set, yet the key is written with an empty text. A null object, by
    // contrast, leaves its key out.
    EXPECT_EQ(text(written, "ID"), "");
    EXPECT_EQ(text(written, "propertyName"), "property");
    EXPECT_FALSE(hasKey(written, "objectRef"));
    if (r.valueType)
      EXPECT_EQ(text(written, "valueType"), r.valueType);
    else
      EXPECT_FALSE(hasKey(written, "valueType"));
    r.checkWritten(written);

    const undoItem back = readBack(written);
    EXPECT_TRUE(back.action.equalsExactly("objectChangeProperty"));
    EXPECT_TRUE(back.propertyName.equalsExactly("property"));
    r.checkRead(back.Value);
  }
}

TEST(undoItem, AnImageReferenceTheLibraryNoLongerHoldsReadsAsNil) {
  model_fixtures::fakeImageSide images;
  undoItem item;
  // The reference is never added to the library, so its identifier is saved but finds nothing when
  // it is read, and the value becomes nil without an error.
  item.Value = Variant(model_fixtures::fakeImageSide::ref("U-GONE"));
  EXPECT_TRUE(readBack(item.settings()).Value.isNull());
}

TEST(undoItem, ValueTypesAreNamedIgnoringCaseAndUnknownOnesKeepTheValue) {
  {
    undoItem item;
    // The lower-case name must choose the point reader; otherwise the value would not come back as
    // a point.
    item.settings(dictionaryWith(
        {{"valueType", "cgpoint"}, {"value", Variant(CoreGraphics::asCFArray(CoreGraphics::makePoint(1, 2)))}}));
    auto p = item.Value.objectAs<CoreGraphics::point>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->X, 1.0f);
    EXPECT_EQ(p->Y, 2.0f);
  }
  for (const char* type : {"none", "Foo"}) {
    SCOPED_TRACE(type);
    undoItem item;
    // The 7 set beforehand tells the outcomes apart: 3 would mean the value was read in spite of
    // its unknown type, and nil that it was cleared.
    item.Value = Variant(7);
    item.settings(dictionaryWith({{"valueType", type}, {"value", Variant(3)}}));
    EXPECT_EQ(item.Value, Variant(7));
  }
}

TEST(undoItem, TheObjectIsWrittenByItsIdentifierAndNeverRead) {
  undoItem item;
  item.objectRef = model_fixtures::makeElement("e");
  item.objectRef->objectID = 4711;
  const CFDictionaryPtr written = item.settings();
  // The default 0 differs from 4711, so a missing key cannot pass.
  EXPECT_EQ(CoreFoundation::Value(written, "objectRef", 0), Variant(4711));
  // A record cannot find the live element for an identifier by itself, so reading leaves the
  // object null; restoreStack on the engine does the binding.
  EXPECT_FALSE(readBack(written).objectRef);
}

TEST(undoItem, MissingKeysKeepTheFields) {
  undoItem item;
  item.caption = "Move ";
  item.action = "objectMoveThroughStack";
  item.Value = Variant(2);
  // The dictionary holds nothing but "ID", so the other fields must keep what was set above, down
  // to the blank at the end of "Move ".
  item.settings(dictionaryWith({{"ID", "record-1"}}));
  // equalsExactly is used because the ordinary comparison of these strings ignores case.
  EXPECT_TRUE(item.caption.equalsExactly("Move "));
  EXPECT_TRUE(item.action.equalsExactly("objectMoveThroughStack"));
  EXPECT_TRUE(item.ID.equalsExactly("record-1"));
  EXPECT_EQ(item.Value, Variant(2));
}

TEST(undoItem, AValueThatCannotBeReadAsItsTypeRaisesWithTheEarlierFieldsSet) {
  {
    undoItem item;
    // The point reader wants an array and gets a text. Action and property name are read before
    // the value, so they are already set when the exception leaves; a caller that catches it holds
    // a partly filled record.
    EXPECT_THROW(item.settings(dictionaryWith({{"action", "objectChangeProperty"},
                                               {"propertyName", "location"},
                                               {"valueType", "CGPoint"},
                                               {"value", "10, 20"}})),
                 framework::TypeMismatchException);
    EXPECT_TRUE(item.action.equalsExactly("objectChangeProperty"));
    EXPECT_TRUE(item.propertyName.equalsExactly("location"));
  }
  {
    undoItem item;
    // The text is of the right kind but not in the form NSColor writes, so a different exception
    // is raised from the one above.
    EXPECT_THROW(item.settings(dictionaryWith({{"caption", "Fill"}, {"valueType", "NSColor"}, {"value", "crimson"}})),
                 framework::UnsupportedFormatException);
    EXPECT_TRUE(item.caption.equalsExactly("Fill"));
  }
}
