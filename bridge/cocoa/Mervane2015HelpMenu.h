#pragma once
// The Help menu items of the bridge module and the image helpers that put
// a Cocoa image on a menu item (or any object that takes one).
//
// Each maker returns a new menu item (the caller's, to put into a menu)
// named for the shared handler handleAppKitMenuItem, which decides by the
// name what to open: the item's own address or the application's help,
// the maker's web site, its applications' page of the App Store (a
// "macappstores" address, which this system's desktop refuses) or its page
// on the social network. The three addresses are the keys "WebSite",
// "SocialPage" and "AppStorePage" of resources/links.plist.
//
// A native exception comes back as framework::ObjCException.
#include <cstdint>

#include "platform/framework/Localized.h"
#include "platform/framework/String.h"
#include "platform/framework/ui/MenuItem.h"

namespace native {
class Object;
}

namespace Mervane2015 {

FRAMEWORK_K(kmenuItemApplicationHelpCaption, "Mervane2015.kmenuItemApplicationHelpCaption", "<appName> Help")
FRAMEWORK_K(kmenuitemMoreAppsCaption, "Mervane2015.kmenuitemMoreAppsCaption", "Other Pellorin apps")
FRAMEWORK_K(kmenuItemLikeUsOnFacebookCaption, "Mervane2015.kmenuItemLikeUsOnFacebookCaption",
            "Like Pellorin on Facebook")

// "<appName> Help" with the application's name; the address, when not
// empty, is the item's tag.
framework::ui::MenuItem* menuItemApplicationHelp(const framework::String& helpAddress);
// The App Store item (with the App Store application's icon) or the web
// site item (with the maker's logo as a template).
framework::ui::MenuItem* menuItemMoreApps(bool appStore);
// With "facebookTemplate16", else "FacebookLikeIcon", as a template; with
// no image when neither exists.
framework::ui::MenuItem* menuItemLikeUsOnFacebook();

// Carries out the item's command by its name (letter case ignored); true
// for every name, an unknown one doing nothing.
bool handleAppKitMenuItem(framework::ui::MenuItem& item);
// "showHelp:" to the shared application, which opens the help pages.
void showHelp();

// The address of one key of resources/links.plist; "" when it has none.
framework::String linkAddress(const framework::String& key);

// "imageNamed:"; not owned, nil when nothing bears the name.
native::Object* NSImageFromName(const framework::String& name);
void NSImageSetTemplate(native::Object* image, bool isTemplate);
// Sets the drawing size; with keepAspect the image's proportions fit into
// width × height. An image with a zero side keeps its size then.
void NSImageSetSize(native::Object* image, int32_t width, int32_t height, bool keepAspect);
// "setImage:" (then "setImageScaling:" 0 where answered) to a target that
// answers it; nothing for a nil image or a target that answers neither.
void setImage(native::Object* target, native::Object* image);
// The item's native menu item as the target; a nil item raises
// NilObjectException.
void setImage(framework::ui::MenuItem* item, native::Object* image);

}  // namespace Mervane2015
