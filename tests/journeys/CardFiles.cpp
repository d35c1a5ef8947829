/*
 * Builds card archives in a folder the caller names, one sound and two bad, and answers each path,
 * or "" on failure. The sound one goes through the program's own card model, save and zip code, by
 * way of a package in a staging folder. The bad ones bypass all that and are written entry by
 * entry with a zip builder, so they hold exactly what is spelled out here.
 */
#include "tests/journeys/CardFiles.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "bridge/cocoa/Mervane2015Archive.h"
#include "elements/squarePiece.h"
#include "graphics/CGColor.h"
#include "model/cardDocument.h"
#include "model/page.h"
#include "platform/framework/FolderItem.h"
#include "storage/simpleCardDocument.h"
#include "tests/platform/archive/ArchiveTestSupport.h"

namespace journey {

namespace fs = std::filesystem;

std::string makeCardArchive(const std::string& folder, const std::string& name) {
  const std::string staging = folder + "/." + name + "-staging";
  fs::create_directories(staging);
  simpleCardDocumentPtr card = simpleCardDocument::createBlank(nullptr);
  card->cardName = name;
  // The first colour comes to about (230, 26, 26) in bytes, which the kill journey searches the
  // editor for; change both together.
  const std::vector<std::vector<double>> colours = {{0.9, 0.1, 0.1}, {0.1, 0.7, 0.2}, {0.1, 0.2, 0.9}, {0.9, 0.7, 0}};
  for (size_t i = 0; i < colours.size(); ++i) {
    auto shape = std::make_shared<pageLayout::squarePiece>();
    // Two columns and two rows with gaps of 20: shape 3 has its corner at 30 + 110 = 140 and 40 +
    // 110 = 150.
    shape->setSizeFromRect(CoreGraphics::makeRect(30 + float(i % 2) * 110, 40 + float(i / 2) * 110, 90, 90));
    shape->fill->fillColor(CGColor::RGB(colours[i][0], colours[i][1], colours[i][2], 1));
    card->myCard->pages[0]->addElement(shape);
  }
  // Set by hand so that the check after the save means something: a flag still set there counts as
  // a failed save.
  card->dirty = true;
  const framework::FolderItemPtr package = framework::FolderItem::create(staging + "/" + name + ".cardsU");
  card->save(package, false);
  if (card->dirty || !package->exists()) return "";
  const std::string archive = folder + "/" + name + ".cards";
  framework::String output;
  const bool zipped = Mervane2015::zipTo(package, framework::FolderItem::create(archive), output);
  fs::remove_all(staging);
  return zipped ? archive : "";
}

std::string makeDamagedCardArchive(const std::string& folder, const std::string& name) {
  const std::string archive = folder + "/" + name + ".cards";
  archive_test::ZipBuilder zip(archive);
  // The text breaks off inside a key element, so it is not well-formed XML.
  zip.folder(name + ".cardsU/").file(name + ".cardsU/info.plist", "<?xml version=\"1.0\"?><plist><dict><key>pa");
  return zip.close() ? archive : "";
}

std::string makeClimbingArchive(const std::string& folder, const std::string& name, const std::string& escapee) {
  const std::string archive = folder + "/" + name + ".cards";
  archive_test::ZipBuilder zip(archive);
  zip.folder("Climb.cardsU/").file("Climb.cardsU/info.plist", "x").file("../" + escapee, "escaped");
  return zip.close() ? archive : "";
}

}  // namespace journey
