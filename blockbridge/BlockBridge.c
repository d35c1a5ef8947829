/*
 * BlockBridge: turns a program delegate into a heap block of the Blocks ABI.
 *
 * The host hands the library its resolver through PluginEntry. The library
 * registers one module, "BlockBridge", with two methods: CreateBlock wraps a
 * delegate in a block on the heap that keeps the delegate locked until its
 * last release, and ReleaseBlock is the Blocks runtime's _Block_release.
 *
 * The state is the resolver and the callbacks found through it; they are
 * plain statics, filled on first use without locks.
 */
#include "blockbridge/BlockBridge.h"

#include <Block.h>
#include <Block_private.h>
#include <stddef.h>

#define BLOCKBRIDGE_EXPORT __attribute__((visibility("default")))

/* The flags value of both method entries; the host records it. */
#define BLOCKBRIDGE_METHOD_FLAGS 64

/* Marks, in the reserved word of a heap block, that its copy took a lock on
 * the delegate, so that only such a block unlocks it when it goes. */
#define BLOCKBRIDGE_HOLDS_LOCK 1

static PluginResolver hostResolver;
static PluginRegisterModuleFunction registerModule;
static PluginGetDelegateInvokerFunction getDelegateInvoker;
static PluginObjectFunction lockObject;
static PluginObjectFunction unlockObject;

static void* resolveCallback(const char* name) { return hostResolver ? hostResolver(name) : NULL; }

/* Each cached callback is looked up until found, then kept for the process. */

static PluginRegisterModuleFunction registerModuleCallback(void) {
  if (!registerModule) registerModule = (PluginRegisterModuleFunction)resolveCallback(PLUGIN_REGISTER_MODULE);
  return registerModule;
}

static PluginGetDelegateInvokerFunction delegateInvokerCallback(void) {
  if (!getDelegateInvoker)
    getDelegateInvoker = (PluginGetDelegateInvokerFunction)resolveCallback(PLUGIN_GET_DELEGATE_INVOKER);
  return getDelegateInvoker;
}

static PluginObjectFunction lockCallback(void) {
  if (!lockObject) lockObject = (PluginObjectFunction)resolveCallback(PLUGIN_LOCK_OBJECT);
  return lockObject;
}

static PluginObjectFunction unlockCallback(void) {
  if (!unlockObject) unlockObject = (PluginObjectFunction)resolveCallback(PLUGIN_UNLOCK_OBJECT);
  return unlockObject;
}

/* The invoker's shape as the invoke function calls it. */
typedef intptr_t (*DelegateInvoker)(void* delegate, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t);

/*
 * The block's invoke function: a hand-over of the call to the delegate's
 * invoker, with the delegate in the place of the block pointer and the other
 * arguments where the caller put them, and the invoker's result returned as
 * it is.
 *
 * Limit: it takes six pointer-width arguments after the block, so it serves
 * blocks called with at most six integer or pointer arguments, which is all
 * the program's blocks take (a termination handler gets the task). Arguments
 * beyond six, which the caller passes on the stack, do not reach the invoker.
 * Floating-point arguments travel in the vector registers, which this
 * function leaves alone, so they reach the invoker in their places too.
 *
 * A block without an invoker calls nothing and returns 0.
 */
static intptr_t invokeBlock(const BlockBridgeBlock* block, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4,
                            intptr_t a5, intptr_t a6) __attribute__((no_sanitize("address", "undefined")));
static intptr_t invokeBlock(const BlockBridgeBlock* block, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4,
                            intptr_t a5, intptr_t a6) {
  DelegateInvoker invoker = (DelegateInvoker)block->invoker;
  if (!invoker) return 0;
  return invoker(block->delegate, a1, a2, a3, a4, a5, a6);
}

/* Called by the runtime when it copies the stack record to the heap. The
 * Blocks runtime of this platform copies the record without changing its
 * class, so the heap block gets the heap-block class here. */
static void copyBlock(BlockBridgeBlock* destination, const BlockBridgeBlock* source) {
  destination->isa = _NSConcreteMallocBlock;
  destination->reserved = 0;
  if (source->delegate) {
    PluginObjectFunction lock = lockCallback();
    if (lock) {
      lock(source->delegate);
      destination->reserved = BLOCKBRIDGE_HOLDS_LOCK;
    }
  }
  destination->delegate = source->delegate;
  destination->invoker = source->invoker;
}

/* Called by the runtime before it frees a heap block whose last reference
 * went. */
static void disposeBlock(const BlockBridgeBlock* block) {
  if (!block->delegate || block->reserved != BLOCKBRIDGE_HOLDS_LOCK) return;
  PluginObjectFunction unlock = unlockCallback();
  if (unlock) unlock(block->delegate);
}

static const BlockBridgeDescriptor blockDescriptor = {
    0,
    sizeof(BlockBridgeBlock),
    copyBlock,
    disposeBlock,
};

/* "CreateBlock( theDelegate as Object ) as Ptr": a new heap block with one
 * reference. A null delegate gives a block that calls nothing. */
static void* CreateBlock(void* delegate) {
  BlockBridgeBlock stackBlock;
  stackBlock.isa = _NSConcreteStackBlock;
  stackBlock.flags = BLOCKBRIDGE_HAS_COPY_DISPOSE;
  stackBlock.reserved = 0;
  stackBlock.invoke = (void*)invokeBlock;
  stackBlock.descriptor = &blockDescriptor;
  stackBlock.delegate = delegate;
  stackBlock.invoker = NULL;
  if (delegate) {
    PluginGetDelegateInvokerFunction invokerOf = delegateInvokerCallback();
    if (invokerOf) stackBlock.invoker = invokerOf(delegate);
  }
  return _Block_copy(&stackBlock);
}

static const PluginMethodEntry blockBridgeMethods[] = {
    {(void*)CreateBlock, NULL, "CreateBlock( theDelegate as Object ) as Ptr", BLOCKBRIDGE_METHOD_FLAGS, {0, 0}},
    {(void*)_Block_release, NULL, "ReleaseBlock( theBlock as Ptr )", BLOCKBRIDGE_METHOD_FLAGS, {0, 0}},
};

static const PluginModuleDefinition blockBridgeModule = {
    PLUGIN_MODULE_VERSION,
    "BlockBridge",
    blockBridgeMethods,
    sizeof(blockBridgeMethods) / sizeof(blockBridgeMethods[0]),
    {0},
};

BLOCKBRIDGE_EXPORT void PluginEntry(PluginResolver resolver) {
  hostResolver = resolver;
  PluginRegisterVersionFunction registerVersion =
      (PluginRegisterVersionFunction)resolveCallback(PLUGIN_REGISTER_VERSION);
  if (registerVersion) registerVersion(PLUGIN_MODULE_VERSION);
  PluginRegisterModuleFunction registerIt = registerModuleCallback();
  if (registerIt) registerIt(&blockBridgeModule);
}
