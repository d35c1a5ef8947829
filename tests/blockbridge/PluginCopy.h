#pragma once
// A private copy of the BlockBridge library, loaded apart from any other
// copy in the process, so that its statics (the resolver and the cached
// host callbacks) start empty.
#include <string>

#include "platform/framework/PluginABI.h"
#include "tests/support/TestSupport.h"

namespace blockbridge_test {

class PluginCopy {
 public:
  PluginCopy();
  ~PluginCopy();
  PluginCopy(const PluginCopy&) = delete;
  PluginCopy& operator=(const PluginCopy&) = delete;

  bool loaded() const { return library_ != nullptr; }
  void* library() const { return library_; }
  PluginEntryPoint entry() const;

 private:
  testing_support::TempDir folder_;
  void* library_ = nullptr;
};

}  // namespace blockbridge_test
