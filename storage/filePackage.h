#pragma once
// The card's document format: a package folder holding its description
// ("info.plist"), the "attachments" and "documentHistory" folders, a JPEG
// preview with its "QuickLook" links and the identifier text file.
// Every file is replaced in one step (a temporary file beside it and a
// rename), so a save cut off at any moment leaves the previous card or the
// new one. Failures are shown in a modal dialog and answered by nil or
// false; nothing here raises for them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bridge/cf/CFDictionary.h"
#include "graphics/image.h"
#include "platform/framework/AtomicFile.h"
#include "platform/framework/FileType.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Object.h"

class filePackage;
using filePackagePtr = std::shared_ptr<filePackage>;

class filePackage : public framework::Object {
 public:
  static std::string kSaveErrorHeader(const std::string& language = {});
  static std::string kOpenErrorHeader(const std::string& language = {});
  static std::string kUnableToReplaceFileWithPackage(const std::string& language = {});
  static std::string kUnableToCreateTheDocument(const std::string& language = {});
  static std::string kIncorrectFileType(const std::string& language = {});
  static std::string kPermissionsDenyReadingOfThisFile(const std::string& language = {});
  static std::string kOpenMissingData(const std::string& language = {});
  static std::string kUnableToCoreDataStream(const std::string& language = {});
  static std::string kUnableToOpenCoreDataStream(const std::string& language = {});
  static std::string kUnableToGetAnythingUsefull(const std::string& language = {});
  // kUnableToCreateTheDocument with its "<diskName>" filled: the name of
  // the volume that holds `where` (its nearest existing folder), or for
  // nil the application data folder's.
  static std::string unableToCreateTheDocumentOn(const framework::FolderItemPtr& where);

  // The package folder.
  framework::FolderItemPtr file;
  // The description, written to "info.plist" by saveData.
  CFDictionaryPtr plist;
  // The package's "attachments" folder.
  framework::FolderItemPtr attachmentFolder;
  // The document type given to Create; its name names the identifier
  // file. Nil for a package made by Open.
  framework::FileTypePtr fileFormat;

  std::string className() const override { return "filePackage"; }

  // Makes the package folder for the item, renamed to the type's first
  // extension when its own differs (ignoring case); a file or link in its
  // place is removed (never a link's target). A package already there
  // keeps its contents; the description starts with the three creator
  // keys. Nil for a nil item or type, or the root folder, or after an
  // error dialog.
  static filePackagePtr Create(const framework::FolderItemPtr& item, const framework::FileTypePtr& type);
  // A new package for an item where nothing is yet, named as Create names
  // it: built in a hidden temporary folder beside it (named as the atomic
  // writer names its temporaries), so that nothing appears at the item
  // until placeStaged renames the complete package there. Nil after the
  // could-not-create dialog.
  // A package already at the item's place is made by Create instead.
  static filePackagePtr CreateStaged(const framework::FolderItemPtr& item, const framework::FileTypePtr& type);
  // Reads the package's "info.plist" (XML or binary; its root must be a
  // dictionary) and removes the temporaries an interrupted write of its own
  // files left (never one this process is writing). Nil after an error
  // dialog; a refused item is left as it was.
  static filePackagePtr Open(const framework::FolderItemPtr& item);
  // Open without the dialog: nil with the explanation the dialog would show
  // in `error`.
  static filePackagePtr OpenWithoutDialog(const framework::FolderItemPtr& item, std::string& error);
  // A modal caution dialog: kind 0 for saving (kSaveErrorHeader), 1 for
  // opening (kOpenErrorHeader), the file name in the header.
  static void displayError(int32_t kind, const std::string& fileName, const std::string& explanation, int32_t icon);

  // "documentData": nil when absent or not a dictionary.
  CFDictionaryPtr documentData() const;
  void setDocumentData(const CFDictionaryPtr& data);
  // "CFBundleShortVersionString": "" when absent.
  std::string GetInfoString() const;
  void setGetInfoString(const std::string& text);
  // The package holds at least one saved version.
  bool hasHistory();

  // A staged package (CreateStaged) is renamed to its item, never over
  // something there; `file` and `attachmentFolder` then name it there.
  // False after the could-not-create dialog (the staged folder stays for
  // discardStaged). True at once for a package that is not staged.
  bool placeStaged();
  // Removes a staged package with everything in it; nothing for one that
  // is not staged.
  void discardStaged();
  // Removes the temporaries that an interrupted copy left in "attachments"
  // (never one this process is writing).
  void removeLeftoverAttachments() const;
  // Where the package is or, staged, will be.
  framework::FolderItemPtr placedFile() const;
  // Writes the description, the preview and, with `withSnapshot`, a saved
  // version of both, each beside its place; only when every one is written
  // are they put there: the saved version, the description, then the
  // preview with its Quick Look links, then the identifier file (best
  // effort). False after the error dialog, the package's files then as
  // they were. A card without a picture keeps the previous preview (only
  // logged).
  bool saveWhole(const CoreGraphics::imagePtr& picture, bool withSnapshot);

  // The child of the attachments folder of that name (it need not exist).
  virtual framework::FolderItemPtr Child(const std::string& name);
  // Takes the item as the package folder with a fresh description, and
  // makes "attachments" and "documentHistory" real folders (a link or a
  // file in their place, or in "QuickLook"'s, is replaced); failures to
  // make them are not reported.
  virtual void Constructor(const framework::FolderItemPtr& item);
  // Writes "info.plist" and the identifier file; false after an error
  // dialog (the previous "info.plist" stays). A failed identifier file is
  // only logged.
  virtual bool saveData();
  // Writes "_preview.jpg" (scaled to fit 1024 × 1024 when larger) and
  // makes "QuickLook/Thumbnail.jpg" and "QuickLook/Preview.jpg" links to
  // it ("../_preview.jpg"). A failed JPEG write is logged; the links are
  // made in any case.
  virtual void setPreviewAndIconWithCGImage(const CoreGraphics::imagePtr& picture);
  // Copies "_preview.jpg" (when there is one) and then "info.plist" into
  // "documentHistory" under the local time's stamp
  // ("2016-03-05%2014%3A07%3A09"), a second later while either name is
  // taken.
  virtual void storeSettingsAndPreviewInDocumentHistory();
  // The ".plist" items of "documentHistory" (ignoring case), in listing
  // order; empty when the folder is missing.
  virtual std::vector<framework::FolderItemPtr> documentHistoryList();

  virtual ~filePackage() = default;

 private:
  void removeLeftoverTemporaries() const;
  void writeIdentifier();
  // The saved version's files written beside their places into `written`;
  // "" when done, else why not.
  std::string writeSnapshotBeside(const std::string& description, const framework::AtomicFile& preview,
                                  std::vector<framework::AtomicFile>& written);

  // The item a staged package goes to; nil for one that is not staged.
  framework::FolderItemPtr stagedFor_;
};
