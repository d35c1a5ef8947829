#pragma once
// Turning a file item into a new image reference.
#include "images/imageRef.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/String.h"

namespace imageManagement {

// A new reference of the file with the given location.
//
// With report true (files the user chose or dropped) the file is tested
// first: an alias is resolved through its folder, and a broken alias, an
// unreadable or missing file, a file no image reader opens, one that holds
// no image or one that yields no image data is refused with a message box
// (one OK button) that names the file and the reason; nil then, and nothing
// is made or registered. With report false nothing is tested: the
// reference is made for whatever item was given.
//
// A "file" reference (location compared ignoring case) gets a new random
// UUID (36 upper-case characters), is retained once and registered. Other
// locations take the file's name without its last extension as UUID, keep
// a count of 0 and stay unregistered. isArtwork tells whether an ".artwork"
// file lies beside the image. A nil file raises NilObjectException.
imageRefPtr openFile(const framework::FolderItemPtr& file, const framework::String& location, bool report);

}  // namespace imageManagement
