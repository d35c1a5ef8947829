#pragma once
// The font look-up: every face fontconfig knows (its system set, then the
// files registered with this process), then the alias faces of the
// substitution table. Names match exactly, ignoring case: PostScript name,
// then full name, then family name (the family's upright face nearest
// regular); installed and registered faces before alias faces. Nothing is
// matched approximately, so an unknown name finds nothing.
//
// On first use the table's substitute files are registered with this
// process (fontconfig's application set and Qt), so look-ups work before
// the application registers its fonts folder.
#include <string>
#include <vector>

#include "platform/coretext/FontFace.h"

namespace coretext {

namespace FontCatalog {

// Every face, in fontconfig's order, then the alias faces.
std::vector<FontFacePtr> faces();
// The face of that name, or null.
FontFacePtr faceNamed(const std::string& name);
// The face of the family nearest the weight (OpenType scale) and slant;
// null for an unknown family.
FontFacePtr familyFace(const std::string& family, int weight, bool italic);
// Family names in the order their first face comes.
std::vector<std::string> familyNames();
// The faces of a family, one per PostScript name, ordered by weight, width,
// then upright first; empty for an unknown family.
std::vector<FontFacePtr> familyMembers(const std::string& family);

// Adds a font file to fontconfig's application set and to Qt. True when both
// took it, or when it was registered before.
bool registerFile(const std::string& path);

}  // namespace FontCatalog

}  // namespace coretext
