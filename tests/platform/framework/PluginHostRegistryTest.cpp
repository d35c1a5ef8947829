// The plug-in host's resolver and its registry of modules.
#include <gtest/gtest.h>

#include "platform/framework/Exceptions.h"
#include "platform/framework/PluginHost.h"
#include "platform/framework/SystemLog.h"

namespace {

namespace PluginHost = framework::PluginHost;

intptr_t twice(intptr_t x) { return 2 * x; }
void setter(intptr_t) {}

// A method has a function and no setter, a property has both. The declarations lack the module's
// name, which the host puts in front with a dot.
PluginMethodEntry sampleMethods[] = {
    {reinterpret_cast<void*>(&twice), nullptr, "Twice( x as Integer ) as Integer", 64, {0, 0}},
    {reinterpret_cast<void*>(&twice), reinterpret_cast<void*>(&setter), "Value as Integer", 3, {0, 0}},
};

// The version is a parameter so that a test can offer records the host must refuse. The 2 is the
// number of entries in sampleMethods and has to change with it.
PluginModuleDefinition sampleModule(intptr_t version) {
  return PluginModuleDefinition{version, "Sample", sampleMethods, 2, {0}};
}

// Modules stay registered for the whole process. Without the reset, a test that expects a
// declaration to be unknown could find it left over from another.
class PluginHostRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { PluginHost::resetForTesting(); }
  void TearDown() override { PluginHost::resetForTesting(); }
};

// Names of callbacks must match exactly, in case and without a trailing blank, unlike the
// declarations of modules.
TEST_F(PluginHostRegistryTest, ResolverKnowsOnlyItsCallbacks) {
  for (const char* name : {"RegisterPluginVersion", "PluginRegisterModule", "PluginGetDelegateInvoker",
                           "PluginLockObject", "PluginUnlockObject"})
    EXPECT_NE(PluginHost::resolve(name), nullptr) << name;
  for (const char* name : {"", "PluginEntry", "pluginlockobject", "PluginLockObject "})
    EXPECT_EQ(PluginHost::resolve(name), nullptr) << name;
  EXPECT_EQ(PluginHost::resolve(nullptr), nullptr);
}

TEST_F(PluginHostRegistryTest, BindsByModuleAndDeclarationIgnoringCase) {
  // Static, so the record stays valid for as long as the host could refer to it.
  static const PluginModuleDefinition module = sampleModule(13);
  // Registers through the resolved pointer, as a plug-in would. The resolver returns void*, so the
  // cast has to name the right function type.
  reinterpret_cast<PluginRegisterModuleFunction>(PluginHost::resolve("PluginRegisterModule"))(&module);

  auto bound = PluginHost::bindAs<intptr_t (*)(intptr_t)>("SAMPLE.twice( X AS INTEGER ) AS INTEGER");
  EXPECT_EQ(bound(21), 42);
  const PluginHost::Method* property = PluginHost::method("sample.value as integer");
  // Stops the test here if nothing was found, as the next lines read through the pointer.
  ASSERT_NE(property, nullptr);
  EXPECT_EQ(property->setter, reinterpret_cast<void*>(&setter));
  EXPECT_EQ(property->flags, 3);
  EXPECT_EQ(PluginHost::method("Sample.Twice( x as Integer ) as Integer")->flags, 64);
}

// Case is ignored but blanks are not: "Twice(x as Integer)" differs from the registered "Twice( x
// as Integer )". The module's name has to be there and has to be the right one.
TEST_F(PluginHostRegistryTest, UnknownDeclarationsRaiseFunctionNotFound) {
  static const PluginModuleDefinition module = sampleModule(13);
  PluginHost::registerModule(&module);
  for (const char* declaration : {"Twice( x as Integer ) as Integer", "Sample.Twice(x as Integer) as Integer",
                                  "Other.Twice( x as Integer ) as Integer", "Sample", ""}) {
    // isBound asks without raising, while bind throws for the same declaration.
    EXPECT_FALSE(PluginHost::isBound(declaration)) << declaration;
    EXPECT_THROW(PluginHost::bind(declaration), framework::FunctionNotFoundException) << declaration;
  }
}

TEST_F(PluginHostRegistryTest, RecordsOfAnotherVersionAreLoggedAndIgnored) {
  // Only 13 is accepted, so both neighbours are tried: a newer record is refused just like an
  // older one.
  for (intptr_t version : {0, 12, 14}) {
    // A new capture for each version, so that a line logged for one cannot pass for the next.
    framework::SystemLog::Capture log;
    const PluginModuleDefinition module = sampleModule(version);
    PluginHost::registerModule(&module);
    EXPECT_FALSE(PluginHost::isBound("Sample.Twice( x as Integer ) as Integer")) << version;
    EXPECT_TRUE(log.contains("PluginHost.registerModule")) << version;
  }
  framework::SystemLog::Capture log;
  PluginHost::registerModule(nullptr);
  EXPECT_TRUE(log.contains("PluginHost.registerModule"));
}

}  // namespace
