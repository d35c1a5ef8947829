/*
 * Declares file types lazily: each getter holds a static pointer whose first initialisation calls
 * declared, which builds the type and adds it to the registry. Later calls return the same object
 * without registering it again.
 */
#include "bridge/cocoa/jollipostFormats.h"

#include <memory>

namespace jollipostFormats {

namespace {

// The MIME type is set before the type is added, so the registry receives it complete. Omitted
// codes and MIME types are empty strings.
framework::FileTypePtr declared(const char* name, const char* extensions, const char* macType = "",
                                const char* macCreator = "", const char* mimeType = "") {
  auto type = std::make_shared<framework::FileType>(name, extensions, macType, macCreator);
  type->setMimeType(mimeType);
  framework::FileTypes::add(type);
  return type;
}

}  // namespace

framework::FileTypePtr cardsGreetingsCardUncompressed() {
  static const framework::FileTypePtr type =
      declared("Greetings Card (uncompressed)", "cardsU", "", "", kCardsUMimeType);
  return type;
}

framework::FileTypePtr cardsGreetingsCardCompressed() {
  static const framework::FileTypePtr type = declared("Greetings Card", "cards", "", "", kCardsMimeType);
  return type;
}

framework::FileTypePtr JollipostFrameData() {
  static const framework::FileTypePtr type = declared("Jollipost Frame Data", "frameData");
  return type;
}

framework::FileTypePtr Pdf() {
  static const framework::FileTypePtr type = declared("PDF Document", ".pdf", "PDF ", "prvw");
  return type;
}

void init() {
  // The call order is the registration order, except for types whose getter has already run.
  JollipostFrameData();
  cardsGreetingsCardUncompressed();
  cardsGreetingsCardCompressed();
  Pdf();
}

}  // namespace jollipostFormats
