#include "bridge/cocoa/Mervane2015Archive.h"

#include "platform/archive/ZipExtractor.h"
#include "platform/archive/ZipListing.h"
#include "platform/archive/ZipWriter.h"
#include "platform/framework/Exceptions.h"

namespace Mervane2015 {

namespace {

void requireItem(const framework::FolderItemPtr& item, const char* operation) {
  if (!item) throw framework::NilObjectException(std::string(operation) + " the file item is nil");
}

}  // namespace

bool zipTo(const framework::FolderItemPtr& source, const framework::FolderItemPtr& archive, framework::String& output) {
  requireItem(source, "Mervane2015.zipTo");
  requireItem(archive, "Mervane2015.zipTo");
  archive::ArchiveResult result = archive::createArchive(source->nativePath(), archive->nativePath());
  output = result.text();
  return result.ok();
}

bool unzipTo(const framework::FolderItemPtr& archive, const framework::FolderItemPtr& folder,
             framework::String& output) {
  requireItem(archive, "Mervane2015.unzipTo");
  requireItem(folder, "Mervane2015.unzipTo");
  archive::ArchiveResult result = archive::extractArchive(archive->nativePath(), folder->nativePath());
  output = result.text();
  return result.ok();
}

framework::String zipTopLevelItem(const framework::FolderItemPtr& archive, framework::String& output) {
  requireItem(archive, "Mervane2015.zipTopLevelItem");
  archive::ArchiveResult result;
  std::string item = archive::topLevelItem(archive->nativePath(), result);
  output = result.text();
  return item;
}

}  // namespace Mervane2015
