/*
 * Loads the listed plug-in libraries and folds their results into one answer.
 */
#include "app/Plugins.h"

#include "platform/framework/PluginHost.h"

const char* const kBlockBridgeLibrary = "libBlockBridge.so";

bool loadPlugins() {
  bool loaded = true;
  // The load stands left of &&, so a failure does not skip a library listed after it.
  for (const char* library : {kBlockBridgeLibrary}) loaded = framework::PluginHost::load(library) && loaded;
  return loaded;
}
