#pragma once
// Foundation's keyed archiver and unarchiver over the Core Foundation
// keyed archives (platform/native/KeyedArchive.h).
namespace native {

// Registers "NSKeyedArchiver" (+archivedDataWithRootObject:) and
// "NSKeyedUnarchiver" (+unarchiveObjectWithData:) once; later calls do
// nothing. Both answer autoreleased objects (nil data
// unarchives to nil); what the archive format
// refuses raises NSInvalidArgumentException. Code that messages these
// classes by name calls it before its first send.
void registerKeyedArchiveClasses();

}  // namespace native
