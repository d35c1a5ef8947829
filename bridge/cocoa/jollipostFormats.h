#pragma once
// The program's declared file types: each made once, on first use, and
// registered with the framework's file-type registry.
#include "platform/framework/FileType.h"

namespace jollipostFormats {

// The card package: "Greetings Card (uncompressed)", extension "cardsU".
framework::FileTypePtr cardsGreetingsCardUncompressed();
// A photo frame's data file: "Jollipost Frame Data", extension "frameData".
framework::FileTypePtr JollipostFrameData();

}  // namespace jollipostFormats
