#pragma once
// The shipped image library: the clip-art of the committed table and the
// photo frames the generator draws, each in the folder of its occasion
// theme, with its caption file, and for frames the frame data and masks.
#include <string>
#include <vector>

#include "tools/resourcegen/Identifiers.h"

namespace resourcegen {

// The occasion theme's identifier for a slug of the tables ("birthday",
// "wedding", ...); raises std::runtime_error for an unknown slug.
std::string themeIDOfSlug(const std::string& slug);

// One row of the clip-art table.
struct clipArtRow {
  std::string theme;
  std::string svg;  // path under the package's SVG folder
  std::string slug;
  std::string caption;
  std::string kind;  // "png", "jp2" or "pdf"
};
// The rows of the table file; raises std::runtime_error for a malformed
// row or an unknown kind.
std::vector<clipArtRow> readClipArtTable(const std::string& path);

// Where the package keeps its SVG files.
inline const char* const kClipArtRoot = "/usr/share/openclipart/svg";

// Writes "<resources>/imageLibrary": every clip-art row and every frame,
// and the clip-art package's copyright as "licenses/openclipart-svg.copyright".
void writeImageLibrary(const std::string& resources, const std::string& clipArtTable, identifierRegistry& ids);

// The UUIDs of what the styles use, by "<theme slug>/<asset slug>".
std::string imageID(const std::string& themeSlug, const std::string& assetSlug);

}  // namespace resourcegen
