/*
 * Turns rows of literals into file types, giving the same shared object to the registry and to the
 * returned list.
 */
#include "imageio/ImageTypeTable.h"

#include <memory>

namespace imageTypeSets {

// Each call makes and registers new objects, so a set that must be registered once has to keep the
// result, as the callers do in a static.
std::vector<framework::FileTypePtr> declare(const std::vector<Row>& rows) {
  std::vector<framework::FileTypePtr> types;
  for (const Row& row : rows) {
    auto type = std::make_shared<framework::FileType>(row.name, row.extensions, row.macType, "");
    framework::FileTypes::add(type);
    types.push_back(type);
  }
  return types;
}

std::string namesOf(const std::vector<framework::FileTypePtr>& types) {
  std::string names;
  for (const auto& type : types) names += type->name() + ";";
  return names;
}

}  // namespace imageTypeSets
