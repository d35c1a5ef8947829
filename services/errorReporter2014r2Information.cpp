// What a report window gathers when it is made (the application's and the
// system's details, asked of the native classes by message) and how it
// draws its icon.
#include <cstdint>
#include <string>

#include "BuildConfig.h"
#include "bridge/cocoa/Mervane2015Messaging.h"
#include "graphics/context.h"
#include "graphics/image.h"
#include "platform/coregraphics/CGImage.h"
#include "platform/framework/ApplicationVersion.h"
#include "platform/framework/RuntimeStatistics.h"
#include "platform/framework/ui/Canvas.h"
#include "platform/framework/ui/StandardArtwork.h"
#include "platform/native/ServiceClasses.h"
#include "platform/runtime/Registry.h"
#include "services/errorReporter2014r2.h"

namespace {

using native::Value;

constexpr const char* kEOL = "\n";
constexpr int32_t kAlertPanelAnimation = 5;
constexpr int32_t kStopIconSide = 32;

Value sendToClass(const char* className, const char* selector, const native::Arguments& args = {}) {
  return native::guardedSendToClass(className, selector, args);
}

Value send(const Value& receiver, const char* selector, const native::Arguments& args = {}) {
  return native::guardedSend(receiver, selector, args);
}

std::string textOf(const Value& string) { return Mervane2015::textOf(string.object()).toUTF8(); }

}  // namespace

void errorReporter2014r2::Event_Open() {
  native::registerServiceClasses();
  native::AutoreleasePool pool;
  const Value window(handle());
  send(window, "setAnimationBehavior:", {Value(kAlertPanelAnimation)});
  {
    const Mervane2015::TemporaryString name("errorReporter2014r2");
    send(window, "setFrameAutosaveName:", {Value(name.get())});
  }

  const Value info = sendToClass("NSProcessInfo", "processInfo");
  systemInformation_ = "Linux " + textOf(send(info, "operatingSystemVersionString"));
  applicationName_ = textOf(send(info, "processName"));
  const auto physicalMemory = uint64_t(send(info, "physicalMemory").int64Value());
  systemInformation_ += std::string(kEOL) + "Memory " + physicalMemoryText(physicalMemory);

  bundleIdentifier_ = textOf(send(sendToClass("NSBundle", "mainBundle"), "bundleIdentifier"));

  const Value zone = sendToClass("NSTimeZone", "systemTimeZone");
  systemInformation_ += std::string(kEOL) + "Location " + textOf(send(zone, "name")) + ", ";

  const std::string localeIdentifier = textOf(send(sendToClass("NSLocale", "currentLocale"), "localeIdentifier"));
  Value english;
  {
    const Mervane2015::TemporaryString en("en");
    english = sendToClass("NSLocale", "localeWithLocaleIdentifier:", {Value(en.get())});
  }
  {
    const Mervane2015::TemporaryString key("kCFLocaleIdentifierKey");
    const Mervane2015::TemporaryString identifier(localeIdentifier);
    systemInformation_ +=
        textOf(send(english, "displayNameForKey:value:", {Value(key.get()), Value(identifier.get())}));
  }

  {
    const Mervane2015::TemporaryString iconName("NSApplicationIcon");
    appIconRef_ = sendToClass("NSImage", "imageNamed:", {Value(iconName.get())}).object();
  }

  applicationFacts facts;
  facts.uptime = uptimeText(appStarted(), currentDate);
  facts.allocatedBytes = framework::RuntimeStatistics::allocatedBytes();
  facts.liveObjects = framework::RuntimeStatistics::liveObjects();
  facts.architecture = MERROWICK_ARCHITECTURE;
  facts.version = framework::ApplicationVersion::running();
  facts.signature = codeSignature();
  applicationInformation_ = applicationBlock(facts);
}

void errorReporter2014r2::CautionIcon_Paint(const framework::ui::GraphicsPtr& g) {
  const CoreGraphics::contextPtr context = CoreGraphics::createContextWithGraphics(g);
  if (!context) return;
  const float width = float(cautionIcon_->width());
  const float height = float(cautionIcon_->height());
  if (appIconRef_) {
    native::AutoreleasePool pool;
    const Value cgImage =
        send(Value(appIconRef_), "CGImageForProposedRect:context:hints:", {Value::pointer(nullptr), Value(), Value()});
    if (auto* ref = static_cast<coregraphics::CGImageRef>(cgImage.pointerValue())) {
      const auto icon = std::make_shared<CoreGraphics::image>(ref, true);
      context->drawImage(icon, CoreGraphics::makeRect(0, 0, width, height));
    }
  }
  // The stop icon's top left corner at (width - 32, height - 32) from the
  // top left: the lower right corner of the y-up context.
  const CoreGraphics::imagePtr stop = CoreGraphics::createCGImageFromVelaPicture(
      framework::ui::messageIcon(framework::ui::MessageIcon::Stop, kStopIconSide));
  context->drawImage(stop, CoreGraphics::makeRect(width - kStopIconSide, 0, kStopIconSide, kStopIconSide));
}
