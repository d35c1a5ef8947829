// The stored text form of colours: writing, reading back bit-exact under a
// decimal-comma locale too, and the reader's exact rules and messages.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>

#include "bridge/cocoa/NSColor.h"
#include "platform/framework/Exceptions.h"
#include "platform/runtime/Registry.h"
#include "tests/support/TestSupport.h"

namespace {

struct RGBA {
  float r, g, b, a;
};

// Comparing bits is stricter than ==, which treats 0 and -0 as equal. The reader test relies on
// this for its "-0" component.
uint32_t bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

// Calibrated RGB components equal bit for bit; "" or what differs.
std::string differenceFrom(const NSColorPtr& color, RGBA expected) {
  if (!color) return "no colour";
  // Colours read from text are expected in calibrated RGB whatever space the text names, so
  // another space is already a failure.
  if (color->colorSpaceName().toUTF8() != "NSCalibratedRGBColorSpace")
    return "space " + color->colorSpaceName().toUTF8();
  const std::vector<float> got = color->getComponents();
  const float want[] = {expected.r, expected.g, expected.b, expected.a};
  if (got.size() != 4) return std::to_string(got.size()) + " components";
  for (size_t i = 0; i < 4; ++i)
    if (bits(got[i]) != bits(want[i]))
      return "component " + std::to_string(i) + " is " + std::to_string(got[i]) + ", not " + std::to_string(want[i]);
  return {};
}

NSColorPtr inSpace(const NSColorSpacePtr& space, std::vector<float> values) {
  return NSColor::colorWithComponentValues(space, values, false);
}

// `text` is the exact form the colour must be written in, and `calibrated` is what reading it must
// give. The two can differ in kind: a white colour is written with 2 components and read back with
// 4.
struct RoundTrip {
  const char* name;
  NSColorPtr color;
  const char* text;
  RGBA calibrated;
};

std::vector<RoundTrip> roundTrips() {
  // The CMYK row works out its expected RGB from these floats, for example red = (1 - 0.2) * (1 -
  // 0.1), about 0.72. A literal 0.72f might differ in the last bit, and the comparison is bit for
  // bit.
  const float c = 0.2f, m = 0.4f, y = 0.6f, k = 0.1f;
  return {
      {"calibrated RGBA",
       NSColor::colorWithCalibratedRedGreenBlueAlpha(1, 0.5019608f, 0, 1),
       "NSColor{NSCalibratedRGBColorSpace 4 1 0.5019608 0 1}",
       {1, 0.5019608f, 0, 1}},
      {"short and tiny components",
       NSColor::colorWithCalibratedRedGreenBlueAlpha(0.1f, 1e-7f, 0.33333334f, 1),
       "NSColor{NSCalibratedRGBColorSpace 4 0.1 1e-07 0.33333334 1}",
       {0.1f, 1e-7f, 0.33333334f, 1}},
      {"device RGB",
       inSpace(NSColorSpace::deviceRGBColorSpace(), {0.25f, 0.7f, 0.75f, 0.5f}),
       "NSColor{NSDeviceRGBColorSpace 4 0.25 0.7 0.75 0.5}",
       {0.25f, 0.7f, 0.75f, 0.5f}},
      {"calibrated white",
       NSColor::colorWithCalibratedWhite(0.5f, 1),
       "NSColor{NSCalibratedWhiteColorSpace 2 0.5 1}",
       {0.5f, 0.5f, 0.5f, 1}},
      {"device CMYK",
       inSpace(NSColorSpace::deviceCMYKColorSpace(), {c, m, y, k, 1}),
       "NSColor{NSDeviceCMYKColorSpace 5 0.2 0.4 0.6 0.1 1}",
       {(1 - c) * (1 - k), (1 - m) * (1 - k), (1 - y) * (1 - k), 1}},
  };
}

// Every way there and back; one line for each problem.
std::vector<std::string> roundTripProblems() {
  native::AutoreleasePool pool;
  std::vector<std::string> problems;
  for (const RoundTrip& row : roundTrips()) {
    // Problems are collected as text and not asserted, because this also runs in a child process
    // that hands back only a number.
    auto fail = [&](const std::string& what) { problems.push_back(std::string(row.name) + ": " + what); };
    const std::string text = row.color->stringValue(NSColor::kNSColorString).toUTF8();
    if (text != row.text) fail("wrote " + text);
    // The text just written is what gets read, so a writer and a reader that disagree show up even
    // when the expected text matches.
    if (std::string d = differenceFrom(NSColor::colorWithString(text), row.calibrated); !d.empty()) fail("read " + d);
    const std::string ciText = row.color->stringValue(NSColor::kCIColorString).toUTF8();
    if (std::string d = differenceFrom(NSColor::colorWithString(ciText), row.calibrated); !d.empty())
      fail("Core Image string " + ciText + ": " + d);
    const std::string velaText = row.color->stringValue(NSColor::kVelaColorString).toUTF8();
    const NSColorPtr fromVela = NSColor::colorWithString(velaText);
    // The third form is judged by its framework colour being equal, not by the bits of its
    // components.
    if (!fromVela || fromVela->VelaColor() != row.color->VelaColor()) fail("framework colour " + velaText);
    // A number that names no representation gives an empty string and no exception.
    if (!row.color->stringValue(5).empty()) fail("representation 5 is not empty");
  }
  return problems;
}

// Returns 0 when all is well, 1 to 99 for the number of problems, 100 when the locale is not
// installed and 101 when it does not use a decimal comma. The count is capped at 99 so that it
// cannot be mistaken for the two special codes.
int problemsUnder(const char* locale) {
  if (!std::setlocale(LC_ALL, locale)) return 100;
  // Without a real decimal comma the run would pass and prove nothing about number parsing.
  if (std::strcmp(locale, "C") != 0 && std::strcmp(std::localeconv()->decimal_point, ",") != 0) return 101;
  const std::vector<std::string> problems = roundTripProblems();
  for (const std::string& p : problems) std::fprintf(stderr, "%s: %s\n", locale, p.c_str());
  return int(std::min<size_t>(problems.size(), 99));
}

TEST(ColorTextForm, EveryFormRoundTripsBitExactUnderEveryLocale) {
  // The first pass runs in this process, where each problem can be reported by its text. The
  // locale passes need children because setlocale changes the whole process and would affect later
  // tests.
  for (const std::string& problem : roundTripProblems()) ADD_FAILURE() << problem;
  for (const char* locale : {"C", "de_DE.UTF-8"}) {
    const int result = testing_support::runInChild([locale] { return problemsUnder(locale); });
    EXPECT_NE(result, 100) << locale << " is not installed (scripts/setup.sh generates it)";
    EXPECT_EQ(result, 0) << locale;
  }
}

// A known space name fixes how many components are needed. With an unknown name such as Foo the
// count chooses: 2 is white and alpha, 4 is RGB and alpha, 5 is CMYK and alpha, and 1 or 3 is
// refused. In the &H form the first byte is inverted alpha: 00 is opaque, and 80 gives 255 - 128 =
// 127, so 127/255. The other three bytes are red, green and blue.
TEST(ColorTextForm, TheReaderAcceptsOrRefusesEachTextWithItsMessage) {
  native::AutoreleasePool pool;
  const char* kData = " doesn't contain enough data.";
  const char* kComponents = " doesn't contain enough components.";
  const char* kFormat = " not a recognized format color string format.";
  const char* kUnsupported = "Unspported Color Data, unable to create the color object.";
  const struct {
    const char* text;
    RGBA expected;
    const char* reason;  // nullptr: reads as `expected`
    bool wholeMessage;   // the reason is the whole message
  } rows[] = {
      {"nscolor{NSCalibratedRGBColorSpace 4 1 0 0 1}", {1, 0, 0, 1}, nullptr, false},
      {"{NSCalibratedRGBColorSpace 4 0 1 0 1}", {0, 1, 0, 1}, nullptr, false},
      {"NSColor{NSCalibratedRGBColorSpace  4  1  0  0  1}", {1, 0, 0, 1}, nullptr, false},
      {"NSColor{NSCalibratedRGBColorSpace 4   1 0 0 1}", {0, 1, 0, 0}, nullptr, false},  // an empty field shifts
      {"NSColor{ NSCalibratedRGBColorSpace 4 1 0 0 1}", {}, kComponents, false},         // the name is "", the count 0
      {"NSColor{NSCalibratedRGBColorSpace 4 1 0 0 1 }", {1, 0, 0, 1}, nullptr, false},
      {" NSColor{NSCalibratedRGBColorSpace 4 1 0 0 1}", {}, kFormat, false},
      {"NSColor{NSCalibratedRGBColorSpace 4 1 0 0 1}\n", {}, kFormat, false},
      {"NSColor{}", {}, kData, false},
      {"{}", {}, kData, false},
      {"NSColor{NSCalibratedRGBColorSpace 0 1 0 0 1}", {}, kComponents, false},
      {"NSColor{NSCalibratedRGBColorSpace -1 1 0 0 1}", {}, kComponents, false},
      {"NSColor{NSCalibratedRGBColorSpace 7 1 0 0 1}", {}, kComponents, false},
      {"NSColor{NSCalibratedRGBColorSpace 4.9 1 0.5 0 1}", {1, 0.5f, 0, 1}, nullptr, false},
      {"NSColor{NSCalibratedRGBColorSpace 4 +1 5e-1 -0 1E0}", {1, 0.5f, -0.0f, 1}, nullptr, false},
      {"&H00FF0000", {1, 0, 0, 1}, nullptr, false},
      {"&h80000000", {0, 0, 0, float(127 / 255.0)}, nullptr, false},
      {"1 0.5 0 1", {1, 0.5f, 0, 1}, nullptr, false},
      {"{1 0 0 1", {0, 0, 0, 1}, nullptr, false},  // a Core Image string; "{1" is no number
      {"", {}, kFormat, false},
      {"NSColor{Foo 2 0.5 1}", {0.5f, 0.5f, 0.5f, 1}, nullptr, false},
      {"NSColor{Foo 5 0 0 0 0 1}", {1, 1, 1, 1}, nullptr, false},
      {"NSColor{Foo 4 1 0 0 1}", {1, 0, 0, 1}, nullptr, false},
      {"NSColor{Foo 1 0.5}", {}, kUnsupported, true},
      {"NSColor{Foo 3 1 0 0}", {}, kUnsupported, true},
      {"NSColor{NSCalibratedRGBColorSpace 2 1 0}", {}, kUnsupported, true},
      {"NSColor{NSDeviceRGBColorSpace 4 0 0 1 1}", {0, 0, 1, 1}, nullptr, false},
      {"NSColor{NSCalibratedWhiteColorSpace 2 0.25 1}", {0.25f, 0.25f, 0.25f, 1}, nullptr, false},
      {"NSColor{NSCustomColorSpace 4 0.2 0.4 0.6 1}", {0.2f, 0.4f, 0.6f, 1}, nullptr, false},
      {"NSColor{NSDeviceCMYKColorSpace 4 0 0 0 0 1}", {}, kUnsupported, true},  // the name wins over the count
  };
  for (const auto& row : rows) {
    if (!row.reason) {
      // An exception in a row that should be read is reported with its text, and the remaining
      // rows still run.
      try {
        EXPECT_EQ(differenceFrom(NSColor::colorWithString(row.text), row.expected), "") << row.text;
      } catch (const std::exception& e) {
        ADD_FAILURE() << row.text << ": " << e.what();
      }
      continue;
    }
    // Most reasons follow the input in double quotes; the unsupported-data message stands alone.
    // Messages are compared character for character.
    const std::string expected = row.wholeMessage ? row.reason : "\"" + std::string(row.text) + "\"" + row.reason;
    try {
      NSColor::colorWithString(row.text);
      // Reached only if nothing was thrown. An exception of another type is not caught here and
      // fails the test.
      ADD_FAILURE() << row.text << " was read";
    } catch (const framework::UnsupportedFormatException& e) {
      EXPECT_EQ(e.message(), expected) << row.text;
    }
  }
}

}  // namespace
