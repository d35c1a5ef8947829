#ifndef MERROWICK_BLOCKBRIDGE_H
#define MERROWICK_BLOCKBRIDGE_H
/*
 * BlockBridge: the plug-in module that wraps a program delegate in a heap
 * block of the Blocks ABI. The library exports only PluginEntry; its two
 * methods are reached through the plug-in host by their declarations
 * "BlockBridge.CreateBlock( theDelegate as Object ) as Ptr" and
 * "BlockBridge.ReleaseBlock( theBlock as Ptr )".
 *
 * The layouts below are those of the Blocks ABI on a 64-bit platform.
 */
#include <stddef.h>
#include <stdint.h>

#include "platform/framework/PluginABI.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The block flag: the descriptor has copy and dispose helpers. */
#define BLOCKBRIDGE_HAS_COPY_DISPOSE (1 << 25)

struct BlockBridgeBlock;

/* The block descriptor, without a signature. */
typedef struct BlockBridgeDescriptor {
  unsigned long reserved; /* 0 */
  unsigned long size;     /* sizeof(BlockBridgeBlock) */
  void (*copy)(struct BlockBridgeBlock* destination, const struct BlockBridgeBlock* source);
  void (*dispose)(const struct BlockBridgeBlock* block);
} BlockBridgeDescriptor;

/* The block record: the Blocks ABI's literal header, then what it captures. */
typedef struct BlockBridgeBlock {
  void* isa;     /* the stack-block class; the runtime sets the heap class */
  int32_t flags; /* BLOCKBRIDGE_HAS_COPY_DISPOSE, plus the runtime's bits */
  int32_t reserved;
  void* invoke; /* BlockBridge's invoke function */
  const BlockBridgeDescriptor* descriptor;
  void* delegate; /* the host delegate */
  void* invoker;  /* its invoker, or null */
} BlockBridgeBlock;

PLUGIN_ABI_ASSERT(offsetof(BlockBridgeBlock, isa) == 0, "isa");
PLUGIN_ABI_ASSERT(offsetof(BlockBridgeBlock, flags) == 8, "flags");
PLUGIN_ABI_ASSERT(offsetof(BlockBridgeBlock, reserved) == 12, "reserved");
PLUGIN_ABI_ASSERT(offsetof(BlockBridgeBlock, invoke) == 16, "invoke");
PLUGIN_ABI_ASSERT(offsetof(BlockBridgeBlock, descriptor) == 24, "descriptor");
PLUGIN_ABI_ASSERT(offsetof(BlockBridgeBlock, delegate) == 32, "delegate");
PLUGIN_ABI_ASSERT(offsetof(BlockBridgeBlock, invoker) == 40, "invoker");
PLUGIN_ABI_ASSERT(sizeof(BlockBridgeBlock) == 48, "block record size");
PLUGIN_ABI_ASSERT(sizeof(BlockBridgeDescriptor) == 32, "descriptor size");

/* The declarations the host binds. */
#define BLOCKBRIDGE_CREATE_BLOCK "BlockBridge.CreateBlock( theDelegate as Object ) as Ptr"
#define BLOCKBRIDGE_RELEASE_BLOCK "BlockBridge.ReleaseBlock( theBlock as Ptr )"

/* The signatures of the bound methods. */
typedef void* (*BlockBridgeCreateBlockFunction)(void* delegate);
typedef void (*BlockBridgeReleaseBlockFunction)(const void* block);

#ifdef __cplusplus
}
#endif

#endif /* MERROWICK_BLOCKBRIDGE_H */
