#pragma once
// One row of an image file-type set and the set made from its rows.
#include <string>
#include <vector>

#include "platform/framework/FileType.h"

namespace imageTypeSets {

struct Row {
  const char* name;
  const char* extensions;
  const char* macType;
};

// Makes one type per row (no creator code), registers each with the
// framework's file-type registry, and answers them in row order.
std::vector<framework::FileTypePtr> declare(const std::vector<Row>& rows);
// The names of the types, each followed by ";".
std::string namesOf(const std::vector<framework::FileTypePtr>& types);

}  // namespace imageTypeSets
