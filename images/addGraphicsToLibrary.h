#pragma once
// Putting pictures into the user's own image library: each picture listed
// in the add-graphics dialog is filed in the chosen theme's folder of the
// user library (created as needed), converted to JPEG 2000 when asked, its
// reference re-pointed at the library file and added to the theme.
#include <cstdint>

#include "images/imageRef.h"
#include "images/libraryTheme.h"
#include "platform/framework/Localized.h"

namespace imageManagement {

// What the add-graphics dialog tells the operation; the dialog implements
// it. Rows count from 0.
class addGraphicsChoices {
 public:
  virtual ~addGraphicsChoices() = default;
  // The theme that receives every listed picture (nil when none is chosen).
  virtual libraryThemePtr selectedTheme() = 0;
  // The lossy quality of the JPEG 2000 files written, 0 to 1.
  virtual float compressionQuality() = 0;
  virtual int32_t fileCount() = 0;
  // The reference listed in the row.
  virtual imageRefPtr file(int32_t row) = 0;
  // Whether the row is converted to JPEG 2000.
  virtual bool recompressFile(int32_t row) = 0;
  // Whether the row is a mask, converted to greyscale.
  virtual bool fileIsMask(int32_t row) = 0;
};

FRAMEWORK_K(kAddToLibraryFailed, "imageManagement.kAddToLibraryFailed",
            "Some pictures could not be added to the library:")
FRAMEWORK_K(kLibraryFileExists, "imageManagement.kLibraryFileExists", "the library already holds a file of that name.")
FRAMEWORK_K(kNoPictureInFile, "imageManagement.kNoPictureInFile", "the file holds no picture that can be read.")

// Files every listed row, in order, in the folder user library / the
// chosen theme's ID, named after the reference's UUID:
// - a user's file ("file") with recompress on is written as UUID.jp2 at
//   the chosen quality (greyscale for a mask); with recompress off it is
//   copied unchanged as UUID + "." + its extension (through a link, the
//   picture it leads to; a broken link or a folder fails the row);
// - a card's attachment ("card") is moved there unconverted;
// - a reference of any other location (already in a library) only joins
//   the theme.
// A source without an extension gives a name without the dot. A row is
// re-pointed (file = the library file, location "library") and appended to
// the theme only once its file is complete; a name already taken is never
// written over. A row that fails keeps its reference as it was and the
// rows after it go on; after the last row one message box names each
// failed file with the reason (kAddToLibraryFailed).
//
// NilObjectException, with the earlier rows done (and the failures so far
// shown), when there is no theme, a row has no reference or the reference
// no file, or a file to recompress yields no image source, or no first
// image while it is a mask. With no rows nothing happens.
void addGraphicsToLibrary(addGraphicsChoices& dialog);

}  // namespace imageManagement
