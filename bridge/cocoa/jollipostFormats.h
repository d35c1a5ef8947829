#pragma once
// The program's declared file types: each made once, on first use, and
// registered with the framework's file-type registry; every getter hands
// out its one shared object. Files are recognised by their extension,
// letter case ignored; the classic Mac codes are carried but unused.
#include "platform/framework/FileType.h"

namespace jollipostFormats {

// The MIME types the desktop knows the two card kinds by.
inline constexpr const char* kCardsMimeType = "application/x-merrowick-cards";
inline constexpr const char* kCardsUMimeType = "application/x-merrowick-cardsu";

// The card package: "Greetings Card (uncompressed)", extension "cardsU".
framework::FileTypePtr cardsGreetingsCardUncompressed();
// The compressed card (a zip archive of a package): "Greetings Card",
// extension "cards".
framework::FileTypePtr cardsGreetingsCardCompressed();
// A photo frame's data file: "Jollipost Frame Data", extension "frameData".
framework::FileTypePtr JollipostFrameData();
// A card's PDF export: "PDF Document", extension ".pdf" (the dot is dropped
// in file names), Mac type "PDF " and creator "prvw".
framework::FileTypePtr Pdf();

// Declares the four types in the order frame data, package, compressed
// card, PDF (the getters do it on first use too).
void init();

}  // namespace jollipostFormats
