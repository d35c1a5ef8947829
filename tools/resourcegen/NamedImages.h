#pragma once
// The application's named images ("images/<name>.png" and "<name>@2x.png")
// and its icon, in every form the program and the desktop look for.
#include <string>

namespace resourcegen {

// Writes every named image into "<resources>/images"; the download site's
// picture is named `downloadSiteName`.
void writeNamedImages(const std::string& resources, const std::string& downloadSiteName);
// Renders the icon SVG as "images/NSApplicationIcon" (32 pt), "App.png"
// (512 px) and, under `iconsRoot` (an "icons/hicolor" tree), the icon
// named by the bundle identifier at 16 to 512 px and scalable, also under
// the card files' MIME icon names.
void writeApplicationIcon(const std::string& svgPath, const std::string& resources, const std::string& iconsRoot,
                          const std::string& bundleIdentifier);

}  // namespace resourcegen
