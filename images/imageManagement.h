#pragma once
// The module state of the image side: every registered image reference,
// the library's themes and the references whose full-resolution image was
// loaded; and the lookups and removal that work on them. The lists hold
// their entries strongly and start empty; the image library fills the
// registry and the themes at start-up, openFile registers the user's
// files, and card storage registers a card's attachments.
//
// Main thread, or a cooperative thread that never runs beside it; nothing
// is locked.
#include <vector>

#include "images/imageRef.h"
#include "images/libraryTheme.h"
#include "platform/framework/String.h"

namespace imageManagement {

// The registered references, in order of registration.
extern std::vector<imageRefPtr> item;
// The library's themes, in the order of the occasion themes.
extern std::vector<libraryThemePtr> theme;
// One entry each time a reference's full-resolution image is loaded.
extern std::vector<imageRefPtr> hasHighRezVersion;

// The first registered reference whose UUID equals the identifier,
// ignoring case; nil when none does.
imageRefPtr getImageByUUID(const framework::String& identifier);

// Takes the reference out of every theme (every occurrence) and out of the
// registry (its first occurrence, by identity). A reference that is not
// registered logs "imageManagement.removeRef<UUID> wasn't located and
// wasn't released!". A nil reference raises NilObjectException.
void removeRef(const imageRefPtr& reference);
void removeRef(const imageRef& reference);

// Appends the reference to hasHighRezVersion, also when it is there
// already.
void imageRefHasLoadedHighRez(const imageRefPtr& reference);

// Empties the three lists (tests that load the library again).
void resetForTests();

}  // namespace imageManagement
