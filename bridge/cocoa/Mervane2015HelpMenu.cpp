/*
 * Builds menu items that open help or web addresses and fits images to them. The makers go through
 * newItem, which gives each item an internal name and the shared handler; when the item is chosen,
 * handleAppKitMenuItem compares that name and either opens an address or calls showHelp. Fixed
 * addresses are read from a property list at the moment of the click, while a help address travels
 * in the item's tag. Images pass through the native setImage overload, which checks that the
 * target can take one.
 */
#include "bridge/cocoa/Mervane2015HelpMenu.h"

#include <string>

#include "bridge/cf/CFDictionary.h"
#include "bridge/cf/CoreFoundationFiles.h"
#include "bridge/cocoa/Mervane2015Geometry.h"
#include "bridge/cocoa/Mervane2015Identity.h"
#include "bridge/cocoa/Mervane2015Messaging.h"
#include "bridge/cocoa/Mervane2015Workspace.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Resources.h"
#include "platform/native/AppKitFunctions.h"
#include "platform/native/ServiceClasses.h"
#include "platform/runtime/Registry.h"

namespace Mervane2015 {

namespace {

constexpr const char* kHelpItem = "HelpApplicationHelp";
constexpr const char* kWebSiteItem = "HelpPellorinWebsite";
constexpr const char* kAppStoreItem = "HelpAppsonAppStore";
constexpr const char* kSocialItem = "HelpLikeUsOnFacebook";
constexpr const char* kAppStoreApplication = "/Applications/App Store.app";

// The name, not the caption, ties the item to its command, so captions can be translated freely. A
// changed name must keep matching the constants that handleAppKitMenuItem compares.
framework::ui::MenuItem* newItem(const framework::String& caption, const char* name) {
  auto* item = new framework::ui::MenuItem(caption.toUTF8());
  item->setName(name);
  item->setActionHandler(handleAppKitMenuItem);
  return item;
}

// Hands the address to the desktop through the shared workspace.
void openAddress(const framework::String& address) {
  native::registerServiceClasses();
  // The string object must stay alive until URLWithString: has returned; it is released when this
  // function ends, also if a send throws.
  const TemporaryString text(address);
  native::Object* url = native::guardedSendToClass("NSURL", "URLWithString:", {text.get()}).object();
  native::guardedSend(native::guardedSendToClass("NSWorkspace", "sharedWorkspace"), "openURL:", {url});
}

bool named(const framework::ui::MenuItem& item, const char* name) {
  return framework::String(item.name()) == framework::String(name);
}

}  // namespace

framework::String linkAddress(const framework::String& key) {
  const auto file = framework::FolderItem::create(framework::resourcesPath() + "/links.plist");
  const auto links = CoreFoundation::CFTypeReadFromDisk(file, 0).objectAs<CFDictionary>();
  // No dictionary from the file gives an empty address instead of an exception, the same answer as
  // for a key that is absent.
  if (!links) return framework::String();
  const framework::DictionaryPtr values = links->DictionaryValue();
  return values && values->hasKey(key) ? values->value(key).stringValue() : framework::String();
}

framework::ui::MenuItem* menuItemApplicationHelp(const framework::String& helpAddress) {
  framework::ui::MenuItem* item = newItem(withAppName(kmenuItemApplicationHelpCaption()), kHelpItem);
  // The tag is set only for a real address, because the handler takes any text tag as something to
  // open. Without a tag the item falls back to showHelp.
  if (!helpAddress.empty()) item->setTag(framework::Variant(helpAddress));
  return item;
}

framework::ui::MenuItem* menuItemMoreApps(bool appStore) {
  // The same flag chooses name and picture, so the icon shown and the page opened cannot drift
  // apart.
  framework::ui::MenuItem* item = newItem(kmenuitemMoreAppsCaption(), appStore ? kAppStoreItem : kWebSiteItem);
  if (appStore) {
    native::Object* icon = iconForFile(framework::FolderItem::create(kAppStoreApplication));
    NSImageSetSize(icon, 16, 16, true);
    setImage(item, icon);
  } else {
    native::Object* logo = NSImageFromName("PellorinLogo");
    // A template image is drawn from its shape alone and follows the menu's colours; the App Store
    // icon above is left a normal image and keeps its own.
    NSImageSetTemplate(logo, true);
    setImage(item, logo);
  }
  return item;
}

framework::ui::MenuItem* menuItemLikeUsOnFacebook() {
  framework::ui::MenuItem* item = newItem(kmenuItemLikeUsOnFacebookCaption(), kSocialItem);
  native::Object* image = NSImageFromName("facebookTemplate16");
  if (!image) image = NSImageFromName("FacebookLikeIcon");
  if (image) {
    NSImageSetTemplate(image, true);
    setImage(item, image);
  }
  return item;
}

bool handleAppKitMenuItem(framework::ui::MenuItem& item) {
  if (named(item, kHelpItem)) {
    const framework::Variant& tag = item.tag();
    if (tag.isText())
      openAddress(tag.stringValue());
    else
      showHelp();
  } else if (named(item, kWebSiteItem)) {
    openAddress(linkAddress("WebSite"));
  } else if (named(item, kAppStoreItem)) {
    openAddress(linkAddress("AppStorePage"));
  } else if (named(item, kSocialItem)) {
    openAddress(linkAddress("SocialPage"));
  }
  // The result says nothing about whether a name matched or an address opened.
  return true;
}

void showHelp() {
  native::Object* application = sharedApplication();
  native::guardedSend(application, "showHelp:", {application});
}

native::Object* NSImageFromName(const framework::String& name) {
  const TemporaryString text(name);
  return native::guardedSendToClass("NSImage", "imageNamed:", {text.get()}).object();
}

void NSImageSetTemplate(native::Object* image, bool isTemplate) {
  native::guardedSend(image, "setTemplate:", {isTemplate});
}

// With keepAspect the width sets the scale first, and the height takes over if the result is too
// tall. For a 16 × 16 box, a 128 × 64 image gets f = 0.125 and becomes 16 × 8; a 64 × 128 image
// starts with f = 0.25, which gives height 32, so f drops to 0.125 and the size is 8 × 16.
void NSImageSetSize(native::Object* image, int32_t width, int32_t height, bool keepAspect) {
  if (!image) return;
  TQSize64 size = NSMakeSize(width, height);
  if (keepAspect) {
    const native::NSSize32 now =
        native::geometryArgument<native::NSSize32>(native::guardedSend(image, "size"), native::kNSSizeType);
    const double w = now.width;
    const double h = now.height;
    // This return has to come before the divisions by w and h below.
    if (w == 0 || h == 0) return;  // no proportions to keep
    double f = double(width) / w;
    if (h * f > double(height)) f = double(height) / h;
    size = NSMakeSize(w * f, h * f);
  }
  // The message carries an NSSize32 structure, so the 64-bit size is narrowed before it is packed.
  const TQSize32 narrowed = narrow(size);
  native::guardedSend(image, "setSize:",
                      {native::Structure::of(native::kNSSizeType, native::NSSize32{narrowed.width, narrowed.height})});
}

void setImage(native::Object* target, native::Object* image) {
  if (!image || !target) return;
  // Sending a selector the target lacks would raise a native exception, so the target is asked
  // first.
  if (!respondsToSelector(target, "setImage:")) return;
  native::guardedSend(target, "setImage:", {image});
  // Asked separately, since an object can accept an image without having a scaling setting.
  if (respondsToSelector(target, "setImageScaling:")) native::guardedSend(target, "setImageScaling:", {0});
}

void setImage(framework::ui::MenuItem* item, native::Object* image) {
  // A nil item is an error here, whereas a nil image is passed on and quietly ignored by the
  // native overload.
  if (!item) throw framework::NilObjectException("Mervane2015.setImage the menu item is nil");
  setImage(item->handle(), image);
}

}  // namespace Mervane2015
