/* A plug-in for the plug-in host tests: one module of the host's version and
 * one of an older version, and a count of its entry calls. */
#include <stddef.h>

#include "platform/framework/PluginABI.h"

__attribute__((visibility("default"))) int pluginHostFixtureEntries;

static intptr_t add(intptr_t a, intptr_t b) { return a + b; }

static const PluginMethodEntry fixtureMethods[] = {
    {(void*)add, NULL, "Add( a as Integer, b as Integer ) as Integer", 64, {0, 0}},
};
static const PluginModuleDefinition fixtureModule = {13, "Fixture", fixtureMethods, 1, {0}};

static const PluginMethodEntry oldMethods[] = {
    {(void*)add, NULL, "Sum( a as Integer, b as Integer ) as Integer", 0, {0, 0}},
};
static const PluginModuleDefinition oldModule = {12, "OldFixture", oldMethods, 1, {0}};

__attribute__((visibility("default"))) void PluginEntry(PluginResolver resolve) {
  ++pluginHostFixtureEntries;
  PluginRegisterVersionFunction registerVersion = (PluginRegisterVersionFunction)resolve(PLUGIN_REGISTER_VERSION);
  PluginRegisterModuleFunction registerModule = (PluginRegisterModuleFunction)resolve(PLUGIN_REGISTER_MODULE);
  if (registerVersion) registerVersion(PLUGIN_MODULE_VERSION);
  if (registerModule) {
    registerModule(&fixtureModule);
    registerModule(&oldModule);
  }
}
