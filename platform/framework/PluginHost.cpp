#include "platform/framework/PluginHost.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <map>
#include <memory>
#include <unordered_map>

#include "platform/framework/Delegate.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"

namespace framework {

namespace PluginHost {

namespace {

struct LoadedPlugin {
  std::string path;
  void* library = nullptr;
  intptr_t version = 0;
};

// A delegate kept alive by plug-in locks.
struct ObjectLock {
  std::shared_ptr<Object> keeper;
  int32_t count = 0;
};

struct HostState {
  std::map<std::string, LoadedPlugin> plugins;      // by file name
  std::string loading;                              // the plug-in whose entry runs
  std::unordered_map<std::string, Method> methods;  // by folded declaration
  std::unordered_map<const void*, ObjectLock> locks;
  std::vector<std::string> folders;  // empty: the program's own
};

// Never torn down: delegates locked by a plug-in may outlive every static.
HostState& host() {
  static auto* state = new HostState();
  return *state;
}

std::string folded(const std::string& text) {
  std::string key = text;
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return key;
}

std::string pointerText(const void* p) {
  char text[32];
  std::snprintf(text, sizeof text, "%p", p);
  return text;
}

bool isBareFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

std::string programFolder() {
  char path[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return {};
  std::string program(path, size_t(n));
  size_t slash = program.rfind('/');
  return slash == std::string::npos || slash == 0 ? std::string("/") : program.substr(0, slash);
}

std::string findPlugin(const std::string& fileName) {
  for (const std::string& folder : libraryFolders()) {
    if (folder.empty() || folder[0] != '/') continue;
    std::string path = folder + "/" + fileName;
    if (access(path.c_str(), F_OK) == 0) return path;
  }
  return {};
}

// The host callbacks as plug-ins call them.
void registerVersionCallback(intptr_t version) {
  auto it = host().plugins.find(host().loading);
  if (it != host().plugins.end()) it->second.version = version;
}

void registerModuleCallback(const PluginModuleDefinition* module) { registerModule(module); }
void* delegateInvokerCallback(void* object) { return delegateInvoker(object); }
void lockObjectCallback(void* object) { lockObject(object); }
void unlockObjectCallback(void* object) { unlockObject(object); }

void* resolveCallback(const char* name) { return resolve(name); }

void addMethod(const PluginModuleDefinition& module, const PluginMethodEntry& entry) {
  if (!entry.declaration || !entry.function) {
    SystemLog::log("PluginHost.registerModule: a method of module \"" + std::string(module.name) +
                   "\" has no declaration or function; ignored");
    return;
  }
  Method method{module.name, entry.declaration, entry.function, entry.setter, entry.flags};
  std::string key = folded(method.module + "." + method.declaration);
  if (!host().methods.emplace(key, method).second)
    SystemLog::log("PluginHost.registerModule: \"" + method.module + "." + method.declaration +
                   "\" is registered already; ignored");
}

}  // namespace

std::vector<std::string> libraryFolders() {
  if (!host().folders.empty()) return host().folders;
  std::string own = programFolder();
  if (own.empty()) return {};
  return {own, own + "/../lib/merrowick"};
}

void setLibraryFolders(std::vector<std::string> folders) { host().folders = std::move(folders); }

bool load(const std::string& fileName) {
  if (!isBareFileName(fileName)) {
    SystemLog::log("PluginHost.load: \"" + fileName + "\" is not a plug-in file name");
    return false;
  }
  if (isLoaded(fileName)) return true;
  std::string path = findPlugin(fileName);
  if (path.empty()) {
    SystemLog::log("PluginHost.load: no library folder holds \"" + fileName + "\"");
    return false;
  }
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* reason = dlerror();
    SystemLog::log("PluginHost.load: " + std::string(reason ? reason : path));
    return false;
  }
  auto entry = reinterpret_cast<PluginEntryPoint>(dlsym(library, PLUGIN_ENTRY_NAME));
  if (!entry) {
    SystemLog::log("PluginHost.load: \"" + path + "\" has no " PLUGIN_ENTRY_NAME);
    dlclose(library);
    return false;
  }
  host().plugins[fileName] = LoadedPlugin{path, library, 0};
  host().loading = fileName;
  entry(&resolveCallback);
  host().loading.clear();
  return true;
}

bool isLoaded(const std::string& fileName) { return host().plugins.count(fileName) != 0; }

intptr_t pluginVersion(const std::string& fileName) {
  auto it = host().plugins.find(fileName);
  return it == host().plugins.end() ? 0 : it->second.version;
}

void* resolve(const char* name) {
  if (!name) return nullptr;
  static const std::map<std::string, void*> callbacks = {
      {PLUGIN_REGISTER_VERSION, reinterpret_cast<void*>(&registerVersionCallback)},
      {PLUGIN_REGISTER_MODULE, reinterpret_cast<void*>(&registerModuleCallback)},
      {PLUGIN_GET_DELEGATE_INVOKER, reinterpret_cast<void*>(&delegateInvokerCallback)},
      {PLUGIN_LOCK_OBJECT, reinterpret_cast<void*>(&lockObjectCallback)},
      {PLUGIN_UNLOCK_OBJECT, reinterpret_cast<void*>(&unlockObjectCallback)},
  };
  auto it = callbacks.find(name);
  return it == callbacks.end() ? nullptr : it->second;
}

void registerModule(const PluginModuleDefinition* module) {
  if (!module) {
    SystemLog::log("PluginHost.registerModule: no module record; ignored");
    return;
  }
  std::string name = module->name ? module->name : "";
  if (module->version != PLUGIN_MODULE_VERSION) {
    SystemLog::log("PluginHost.registerModule: module \"" + name + "\" has record version " +
                   std::to_string(module->version) + "; only version " + std::to_string(PLUGIN_MODULE_VERSION) +
                   " is supported, ignored");
    return;
  }
  if (name.empty() || module->methodCount < 0 || (module->methodCount > 0 && !module->methods)) {
    SystemLog::log("PluginHost.registerModule: module \"" + name + "\" has no name or no method table; ignored");
    return;
  }
  for (intptr_t i = 0; i < module->methodCount; ++i) addMethod(*module, module->methods[i]);
}

const Method* method(const std::string& qualifiedDeclaration) {
  auto it = host().methods.find(folded(qualifiedDeclaration));
  return it == host().methods.end() ? nullptr : &it->second;
}

void* bind(const std::string& qualifiedDeclaration) {
  const Method* found = method(qualifiedDeclaration);
  if (!found) throw FunctionNotFoundException("Function not found: " + qualifiedDeclaration);
  return found->function;
}

bool isBound(const std::string& qualifiedDeclaration) { return method(qualifiedDeclaration) != nullptr; }

void* delegateInvoker(void* object) {
  Delegate* delegate = Delegate::fromHandle(object);
  if (!delegate) {
    SystemLog::log("PluginHost.delegateInvoker: " + pointerText(object) + " is not a delegate");
    return nullptr;
  }
  return delegate->invoker();
}

void lockObject(void* object) {
  Delegate* delegate = Delegate::fromHandle(object);
  if (!delegate) {
    SystemLog::log("PluginHost.lockObject: " + pointerText(object) + " is not a host object; ignored");
    return;
  }
  ObjectLock& lock = host().locks[object];
  if (lock.count++ == 0) lock.keeper = delegate->shared_from_this();
}

void unlockObject(void* object) {
  auto it = host().locks.find(object);
  if (it == host().locks.end()) {
    SystemLog::log("PluginHost.unlockObject: " + pointerText(object) + " is not locked; ignored");
    return;
  }
  if (--it->second.count > 0) return;
  std::shared_ptr<Object> keeper = std::move(it->second.keeper);
  host().locks.erase(it);
  keeper.reset();  // may free the delegate, after the table no longer names it
}

int32_t lockCount(const void* object) {
  auto it = host().locks.find(object);
  return it == host().locks.end() ? 0 : it->second.count;
}

void resetForTesting() {
  host().plugins.clear();
  host().methods.clear();
  auto locks = std::move(host().locks);
  host().locks.clear();
  host().folders.clear();
}

}  // namespace PluginHost

}  // namespace framework
