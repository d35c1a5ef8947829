#pragma once
// The native objects that tell the program about its own process: the
// bundle, the running application, the process information, the file
// manager, and the resource checks of URLs.
namespace native {

// Registers them with the registry once; later calls do nothing. Code that
// messages these classes by name calls it before its first send.
void registerProcessClasses();

}  // namespace native
