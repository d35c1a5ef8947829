#pragma once
// The resource checks of Foundation's URL, added to the Core Foundation URL
// object (toll-free "NSURL").
namespace native {

// Adds checkResourceIsReachableAndReturnError: to "NSURL": true when the
// URL is a file URL whose item exists (a folder, for a URL ending in "/");
// otherwise false with an error of the Cocoa domain (260: no such file;
// 262: not a file URL).
void registerURLResourceMethods();

}  // namespace native
