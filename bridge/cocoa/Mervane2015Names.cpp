#include "bridge/cocoa/Mervane2015Names.h"

#include "platform/framework/Exceptions.h"

namespace Mervane2015 {

namespace {

const framework::FolderItem& checked(const framework::FolderItemPtr& item, const char* operation) {
  if (!item) throw framework::NilObjectException(std::string(operation) + ": nil file item");
  return *item;
}

// In UTF-8 the "." is one byte that no other character contains, so
// cutting at its byte position cuts at the same character.
std::string baseName(const std::string& utf8) {
  size_t dot = utf8.rfind('.');
  return dot == std::string::npos ? utf8 : utf8.substr(0, dot);
}

}  // namespace

framework::String nameExtension(const framework::FolderItemPtr& item) {
  std::string name = checked(item, "Mervane2015.nameExtension").name();
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

framework::String nameWithoutExtension(const framework::FolderItemPtr& item) {
  return baseName(checked(item, "Mervane2015.nameWithoutExtension").name());
}

framework::String nameWithoutExtension(const framework::String& name) { return baseName(name.toUTF8()); }

}  // namespace Mervane2015
