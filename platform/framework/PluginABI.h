#ifndef MERROWICK_PLUGIN_ABI_H
#define MERROWICK_PLUGIN_ABI_H
/*
 * The C interface between the framework and its plug-in libraries.
 *
 * A plug-in exports one function, PluginEntry, which the host calls once
 * after loading the library. It receives the host's resolver, which gives a
 * host callback by name (null for a name the host does not know). Through the
 * callbacks the plug-in announces its version and registers its modules; the
 * host then binds the modules' methods by declaration text.
 *
 * Every member of the records below is one pointer-width word.
 */
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The module record version the host accepts. */
#define PLUGIN_MODULE_VERSION 13

/* The name of the entry point a plug-in exports. */
#define PLUGIN_ENTRY_NAME "PluginEntry"

/* Names the resolver knows. */
#define PLUGIN_REGISTER_VERSION "RegisterPluginVersion"
#define PLUGIN_REGISTER_MODULE "PluginRegisterModule"
#define PLUGIN_GET_DELEGATE_INVOKER "PluginGetDelegateInvoker"
#define PLUGIN_LOCK_OBJECT "PluginLockObject"
#define PLUGIN_UNLOCK_OBJECT "PluginUnlockObject"

/* Gives the host callback of that name, or null. */
typedef void* (*PluginResolver)(const char* name);

/* The plug-in's entry point: PluginEntry(resolver). */
typedef void (*PluginEntryPoint)(PluginResolver resolver);

/* One method of a module: six words. */
typedef struct PluginMethodEntry {
  void* function;          /* the C function that implements the method */
  void* setter;            /* for properties; zero for methods */
  const char* declaration; /* e.g. "Add( a as Integer ) as Integer" */
  intptr_t flags;          /* recorded by the host */
  intptr_t reserved[2];    /* zero */
} PluginMethodEntry;

/* A module: version, name, method table and count, then 20 zero words (the
 * host's other member tables, which this host does not use). */
typedef struct PluginModuleDefinition {
  intptr_t version; /* PLUGIN_MODULE_VERSION */
  const char* name;
  const PluginMethodEntry* methods;
  intptr_t methodCount;
  intptr_t reserved[20];
} PluginModuleDefinition;

/* "RegisterPluginVersion": the version the plug-in was written for. */
typedef void (*PluginRegisterVersionFunction)(intptr_t version);
/* "PluginRegisterModule": hands the host a module record that lives for the
 * rest of the process. */
typedef void (*PluginRegisterModuleFunction)(const PluginModuleDefinition* module);
/* "PluginGetDelegateInvoker": the C function through which a delegate is
 * called, invoker(delegate, arguments...); null for an object that is not a
 * delegate. */
typedef void* (*PluginGetDelegateInvokerFunction)(void* object);
/* "PluginLockObject" / "PluginUnlockObject": add or drop one reference that
 * keeps a host object alive. */
typedef void (*PluginObjectFunction)(void* object);

#ifdef __cplusplus
}
#define PLUGIN_ABI_ASSERT(condition, text) static_assert(condition, text)
#else
#define PLUGIN_ABI_ASSERT(condition, text) _Static_assert(condition, text)
#endif

PLUGIN_ABI_ASSERT(sizeof(PluginMethodEntry) == 6 * sizeof(void*), "a method entry is six words");
PLUGIN_ABI_ASSERT(sizeof(PluginModuleDefinition) == 24 * sizeof(void*), "a module record is 24 words");

#endif /* MERROWICK_PLUGIN_ABI_H */
