#pragma once
// The framework's plug-in host. It loads plug-in libraries (PluginABI.h) by
// file name from the program's own library folders, hands each the
// resolver of host callbacks, keeps the modules they register, binds their
// methods by declaration text and keeps locked delegates alive.
//
// Everything runs on the main thread (or its cooperative fibers); the host
// takes no locks.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/framework/PluginABI.h"

namespace framework {

namespace PluginHost {

// A method of a registered module, as its entry gave it.
struct Method {
  std::string module;
  std::string declaration;
  void* function = nullptr;
  void* setter = nullptr;
  intptr_t flags = 0;
};

// Loads the plug-in file `fileName` (a bare file name such as
// "libBlockBridge.so") from the first library folder that holds it and calls
// its entry once. Loading a plug-in again does nothing more. Answers false,
// with the reason in the system log, when the name is not a bare file name,
// no folder holds it, it does not load or it has no entry.
bool load(const std::string& fileName);
bool isLoaded(const std::string& fileName);
// The version the plug-in announced through "RegisterPluginVersion", or 0.
intptr_t pluginVersion(const std::string& fileName);

// The folders searched, in order: the program's own folder (where the build
// puts its plug-ins), then the installed library folder "../lib/merrowick"
// beside it. Only absolute folders are ever searched.
std::vector<std::string> libraryFolders();
// Replaces the folders (tests); an empty list restores the program's own.
void setLibraryFolders(std::vector<std::string> folders);

// The resolver handed to plug-ins: the host callback of that name, or null.
void* resolve(const char* name);

// Takes a module record (the "PluginRegisterModule" callback). Records of
// another version than PLUGIN_MODULE_VERSION are logged and ignored.
void registerModule(const PluginModuleDefinition* module);

// The method "<module>.<declaration>", compared ignoring case.
// method() answers nil, bind() raises FunctionNotFoundException.
const Method* method(const std::string& qualifiedDeclaration);
void* bind(const std::string& qualifiedDeclaration);
bool isBound(const std::string& qualifiedDeclaration);
// bind() as a typed function pointer.
template <class Function>
Function bindAs(const std::string& qualifiedDeclaration) {
  return reinterpret_cast<Function>(bind(qualifiedDeclaration));
}

// The delegate callbacks ("PluginGetDelegateInvoker", "PluginLockObject",
// "PluginUnlockObject"). Objects that are not live delegates are logged and
// ignored; the last unlock of a delegate drops the host's reference to it.
void* delegateInvoker(void* object);
void lockObject(void* object);
void unlockObject(void* object);
// How many locks are held on the object.
int32_t lockCount(const void* object);

// Forgets the loaded plug-ins, their modules and the locks (tests). The
// libraries stay mapped; loading one again calls its entry again.
void resetForTesting();

}  // namespace PluginHost

}  // namespace framework
