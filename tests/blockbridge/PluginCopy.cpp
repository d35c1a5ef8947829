#include "tests/blockbridge/PluginCopy.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "tests/support/TestSupport.h"

namespace blockbridge_test {

PluginCopy::PluginCopy() {
  // The loaded library stays mapped after its file and folder are gone.
  testing_support::TempDir folder;
  std::string copy = folder.file("libBlockBridge.so");
  std::filesystem::copy_file(BLOCKBRIDGE_LIBRARY, copy);
  library_ = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
}

PluginCopy::~PluginCopy() {
  // Blocks made by the tests may still point into the library: keep it.
}

PluginEntryPoint PluginCopy::entry() const {
  return library_ ? reinterpret_cast<PluginEntryPoint>(dlsym(library_, PLUGIN_ENTRY_NAME)) : nullptr;
}

}  // namespace blockbridge_test
