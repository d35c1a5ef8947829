#pragma once
// Foundation's bundle, as far as the program asks it: the main bundle, its
// identifier (the build's bundle identifier) and its resource path (the
// installed "resources" folder beside the program).
#include <cstdint>
#include <string>

#include "platform/runtime/Object.h"

namespace native {

class NSBundle : public Object {
 public:
  static ClassRecord* classRecord();
  // Permanent.
  static NSBundle* mainBundle();

  std::string bundleIdentifier() const;
  // Looked up anew at every call.
  std::string resourcePath() const;
  // How many times the resource path has been looked up in this process.
  static int64_t resourcePathLookups();

 private:
  NSBundle();
};

// Registers "NSBundle" with mainBundle, bundleIdentifier and resourcePath.
void registerBundleClass();

}  // namespace native
