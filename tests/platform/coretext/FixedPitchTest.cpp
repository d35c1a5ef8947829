// Which faces are fixed-pitch, the interface's fixed-pitch font, and the
// tests' own font set.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "platform/coretext/CTFont.h"
#include "platform/coretext/FontCatalog.h"

namespace ct = coretext;

namespace {

// A missing font is reported by name, but the test goes on and null is returned, so callers assert
// the pointer before they use it.
ct::FontFacePtr face(const std::string& name) {
  ct::FontFacePtr found = ct::FontCatalog::faceNamed(name);
  EXPECT_TRUE(found) << name;
  return found;
}

// The same face, as fontconfig lists a face it did not tag mono.
ct::FontFacePtr untagged(const ct::FontFacePtr& tagged) {
  // The catalog hands out shared faces, so the tag is cleared on a copy; changing the original
  // would alter the answer for every other holder.
  auto copy = std::make_shared<ct::FontFace>(*tagged);
  copy->spacingTaggedFixed = false;
  return copy;
}

TEST(FixedPitch, FollowsTheGlyphAdvancesWhereFontconfigSaysNothing) {
  struct Row {
    const char* name;
    ct::FontFacePtr face;
    bool fixed;
  };
  const ct::FontFacePtr mono = face("DejaVuSansMono");
  ASSERT_TRUE(mono);
  // With neither a spacing tag nor a readable file there is nothing to show equal advances, and
  // the answer must be false rather than an error.
  auto unreadable = std::make_shared<ct::FontFace>(*untagged(mono));
  unreadable->file = "/nonexistent/font.ttf";
  const Row rows[] = {
      {"DejaVu Sans Mono", mono, true},
      {"Liberation Mono", face("LiberationMono"), true},
      {"DejaVu Sans", face("DejaVuSans"), false},
      {"Liberation Sans", face("LiberationSans"), false},
      {"DejaVu Sans Mono with no spacing tag", untagged(mono), true},
      {"Liberation Mono with no spacing tag", untagged(face("LiberationMono")), true},
      {"a file that cannot be read", unreadable, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(row.face);
    EXPECT_EQ(row.face->fixedPitch(), row.fixed);
  }
}

TEST(FixedPitch, TheInterfaceFixedFontIsFixedPitchWhenTheDesktopsIsNot) {
  // The destructor puts the desktop's own source back even when ASSERT_TRUE leaves the test early.
  struct DesktopsOwnAfter {
    ~DesktopsOwnAfter() { ct::setDesktopFamilySource(nullptr); }
  } restore;
  // This source ignores its argument and names a proportional family for both requests. The
  // fixed-pitch request must then turn to DejaVu Sans Mono, while the ordinary one keeps DejaVu
  // Sans.
  ct::setDesktopFamilySource([](bool) { return "DejaVu Sans"; });
  const ct::FontFacePtr fixed = ct::systemFace(400, true);
  ASSERT_TRUE(fixed);
  EXPECT_TRUE(fixed->fixedPitch());
  EXPECT_EQ(fixed->family, "DejaVu Sans Mono");
  EXPECT_EQ(ct::systemFace(400, false)->family, "DejaVu Sans");

  ct::setDesktopFamilySource([](bool) { return "Liberation Mono"; });
  EXPECT_EQ(ct::systemFace(400, true)->family, "Liberation Mono");  // the desktop's own, being fixed-pitch
}

// The <dir> folders of the font configuration the tests run with.
std::vector<std::string> configuredFolders() {
  // Without the variable the list is empty, and the caller's check for at least two folders fails
  // with a message naming it.
  const char* file = std::getenv("FONTCONFIG_FILE");
  if (!file) return {};
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  const std::string content = text.str();
  std::vector<std::string> folders;
  // Matches only a dir element without attributes; group 1 is the path between the tags.
  const std::regex dir("<dir>([^<]+)</dir>");
  // The iterator refers to content and dir, so both must be named objects that outlive the loop. A
  // default-made iterator marks the end.
  for (auto it = std::sregex_iterator(content.begin(), content.end(), dir); it != std::sregex_iterator(); ++it)
    folders.push_back((*it)[1]);
  return folders;
}

TEST(TestFontSet, EveryFaceComesFromItsFoldersAndUnknownNamesFallBackInsideIt) {
  const std::vector<std::string> folders = configuredFolders();
  ASSERT_GE(folders.size(), 2u) << "FONTCONFIG_FILE names the tests' configuration";
  for (const ct::FontFacePtr& f : ct::FontCatalog::faces()) {
    // The added slash keeps /a/fonts from matching /a/fonts2/x.ttf, and rfind from position 0
    // tests for a prefix only.
    const bool inside = std::any_of(folders.begin(), folders.end(),
                                    [&](const std::string& folder) { return f->file.rfind(folder + "/", 0) == 0; });
    EXPECT_TRUE(inside) << f->file;
  }
  // None of these names is a family in the set, so Qt must settle on a face of the set and not on
  // a font of the machine.
  for (const char* asked : {"No Such Family", "sans-serif", "Helvetica Neue Condensed"}) {
    SCOPED_TRACE(asked);
    EXPECT_EQ(QFontInfo(QFont(asked)).family().toStdString(), "DejaVu Sans");
  }
  EXPECT_EQ(QFontInfo(QFont("monospace")).family().toStdString(), "DejaVu Sans Mono");
}

}  // namespace
