/*
 * Fetches Cocoa's standard colour spaces and picks one for a colour read back from text. The named
 * getters share standardSpace, which wraps the class's answer in a retaining holder or gives nil.
 * createClosestMatch chooses among those getters, and NSColor's brace text reader depends on its
 * choice.
 */
#include "bridge/cocoa/NSColorSpace.h"

#include "bridge/cocoa/Mervane2015Messaging.h"
#include "platform/runtime/Registry.h"

namespace {

NSColorSpacePtr standardSpace(const char* selector) {
  native::Object* space = Mervane2015::objectOf(native::guardedSendToClass("NSColorSpace", selector));
  return space ? std::make_shared<NSColorSpace>(space, true) : nullptr;
}

}  // namespace

NSColorSpacePtr NSColorSpace::genericRGBColorSpace() { return standardSpace("genericRGBColorSpace"); }
NSColorSpacePtr NSColorSpace::sRGBColorSpace() { return standardSpace("sRGBColorSpace"); }
NSColorSpacePtr NSColorSpace::genericGrayColorSpace() { return standardSpace("genericGrayColorSpace"); }
NSColorSpacePtr NSColorSpace::deviceRGBColorSpace() { return standardSpace("deviceRGBColorSpace"); }
NSColorSpacePtr NSColorSpace::genericCMYKColorSpace() { return standardSpace("genericCMYKColorSpace"); }
NSColorSpacePtr NSColorSpace::deviceGrayColorSpace() { return standardSpace("deviceGrayColorSpace"); }
NSColorSpacePtr NSColorSpace::adobeRGB1998ColorSpace() { return standardSpace("adobeRGB1998ColorSpace"); }
NSColorSpacePtr NSColorSpace::deviceCMYKColorSpace() { return standardSpace("deviceCMYKColorSpace"); }
NSColorSpacePtr NSColorSpace::genericGamma22GrayColorSpace() { return standardSpace("genericGamma22GrayColorSpace"); }

NSColorSpacePtr NSColorSpace::createClosestMatch(const framework::String& name, int32_t componentCount) {
  // Holds function pointers rather than spaces, so only the matching entry's space is fetched from
  // Cocoa.
  const struct {
    const char* name;
    NSColorSpacePtr (*space)();
  } byName[] = {
      {"NSDeviceCMYKColorSpace", deviceCMYKColorSpace},    {"NSDeviceWhiteColorSpace", deviceGrayColorSpace},
      {"NSDeviceRGBColorSpace", deviceRGBColorSpace},      {"NSCalibratedWhiteColorSpace", genericGrayColorSpace},
      {"NSCalibratedRGBColorSpace", genericRGBColorSpace},
  };
  // A known name wins whatever the count says: "NSDeviceWhiteColorSpace" with a count of 4 still
  // gives device grey.
  for (const auto& entry : byName)
    if (name == framework::String(entry.name)) return entry.space();
  // Counts include alpha: grey plus alpha is 2, CMYK plus alpha is 5. A count of 4, or an unusable
  // one such as 0, ends at generic RGB.
  if (componentCount == 2) return genericGrayColorSpace();
  if (componentCount == 5) return genericCMYKColorSpace();
  return genericRGBColorSpace();
}

NSColorSpace::NSColorSpaceModel NSColorSpace::colorSpaceModel() const {
  const int64_t model = native::guardedSend(Handle, "colorSpaceModel").int64Value();
  // Only -1 is translated; other numbers are cast unchanged, so the enumerators must keep Cocoa's
  // values.
  return model == -1 ? NSUnknownColorSpaceModel : NSColorSpaceModel(model);
}

framework::String NSColorSpace::localizedName() const {
  return Mervane2015::textOf(Mervane2015::objectOf(native::guardedSend(Handle, "localizedName")));
}
