#pragma once
// The ready-made card designs of the style library, held as code.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/cardSetup.h"
#include "tools/resourcegen/StyleKit.h"

namespace resourcegen {

struct styleDesign {
  std::string slug;
  std::string name;
  std::string caption;
  int32_t rating;
  // Theme slugs (ImageLibrary.h), the first the style's occasion.
  std::vector<std::string> themes;
  cardSetup::cardTypeOption type;
  cardSetup::orientationOption orientation;
  std::function<void(cardBuilder&)> build;
};

// Every design, in the order they are added to the library.
std::vector<styleDesign> styleDesigns();

}  // namespace resourcegen
