// The toolkit colour: construction, the component readers, the hex text
// form, the shared colours and the theme text colours.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>

#include "graphics/CGColor.h"
#include "platform/coregraphics/ThemeTextColor.h"
#include "platform/framework/Exceptions.h"

namespace cf = corefoundation;
namespace cg = coregraphics;

namespace {

struct RGBA {
  float r, g, b, a;
};

// Each field comes from its own reader call, so a failure points at one reader rather than at the
// stored components.
RGBA componentsOf(const CGColorPtr& color) { return {color->Red(), color->Green(), color->Blue(), color->Alpha()}; }

// The ASSERT leaves only this helper, so a null colour fails its own row and the calling loop goes
// on. The float comparison allows a few units in the last place, enough for division by 255 but
// not for a wrong scale.
void expectComponents(const CGColorPtr& color, RGBA expected, const std::string& name) {
  ASSERT_TRUE(color) << name;
  const RGBA got = componentsOf(color);
  EXPECT_FLOAT_EQ(got.r, expected.r) << name;
  EXPECT_FLOAT_EQ(got.g, expected.g) << name;
  EXPECT_FLOAT_EQ(got.b, expected.b) << name;
  EXPECT_FLOAT_EQ(got.a, expected.a) << name;
}

// A colour of the raw components in a space, owned by the wrapper.
CGColorPtr colorIn(cg::CGColorSpaceRef space, std::vector<float> components) {
  // The colour has to hold its own reference to the space, because the caller's newly created one
  // is released on the next line.
  auto color = std::make_shared<CGColor>(space, components);
  cg::CGColorSpaceRelease(space);
  return color;
}

}  // namespace

TEST(CGColor, FactoriesScaleTheirComponentsAndTextsReadAsHexPairs) {
  // Divided in double and then narrowed, so the expected value is rounded once.
  const float b128 = float(128 / 255.0);
  // The RGB rows fix the scaling rule: a single red, green or blue value above 1 divides those
  // three by 255, so (2, 0.5, 0.5) becomes (2/255, 0.5/255, 0.5/255), while alpha 200 stays 200.
  // In the YUV row green is 1 − 0.395 × 0.1 = 0.9605. In the text rows a lone last digit counts as
  // a whole pair: "0000FF8" has alpha 8/255. "FFZZ" reads ZZ as green 0 and the missing blue as 0,
  // yet a missing alpha gives 1.
  const struct {
    const char* name;
    CGColorPtr color;
    RGBA expected;
  } rows[] = {
      {"RGB on the 255 scale", CGColor::RGB(255, 128, 0, 1), {1, b128, 0, 1}},
      {"RGB of exactly 1 stays", CGColor::RGB(1, 1, 1, 1), {1, 1, 1, 1}},
      {"one value above 1 divides all three",
       CGColor::RGB(2, 0.5f, 0.5f, 1),
       {float(2 / 255.0), float(0.5 / 255.0), float(0.5 / 255.0), 1}},
      {"alpha is never divided", CGColor::RGB(0.5f, 0.5f, 0.5f, 200), {0.5f, 0.5f, 0.5f, 200}},
      {"nothing is clamped", CGColor::RGB(-0.5f, 0, 0, 1), {-0.5f, 0, 0, 1}},
      {"Grey on the 255 scale", CGColor::Grey(200, 1), {float(200 / 255.0), float(200 / 255.0), float(200 / 255.0), 1}},
      {"YUV keeps each sum within 0 to 1", CGColor::YUV(1, 0.1f, 0, 1), {1, 0.9605f, 1, 1}},
      {"framework colour ignores its top byte",
       std::make_shared<CGColor>(framework::Color(0xFFFF8000), 0.5f),
       {1, b128, 0, 0.5f}},
      {"Create of empty text", CGColor::Create(""), {0, 0, 0, 0}},
      {"Create trims and drops &H", CGColor::Create(" &HFF0000 "), {1, 0, 0, 1}},
      {"Create of six digits", CGColor::Create("00FF00"), {0, 1, 0, 1}},
      {"Create of seven digits", CGColor::Create("0000FF8"), {0, 0, 1, float(8 / 255.0)}},
      {"Create with alpha", CGColor::Create("FF800080"), {1, b128, 0, float(128 / 255.0)}},
      {"Create: missing and non-hex pairs read 0", CGColor::Create("FFZZ"), {1, 0, 0, 1}},
  };
  for (const auto& row : rows) expectComponents(row.color, row.expected, row.name);
}

TEST(CGColor, ReadersGoThroughTheRGBAForm) {
  // Bytes are cut off, not rounded: 0.25 × 255 = 63.75 gives 3F, and 0.999 × 255 = 254.7 gives FE.
  // The CMYK row has four inks and then alpha; red is (1 − 0.5) × (1 − 0.5) = 0.25 and green is (1
  // − 0) × (1 − 0.5) = 0.5. The colour value keeps its top byte 0, so alpha shows up only as the
  // fourth pair of the text. The last row reads back unclamped components and saturates just when
  // bytes are made.
  const struct {
    const char* name;
    CGColorPtr color;
    RGBA rgba;
    uint32_t colorValue;
    const char* text;
  } rows[] = {
      {"RGB", CGColor::RGB(0, 1, 0, 0.2f), {0, 1, 0, 0.2f}, 0x0000FF00, "00FF0033"},
      {"grey gives r = g = b",
       colorIn(cg::CGColorSpaceCreateDeviceGray(), {0.25f, 0.5f}),
       {0.25f, 0.25f, 0.25f, 0.5f},
       0x003F3F3F,
       "3F3F3F7F"},
      {"CMYK",
       colorIn(cg::CGColorSpaceCreateDeviceCMYK(), {0.5f, 0, 1, 0.5f, 1}),
       {0.25f, 0.5f, 0, 1},
       0x003F7F00,
       "3F7F00FF"},
      {"above 1 and below 0 saturate",
       colorIn(cg::CGColorSpaceCreateDeviceRGB(), {1.5f, -0.5f, 0.999f, 1.5f}),
       {1.5f, -0.5f, 0.999f, 1.5f},
       0x00FF00FE,
       "FF00FEFF"},
  };
  for (const auto& row : rows) {
    expectComponents(row.color, row.rgba, row.name);
    EXPECT_EQ(row.color->ColorValue().value, row.colorValue) << row.name;
    EXPECT_EQ(row.color->StringValue().toUTF8(), row.text) << row.name;
  }
  // White adds up three weights, so rounding is allowed for; pure green below leaves one weight
  // and can be compared exactly.
  EXPECT_FLOAT_EQ(CGColor::White()->Luminance(), 1.0f);
  EXPECT_EQ(CGColor::RGB(0, 1, 0, 1)->Luminance(), 0.587f);
  EXPECT_EQ(CGColor::RGB(1, 0, 1, 1)->ChromaU(), 0);  // unscaled: in-range colours give 0
  EXPECT_EQ(CGColor::RGB(1, 0, 0, 1)->ChromaV(), 0);
}

// Conversion to bytes cuts off fractions, so a byte divided by 255 and multiplied back must not
// land just under itself, or it would lose 1 on each trip.
TEST(CGColor, ByteValuedColoursSurviveEveryConversion) {
  for (uint32_t i = 0; i < 256; ++i) {
    // Red runs up, green runs down, and blue wraps: i = 37 gives 259, stored as 3. As 7 is odd,
    // blue also meets each byte value once.
    const framework::Color bytes = framework::Color::rgb(uint8_t(i), uint8_t(255 - i), uint8_t(i * 7));
    CGColor made(bytes, 1);
    ASSERT_EQ(made.ColorValue().value, bytes.value) << i;
    const CGColorPtr fromText = CGColor::Create(made.StringValue());
    ASSERT_EQ(fromText->StringValue().toUTF8(), made.StringValue().toUTF8()) << i;
    // Equal text would still allow components that differ by less than a byte step; the native
    // comparison rules that out.
    ASSERT_TRUE(cg::CGColorEqualToColor(static_cast<cg::CGColorRef>(fromText->Handle()),
                                        static_cast<cg::CGColorRef>(made.Handle())))
        << i;
  }
}

TEST(CGColor, AdjustingAlphaMakesANewColour) {
  const CGColorPtr orange = CGColor::RGB(1, 0.5f, 0, 1);
  const CGColorPtr faded = orange->colorWithAdjustingAlpha(0.25);
  expectComponents(faded, {1, 0.5f, 0, 0.25f}, "faded");
  // The source keeps its alpha, which matters because colours are passed around by shared pointer.
  EXPECT_EQ(orange->Alpha(), 1.0f);
  // A wrapper around no native colour can be built; it throws only when it is asked to work.
  EXPECT_THROW(CGColor(nullptr, false).colorWithAdjustingAlpha(0.5), framework::NilObjectException);
}

TEST(CGColor, ComponentConstructorNeedsTheSpaceAndEnoughValues) {
  cg::CGColorSpaceRef rgb = cg::CGColorSpaceCreateDeviceRGB();
  // An RGB space needs three components and alpha, so three values are one short. Longer lists are
  // accepted and the surplus is ignored, as the next check shows.
  EXPECT_THROW(CGColor(rgb, {1, 0, 0}), framework::OutOfBoundsException);
  expectComponents(std::make_shared<CGColor>(rgb, std::vector<float>{1, 0, 0, 1, 7, 7}), {1, 0, 0, 1}, "extras");
  // The temporary colour above has gone by now, so a count of 1 shows it gave back whatever it had
  // taken.
  EXPECT_EQ(cf::CFGetRetainCount(rgb), 1);  // the space is only used
  cg::CGColorSpaceRelease(rgb);
  // The four values would be enough for RGB, which leaves the null space as the only reason to
  // throw.
  EXPECT_THROW(CGColor(cg::CGColorSpaceRef(nullptr), {1, 0, 0, 1}), framework::NilObjectException);
  // RGB takes only RGB spaces: four values in a CMYK space would read past them.
  EXPECT_THROW(CGColor::RGB(1, 0, 0, 1, CGColorSpace::Create(cg::CGColorSpaceCreateDeviceCMYK(), false)),
               framework::InvalidArgumentException);
  EXPECT_THROW(CGColor(nullptr, false).Red(), framework::NilObjectException);
}

TEST(CGColor, BlackAndWhiteAreSharedAndOwnedOnce) {
  // Pointer identity, not equal components: two calls must hand out the same wrapper.
  EXPECT_EQ(CGColor::Black().get(), CGColor::Black().get());
  EXPECT_EQ(CGColor::White().get(), CGColor::White().get());
  expectComponents(CGColor::Black(), {0, 0, 0, 1}, "black");
  expectComponents(CGColor::White(), {1, 1, 1, 1}, "white");
  // The shared wrapper holds the one reference. A count of 2 would mean the reference from
  // creation was never given back.
  EXPECT_EQ(cf::CFGetRetainCount(CGColor::Black()->Handle()), 1);
}

TEST(CGColor, TextColorFollowsThePaletteTable) {
  // The palette belongs to the whole application, so it is saved here and put back at the end;
  // otherwise later tests would see these colours.
  const QPalette saved = QGuiApplication::palette();
  QPalette palette = saved;
  palette.setColor(QPalette::Active, QPalette::WindowText, QColor(255, 0, 0));
  palette.setColor(QPalette::Active, QPalette::ButtonText, QColor(0, 255, 0));
  // The inactive push button takes its text from the Disabled group, so this blue has to differ
  // from the Active green for the table to tell them apart.
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0, 0, 255));
  palette.setColor(QPalette::Active, QPalette::HighlightedText, QColor(255, 255, 255));
  // Must come before the TextColor calls, which are expected to answer from the palette now in
  // force.
  QGuiApplication::setPalette(palette);
  const struct {
    int32_t kind;
    RGBA expected;
  } rows[] = {
      {appearance::kThemeTextColorDialogActive, {1, 0, 0, 1}},
      {appearance::kThemeTextColorPushButtonActive, {0, 1, 0, 1}},
      {appearance::kThemeTextColorPushButtonInactive, {0, 0, 1, 1}},
      {appearance::kThemeTextColorPushButtonPressed, {1, 1, 1, 1}},
  };
  for (const auto& row : rows) expectComponents(CGColor::TextColor(row.kind), row.expected, std::to_string(row.kind));
  // Kinds without a palette entry return the shared black itself, so the pointers are compared.
  EXPECT_EQ(CGColor::TextColor(0), CGColor::Black());
  EXPECT_EQ(CGColor::TextColor(999), CGColor::Black());
  QGuiApplication::setPalette(saved);
}
