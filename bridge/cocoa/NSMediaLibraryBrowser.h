#pragma once
// The shared media library browser panel (module NSMediaLibraryBrowser),
// from which photos are dragged onto a card. The module keeps no state:
// each call asks for the shared browser again and sends it one message.
//
// On a system without the class "NSMediaLibraryBrowserController" the
// shared browser is nil, every message reaches nothing, `visible` reads
// false and `available` answers false. A native exception raised by a
// message comes back as framework::ObjCException.
#include <cstdint>

namespace native {
class Object;
}

namespace NSMediaLibraryBrowser {

// The shared browser, not retained for the caller; nil without the class.
native::Object* sharedBrowser();
// Whether the browser class exists; asked anew on every call.
bool available();
// Shows the panel when hidden, hides it when shown.
void togglePanel();
// The media library mask, unchanged (1 audio, 2 images, 4 movies).
void setMediaLibraries(int32_t mask);
bool visible();
void setVisible(bool visible);

}  // namespace NSMediaLibraryBrowser
