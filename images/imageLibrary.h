#pragma once
// The image library: the clip-art and photo frames grouped by occasion
// theme, loaded once at start-up from two folder trees of one layout, the
// library shipped in the resources (never written) and the user's own in
// the data folder (where added pictures go):
// - a folder named by a theme's ID holds that theme's images; images in the
//   library folder itself or in a folder named like no theme belong to no
//   theme; each folder's own name decides for the images directly in it;
// - an image is named identifier + "." + extension (the identifier alone
//   without an extension), and beside it identifier + ".frameData" makes it
//   a photo frame, identifier + "-mask.jp2" is the frame's mask and
//   identifier + ".artwork" its caption; these are never images of their
//   own; names starting with "." are ignored.
// The same loader registers the attached images of a card package.
//
// Loading opens no picture: each image costs one reference, made without
// reading the file, and two existence tests; only frames have their small
// frame data file read. Main thread only.
#include "images/imageRef.h"
#include "images/libraryTheme.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/String.h"

namespace imageManagement {

// "<resources>/imageLibrary", the library shipped with the program; it
// need not exist.
framework::FolderItemPtr appLibraryFolder();
// "imageLibrary" in the application data folder, the user's own library;
// nil without a data folder. It need not exist.
framework::FolderItemPtr userLibraryFolder();
// True when the file lies inside the user's own library folder.
bool liesInUserLibrary(const framework::FolderItemPtr& file);

// Makes one library theme per occasion theme (jollipostTheme::item, in its
// order), loads the shipped library and then the user's own (location
// "library"), then files the two system images "NSImageNameApplicationIcon"
// and "NSImageNameComputer" (no file, their pictures by name) under the
// miscellaneous theme, after its folder images, and registers them.
// NilObjectException when no theme has the miscellaneous theme's ID.
void init();

// Registers the images of a folder tree with the location given ("library"
// for the libraries, "card" for a card package's attachments), depth first
// in case-insensitive name order, filing them under the theme their folder
// names. An image whose file is already registered makes no second
// reference: "imageManagement.loadLibrary<URL> is already loaded." is
// logged instead. A frame data file that does not read leaves the image
// clip-art. Nothing happens for a nil or missing folder. Symbolic links to
// folders are not followed (logged); a card's folder that is itself a link
// is not loaded. Card images are filed under no theme, whatever their
// folders are named.
void loadLibrary(const framework::FolderItemPtr& folder, const framework::String& location);

// The first library theme whose occasion theme's ID equals the text
// (ignoring case); nil when none does.
libraryThemePtr findThemeViaID(const framework::String& id);
// The first library theme listing this very reference; nil when none does.
libraryThemePtr findImagesTheme(const imageRefPtr& reference);

}  // namespace imageManagement
