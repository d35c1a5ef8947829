// The plug-in libraries loaded at start.
#include <gtest/gtest.h>

#include "app/Plugins.h"
#include "blockbridge/BlockBridge.h"
#include "platform/framework/PluginHost.h"

namespace {

// Points the plug-in host at the folder of the built BlockBridge library, runs loadPlugins and
// expects both declarations bound, resetting the host before and after because its state outlives
// a single test.
TEST(Plugins, StartUpLoadsBlockBridgeAndBindsItsMethods) {
  namespace PluginHost = framework::PluginHost;
  PluginHost::resetForTesting();
  std::string library = BLOCKBRIDGE_LIBRARY;
  PluginHost::setLibraryFolders({library.substr(0, library.rfind('/'))});

  EXPECT_TRUE(loadPlugins());
  EXPECT_TRUE(PluginHost::isLoaded(kBlockBridgeLibrary));
  EXPECT_TRUE(PluginHost::isBound(BLOCKBRIDGE_CREATE_BLOCK));
  EXPECT_TRUE(PluginHost::isBound(BLOCKBRIDGE_RELEASE_BLOCK));
  PluginHost::resetForTesting();
}

}  // namespace
