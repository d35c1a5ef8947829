#include "bridge/cocoa/jollipostFormats.h"

#include <memory>

namespace jollipostFormats {

namespace {

framework::FileTypePtr declared(const char* name, const char* extensions) {
  auto type = std::make_shared<framework::FileType>(name, extensions);
  framework::FileTypes::add(type);
  return type;
}

}  // namespace

framework::FileTypePtr cardsGreetingsCardUncompressed() {
  static const framework::FileTypePtr type = declared("Greetings Card (uncompressed)", "cardsU");
  return type;
}

framework::FileTypePtr JollipostFrameData() {
  static const framework::FileTypePtr type = declared("Jollipost Frame Data", "frameData");
  return type;
}

}  // namespace jollipostFormats
