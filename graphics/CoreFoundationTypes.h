#pragma once
// Makes the graphics toolkit's wrapper classes known to the Core Foundation
// type dispatch (CFType.CreateCorrectCFType, CFType.CreateVariant).

namespace CoreGraphics {

// Registers CGColor (with its colour reader) and CTFont. Called once at
// start-up, and by tests that link the graphics library; calling it again
// does no harm.
void registerCoreFoundationTypes();

}  // namespace CoreGraphics
