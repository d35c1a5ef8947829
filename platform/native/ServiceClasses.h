#pragma once

namespace native {

// Registers every native class of the application and desktop services
// (bundle, process, file manager, workspace, documents and the recent-documents
// controller, images, keyed archives, property-list files, print info,
// printers, print operations, the page setup panel and user defaults), so
// that any code can find them by name.
// Each registration happens once; calling this again does nothing.
void registerServiceClasses();

}  // namespace native
