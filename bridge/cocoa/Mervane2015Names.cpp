/*
 * Gives the base name or extension of a file item, or the base name of a plain text, by passing
 * the name to the framework's path functions.
 */
#include "bridge/cocoa/Mervane2015Names.h"

#include "platform/framework/Exceptions.h"
#include "platform/framework/PathNames.h"

namespace Mervane2015 {

namespace {

// The reference points into the caller's item, so it holds only while that pointer keeps the item
// alive.
const framework::FolderItem& checked(const framework::FolderItemPtr& item, const char* operation) {
  if (!item) throw framework::NilObjectException(std::string(operation) + ": nil file item");
  return *item;
}

}  // namespace

framework::String nameExtension(const framework::FolderItemPtr& item) {
  return framework::pathExtension(checked(item, "Mervane2015.nameExtension").name());
}

framework::String nameWithoutExtension(const framework::FolderItemPtr& item) {
  return framework::pathWithoutExtension(checked(item, "Mervane2015.nameWithoutExtension").name());
}

framework::String nameWithoutExtension(const framework::String& name) {
  return framework::pathWithoutExtension(name.toUTF8());
}

}  // namespace Mervane2015
