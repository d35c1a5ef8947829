// Toolkit colours through the Cocoa colour and its stored text, the way the
// card model saves and restores them.
#include <gtest/gtest.h>

#include "bridge/cocoa/NSColor.h"
#include "graphics/CGColor.h"
#include "platform/runtime/Registry.h"

namespace cf = corefoundation;
namespace cg = coregraphics;

TEST(ColorInterplay, AWrappedColourOutlivesItsCocoaColourAndIsReleasedOnce) {
  cg::CGColorRef ref = nullptr;
  CGColorPtr kept;
  {
    // Ending the pool lets go of the Cocoa colour, which must happen before the count after the
    // scope is read.
    native::AutoreleasePool pool;
    NSColorPtr color = NSColor::colorWithString("NSColor{NSCalibratedRGBColorSpace 4 1 0.5 0 1}");
    ref = color->CGColorRef();
    ASSERT_TRUE(ref);
    // Taken as a baseline, since the number of references held on the Cocoa side is not what is
    // being tested.
    const cf::CFIndex owned = cf::CFGetRetainCount(ref);
    kept = std::make_shared<CGColor>(ref, true);
    EXPECT_EQ(cf::CFGetRetainCount(ref), owned + 1);
    // Without this reference the native colour would be gone after kept.reset(), and reading its
    // count would touch freed memory.
    cf::CFRetain(ref);  // ours, to watch the count after the wrapper goes
  }
  EXPECT_EQ(cf::CFGetRetainCount(ref), 2);  // the wrapper's and ours
  // 0.5 × 255 = 127.5 is cut to 127, hence 7F and not 80.
  EXPECT_EQ(kept->ColorValue().value, 0x00FF7F00u);
  EXPECT_EQ(kept->StringValue().toUTF8(), "FF7F00FF");
  kept.reset();
  EXPECT_EQ(cf::CFGetRetainCount(ref), 1);
  cf::CFRelease(ref);
}

TEST(ColorInterplay, ToolkitColoursSurviveTheStoredText) {
  native::AutoreleasePool pool;
  const CGColorPtr colors[] = {CGColor::RGB(1, 0.5f, 0, 0.25f), CGColor::Grey(0.3f, 1),
                               std::make_shared<CGColor>(framework::Color(0x00336699), 0.8f)};
  for (const CGColorPtr& color : colors) {
    auto* ref = static_cast<cg::CGColorRef>(color->Handle());
    const framework::String text = NSColor::colorWithCGColorRef(ref)->stringValue(NSColor::kNSColorString);
    // Passing true makes the wrapper take its own reference, as the native colour belongs to the
    // Cocoa one.
    const CGColorPtr back = std::make_shared<CGColor>(NSColor::colorWithString(text)->CGColorRef(), true);
    EXPECT_EQ(back->StringValue().toUTF8(), color->StringValue().toUTF8()) << text.toUTF8();
    // Compared exactly, so the text must carry enough digits to bring a float such as 0.3 back bit
    // for bit. The byte text above would hide a small loss.
    EXPECT_EQ(back->Red(), color->Red()) << text.toUTF8();
    EXPECT_EQ(back->Alpha(), color->Alpha()) << text.toUTF8();
  }
  // The stored form is the space name, the number of components and then the components with alpha
  // last.
  EXPECT_EQ(NSColor::colorWithCGColorRef(static_cast<cg::CGColorRef>(CGColor::Black()->Handle()))
                ->stringValue(NSColor::kNSColorString)
                .toUTF8(),
            "NSColor{NSDeviceRGBColorSpace 4 0 0 0 1}");
}
