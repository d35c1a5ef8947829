#include "tests/blockbridge/PluginCopy.h"

#include <dlfcn.h>

#include <filesystem>

namespace blockbridge_test {

PluginCopy::PluginCopy() {
  std::string copy = folder_.file("libBlockBridge.so");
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
