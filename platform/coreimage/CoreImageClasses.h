#pragma once
// Registers the Core Image classes with the native registry: CIColor,
// CIImage, CIContext, CIVector and CIFilter, and the -CIContext message of NSGraphicsContext.
// The first call does the work; later ones do nothing.
namespace coreimage {

void registerCoreImageClasses();

}  // namespace coreimage
