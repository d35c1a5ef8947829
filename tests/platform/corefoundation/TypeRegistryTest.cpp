// The file-type registry: extensions ignoring case, dynamic identifiers
// that give their tag back, descriptions and preferred tags.
#include <gtest/gtest.h>

#include <QLocale>

#include "BuildConfig.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/TypeRegistry.h"
#include "tests/platform/corefoundation/CFTestSupport.h"

using namespace corefoundation;
using cftest::own;

namespace {

std::string text(CFStringRef s) {
  std::string t = s ? CFStringGetUTF8(s) : "<none>";
  if (s) CFRelease(s);
  return t;
}

std::string identifierFor(const char* tagClass, const char* tag, const char* conformingTo = nullptr) {
  auto c = own(CFStringCreateWithUTF8(tagClass));
  auto t = own(CFStringCreateWithUTF8(tag));
  // Without a conformingTo text the registry gets null, which leaves the lookup unrestricted.
  auto conforming = own(conformingTo ? CFStringCreateWithUTF8(conformingTo) : nullptr);
  return text(UTTypeCreatePreferredIdentifierForTag(c.get(), t.get(), conforming.get()));
}

std::string tagOf(const std::string& identifier, const char* tagClass) {
  auto id = own(CFStringCreateWithUTF8(identifier));
  auto c = own(CFStringCreateWithUTF8(tagClass));
  return text(UTTypeCopyPreferredTagWithClass(id.get(), c.get()));
}

}  // namespace

// Known tags must give their registered identifier, with extensions matched in any case. The last
// two rows fall back to a dynamic identifier: "png" is known, but its type does not conform to
// public.jpeg, and "JPEG" as an OSType leads to no registered type.
TEST(TypeRegistry, IdentifiersForTags) {
  const std::string app = MERROWICK_BUNDLE_IDENTIFIER;
  struct {
    const char* tagClass;
    const char* tag;
    const char* conformingTo;
    std::string expected;
  } cases[] = {
      {kUTTagClassFilenameExtensionText, "JPG", kUTTypeDataText, "public.jpeg"},
      {kUTTagClassFilenameExtensionText, "jpe", nullptr, "public.jpeg"},
      {kUTTagClassFilenameExtensionText, "tiff", nullptr, "public.tiff"},
      {kUTTagClassFilenameExtensionText, "cardsu", kUTTypeDataText, app + ".cardsU"},
      {kUTTagClassFilenameExtensionText, "frameData", nullptr, app + ".frameData"},
      {kUTTagClassMIMETypeText, "image/png", nullptr, "public.png"},
      {kUTTagClassFilenameExtensionText, "png", "public.jpeg",
       dynamicIdentifier(kUTTagClassFilenameExtensionText, "png")},
      {kUTTagClassOSTypeText, "JPEG", nullptr, dynamicIdentifier(kUTTagClassOSTypeText, "JPEG")},
  };
  for (const auto& c : cases) EXPECT_EQ(identifierFor(c.tagClass, c.tag, c.conformingTo), c.expected) << c.tag;
}

TEST(TypeRegistry, DynamicIdentifiersGiveTheirTagBack) {
  for (const char* tag : {"zzqq", "ZZQQ", "café", "", "a.b-c"}) {
    std::string id = identifierFor(kUTTagClassFilenameExtensionText, tag);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(id.rfind("dyn.", 0), 0u);
    // The identifier stays within letters, digits, '.' and '-' even for "café", so the tag has to
    // be encoded. The cast matters because isalnum is undefined for negative char values.
    for (char c : id) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-') << id;
    // The tag must come back in its own case: "ZZQQ" does not turn into "zzqq". An empty tag still
    // gets an identifier, but reading it back yields no tag.
    EXPECT_EQ(tagOf(id, kUTTagClassFilenameExtensionText), *tag ? tag : "<none>");
    EXPECT_EQ(tagOf(id, kUTTagClassMIMETypeText), "<none>");
    auto s = own(CFStringCreateWithUTF8(id));
    EXPECT_EQ(text(UTTypeCopyDescription(s.get())), "<none>");
  }
  std::string cls, tag;
  // The "dyn." prefix alone is not enough: text that does not decode must be refused.
  EXPECT_FALSE(decodeDynamicIdentifier("dyn.ah62d4rv4ge8", cls, tag));
}

TEST(TypeRegistry, DescriptionsAndPreferredTags) {
  // A default-constructed QLocale takes the current default, so this has to come before
  // setDefault. The expected descriptions are English, hence the C locale. An ASSERT before the
  // restore below would return early and leave that locale set for later tests.
  QLocale previous;
  QLocale::setDefault(QLocale::c());
  struct {
    const char* identifier;
    const char* description;
  } cases[] = {
      {"public.jpeg", "JPEG image"}, {"PUBLIC.PNG", "PNG image"},
      {"public.folder", "folder"},   {"com.apple.property-list", "property list"},
      {"public.nothing", "<none>"},
  };
  // "PUBLIC.PNG" shows that identifiers are matched ignoring case as well, and "public.nothing"
  // that an unknown one has no description.
  for (const auto& c : cases) {
    auto id = own(CFStringCreateWithUTF8(c.identifier));
    EXPECT_EQ(text(UTTypeCopyDescription(id.get())), c.description);
  }
  auto card = own(CFStringCreateWithUTF8(std::string(MERROWICK_BUNDLE_IDENTIFIER) + ".cardsU"));
  EXPECT_EQ(text(UTTypeCopyDescription(card.get())), "Greetings Card (uncompressed)");
  EXPECT_TRUE(fileTypeForIdentifier(CFStringGetUTF8(card.get()))->isPackage);
  QLocale::setDefault(previous);

  // Several extensions can lead to one type, "jpe" among them, but only the preferred one comes
  // back.
  EXPECT_EQ(tagOf("public.jpeg", kUTTagClassFilenameExtensionText), "jpg");
  EXPECT_EQ(tagOf("public.jpeg", kUTTagClassMIMETypeText), "image/jpeg");
  // Agrees with IdentifiersForTags, where the OSType "JPEG" does not lead to public.jpeg.
  EXPECT_EQ(tagOf("public.jpeg", kUTTagClassOSTypeText), "<none>");
  EXPECT_EQ(tagOf("public.folder", kUTTagClassFilenameExtensionText), "<none>");
}
