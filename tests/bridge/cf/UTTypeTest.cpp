// Type identifiers of files and their display kind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QLocale>

#include "BuildConfig.h"
#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/CoreFoundationFiles.h"
#include "bridge/cf/UTType.h"
#include "platform/framework/Exceptions.h"
#include "tests/support/TestSupport.h"

using framework::FolderItem;

namespace {

// Descriptions in English, as for a user whose language is C.UTF-8.
class TypeIdentifiers : public ::testing::Test {
 protected:
  // Members are built before this body runs, so previous_ already holds the default locale when it
  // is replaced here, and the destructor can put it back.
  TypeIdentifiers() : lang_("LANG", "C.UTF-8") { QLocale::setDefault(QLocale::c()); }
  ~TypeIdentifiers() override { QLocale::setDefault(previous_); }

  testing_support::TempDir dir_;
  testing_support::ScopedEnv lang_;
  QLocale previous_;
};

// A missing wrapper prints as "<nil>", which keeps it apart from a wrapper around an empty string.
std::string text(const CFStringPtr& s) { return s ? s->StringValue().toUTF8() : "<nil>"; }

}  // namespace

// The name decides the type, and of these items only the cardsU folder is created. A known
// extension matches in any letter case and is reported in the type's own spelling (JPG gives jpg),
// while a dynamic type keeps the case it was given. No dot means no type at all; a dot at the end
// gives a dynamic type with an empty extension.
TEST_F(TypeIdentifiers, FilesGetIdentifiersAndKinds) {
  const std::string package = std::string(MERROWICK_BUNDLE_IDENTIFIER) + ".cardsU";
  ::mkdir(dir_.file("Birthday.cardsU").c_str(), 0755);
  struct {
    const char* name;
    std::string identifier;  // "dyn." for any dynamic one
    const char* extension;
    const char* kind;
  } cases[] = {
      {"PHOTO.JPG", "public.jpeg", "jpg", "JPEG image"},
      {"photo.old.png", "public.png", "png", "PNG image"},
      {"README", "<nil>", "", "Unknown"},
      {"notes.zzqq", "dyn.", "zzqq", "Unknown"},
      {"NOTES.ZZQQ", "dyn.", "ZZQQ", "Unknown"},
      {"notes.", "dyn.", "", "Unknown"},
      {"Birthday.cardsU", package, "cardsU", "Greetings Card (uncompressed)"},
      {"Birthday.cards", std::string(MERROWICK_BUNDLE_IDENTIFIER) + ".cards", "cards", "Greetings Card"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto item = FolderItem::create(dir_.file(c.name));
    UTTypePtr type = UTType::CreateWithFile(item);
    std::string identifier = text(type);
    // Only the prefix of a dynamic identifier is compared; the part after it is left open.
    if (c.identifier == "dyn.")
      EXPECT_EQ(identifier.rfind("dyn.", 0), 0u) << identifier;
    else
      EXPECT_EQ(identifier, c.identifier);
    if (type) {
      EXPECT_EQ(text(type->Extension()), c.extension);
      EXPECT_EQ(text(type->MacType()), "");
    }
    EXPECT_EQ(CoreFoundation::Kind(item).toUTF8(), c.kind);
  }
  // Kind accepts a null item and answers "Unknown", whereas CreateWithFile throws for one.
  EXPECT_EQ(CoreFoundation::Kind(nullptr).toUTF8(), "Unknown");
  EXPECT_EQ(CoreFoundation::kKindUnknown(""), "Unknown");
  EXPECT_THROW(UTType::CreateWithFile(nullptr), framework::NilObjectException);
}

// A type can wrap an existing handle or be made from identifier text. A description or tag that
// the type lacks reads as empty; only a null tag class throws.
TEST_F(TypeIdentifiers, IdentifierStringsWrappedAsTypes) {
  // The card storage's file-type sets wrap identifier strings.
  auto data = std::make_shared<UTType>(CoreFoundation::k("kUTTypeData")->Handle(), true);
  EXPECT_EQ(text(data->Description()), "");
  auto png = std::make_shared<UTType>(framework::String("public.png"));
  EXPECT_EQ(text(png->Description()), "PNG image");
  EXPECT_EQ(text(png->Extension()), "png");
  EXPECT_EQ(text(png->PrefferedTagWithClass(CoreFoundation::k("kUTTagClassOSType"))), "");
  EXPECT_THROW(png->PrefferedTagWithClass(nullptr), framework::NilObjectException);
}
