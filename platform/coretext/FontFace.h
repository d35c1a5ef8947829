#pragma once
// One face that the look-up knows: an installed or registered font file's
// face, or an alias face, which answers with the names of a substitution
// table's row and draws with the face of its substitute file.
#include <memory>
#include <string>

namespace coretext {

struct FontFace {
  std::string file;  // the file the glyphs come from
  int index = 0;     // the face within that file
  std::string postScriptName;
  std::string fullName;
  std::string family;
  std::string style;
  std::string displayName;  // the full name in the user's language
  int weight = 400;         // OpenType scale: 400 regular, 700 bold
  int width = 100;          // percent of normal
  bool italic = false;
  bool spacingTaggedFixed = false;  // fontconfig says mono or charcell
  bool alias = false;
  // The family and style names under which Qt draws the face.
  std::string drawFamily;
  std::string drawStyle;

  // One text for the face (file, face index, PostScript name, alias mark).
  std::string key() const;
  // True when fontconfig tags the face mono or charcell, or, untagged or
  // tagged proportional, when every printable ASCII glyph the face has
  // shares one advance (read from the file once per file and face index;
  // false for a file that cannot be read).
  bool fixedPitch() const;
};
using FontFacePtr = std::shared_ptr<const FontFace>;

}  // namespace coretext
