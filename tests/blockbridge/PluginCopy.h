#pragma once
// A private copy of the BlockBridge library, loaded apart from any other
// copy in the process, so that its statics (the resolver and the cached
// host callbacks) start empty. The copied file is removed once loaded.
#include "platform/framework/PluginABI.h"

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
  void* library_ = nullptr;
};

}  // namespace blockbridge_test
