#pragma once
// The clipboard form of one copied element: the keyed archive of its
// settings dictionary, under a format name of the program's own. Reading
// refuses what another process may have put there: more than kMaxBytes, a
// root that is not a dictionary, a "type" naming no element kind, corners
// that are not two finite numbers, a rotation that is not finite.
#include <cstddef>
#include <string>

#include "bridge/cf/CFDictionary.h"

namespace mainWindow::elementClipboard {

// The most bytes read.
inline constexpr size_t kMaxBytes = size_t(8) << 20;

// The archive's bytes; a value the archiver cannot store raises.
std::string encode(const CFDictionaryPtr& settings);

// The settings dictionary, or nil with `reason` saying why it was refused.
// Never raises.
CFDictionaryPtr decode(const std::string& bytes, std::string& reason);

}  // namespace mainWindow::elementClipboard
