#include "platform/archive/ZipListing.h"

#include "platform/archive/EntryPath.h"
#include "platform/archive/ZipHandle.h"

namespace archive {

ArchiveResult listEntries(const std::string& archivePath, std::vector<std::string>& names) {
  ArchiveResult result;
  names.clear();
  std::string error;
  ZipHandle zip(openZip(archivePath, ZIP_RDONLY, error));
  if (!zip) {
    result.add(archivePath, error);
    return result;
  }
  zip_int64_t count = zip_get_num_entries(zip.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(zip.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
    if (!name) {
      result.add(archivePath, zipErrorText(zip_get_error(zip.get())));
      names.clear();
      return result;
    }
    names.push_back(name);
  }
  return result;
}

std::string topLevelItemOf(const std::vector<std::string>& names, std::string& why) {
  for (const std::string& name : names) {
    if (isMacMetadataEntry(name)) continue;
    // Read as unpacking reads it: "." and empty components name nothing.
    EntryPath path;
    std::string reason;
    if (!parseEntryPath(name, path, reason)) {
      why = "the entry \"" + printableName(name) + "\" has no safe top-level item: " + reason;
      return {};
    }
    return path.components.front();
  }
  why = "the archive holds no item";
  return {};
}

std::string topLevelItem(const std::string& archivePath, ArchiveResult& result) {
  std::vector<std::string> names;
  ArchiveResult listing = listEntries(archivePath, names);
  if (!listing.ok()) {
    result.append(listing);
    return {};
  }
  std::string why;
  std::string item = topLevelItemOf(names, why);
  if (item.empty()) result.add(archivePath, why);
  return item;
}

}  // namespace archive
