#pragma once
#include <cstdint>
// Keyed archives in the layout of Foundation's keyed archiver: a binary
// property list {"$archiver": "NSKeyedArchiver", "$version": 100000,
// "$top": {"root": UID}, "$objects": ["$null", ...]}, each object stored
// once and referred to by its UID, class records holding "$classname" and
// "$classes".
//
// Only property-list classes and geometry values take part, both ways:
// strings, numbers and Booleans, data (NSData inline, NSMutableData as
// "NS.data"), dates ("NS.time"), arrays ("NS.objects") and dictionaries
// ("NS.keys", "NS.objects"), mutable or not as archived, NSMutableString
// ("NS.string", read back as a string: Core Foundation strings here have
// no mutable kind), and NSValue holding a point, size or rectangle
// ("NS.special" with its text, such as "{612, 792}").
#include "platform/corefoundation/CFBase.h"
#include "platform/corefoundation/CFData.h"

namespace corefoundation {

// The deepest nesting of objects archived or unarchived.
constexpr int kKeyedArchiveMaximumDepth = 256;
// How many objects an archive may stand for once every shared object is
// counted at each place it is referred to: what a walk over the decoded tree
// visits. Keeps a small crafted archive from unfolding exponentially.
constexpr uint64_t kKeyedArchiveMaximumUnfoldedObjects = 1000000;

// The archive of `root` (NULL archives nil); the caller owns it. An object
// of another class, a container holding itself or nesting past the bound
// raises NSInvalidArgumentException.
CFDataRef keyedArchiveCreateData(CFTypeRef root);

// The root object of an archive, owned by the caller. A value of another
// class is left out of its container (and logged); such a root gives NULL.
// Data that is no keyed archive (not a property list, no root, a UID out
// of range, a cycle, nesting past the bound, key and object counts that
// differ, a member of the wrong kind) raises NSInvalidArgumentException.
CFTypeRef keyedArchiveCreateObject(CFDataRef data);

}  // namespace corefoundation
