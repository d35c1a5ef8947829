#pragma once
// The open card: the card model together with the place of its package in
// the card library, its unsaved-changes flag and the undo history read from
// the package. Makes new cards (blank or from a style), opens a card from
// its package, writes it into its package (with or without a saved-version
// snapshot), autosaves, duplicates a package and tells whether saved
// versions exist. Failures are shown in dialogs; nothing here raises for
// them. Main thread only.
//
// A save is all or nothing and keeps the package whole at every moment:
// the images the card uses are copied into "attachments" before the
// description naming them is written; the description, preview and saved
// version are written beside their places and put there only when all of
// them are; a card's first save builds its package under a hidden name and
// renames it into place last. The first step that fails ends the save
// (reported, the card stays dirty, the copies it made are removed).
// References are repointed at their copies only after the save succeeded,
// and an attachment goes only then, when neither the card, its saved undo
// history nor any saved version names it.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "bridge/cf/CFDictionary.h"
#include "model/cardDocument.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Localized.h"
#include "platform/framework/Object.h"
#include "platform/framework/String.h"
#include "storage/cardDocumentHost.h"
#include "storage/cardStyleSource.h"

class simpleCardDocument;
using simpleCardDocumentPtr = std::shared_ptr<simpleCardDocument>;

class simpleCardDocument : public framework::Object {
 public:
  FRAMEWORK_K(kMadeWithString, "simpleCardDocument.kMadeWithString", "Made with <appDetails>")

  // The card's package; nil until the first save of a new card.
  framework::FolderItemPtr file;
  // The card model.
  pageLayout::cardDocumentPtr myCard;
  // Unsaved changes exist; a successful save clears it.
  bool dirty = false;
  // Names the package of a new card; stored under "cardName".
  std::string cardName = "Untitled";
  // The undo history read from the package, until the window takes it.
  CFDictionaryPtr undoStack;
  // The name of the card's folder in the card library (a UUID text).
  std::string containerID;
  // 0 not yet asked, 1 no saved versions, 2 saved versions exist.
  int32_t mrevertAvailable = 0;

  std::string className() const override { return "simpleCardDocument"; }

  // The window showing the card, held weakly; nil once it has gone.
  std::shared_ptr<cardDocumentHost> window() const { return mparent.lock(); }
  void setWindow(const std::shared_ptr<cardDocumentHost>& host) { mparent = host; }

  // Writes the card into `item`, or (nil) into its own package, made in
  // its card folder at the first save (refused with the could-not-create
  // dialog when the card's name or container holds a "/"). `storeHistory`
  // adds a saved version.
  virtual void save(const framework::FolderItemPtr& item, bool storeHistory);
  // Saves without a snapshot when dirty; true when that save cleared dirty.
  virtual bool autoSave();
  // Whether the package holds saved versions; asked of the package once
  // (without any dialog; a package that cannot be opened has none) and
  // asked again after each save with a snapshot.
  bool revertAvailable();

  // A new card without a package: a new card model, named "Untitled card",
  // with a new container identifier; with a style, the style's card data.
  static simpleCardDocumentPtr createBlank(const cardStyleSource* style);
  // The card of a package; nil after the open error was shown (also for a
  // description without card data, or card data the model refuses).
  static simpleCardDocumentPtr createWithFile(const framework::FolderItemPtr& package);
  // A copy of the package under `name` in a new folder of the card
  // library; links are copied as links. On failure (also for a name holding
  // "/") nothing of the copy is left, the could-not-create dialog has been
  // shown, and the item answered does not exist.
  static framework::FolderItemPtr duplicate(const framework::FolderItemPtr& package, const std::string& name);
  // Copies the folder's contents into `destination` (made when missing),
  // links as links; false at the first copy that fails.
  static bool copyFolder(const framework::FolderItemPtr& source, const framework::FolderItemPtr& destination);

  // Loads the image files of a folder into the shared image library with a
  // location; the image library's loader unless a test replaced it.
  using AttachmentLoader =
      std::function<void(const framework::FolderItemPtr& folder, const framework::String& location)>;
  static void setAttachmentLoader(AttachmentLoader loader);

  ~simpleCardDocument() override = default;

 private:
  // What a save did to "attachments": the copies it made, and the
  // references to point at their attachments (by name) once it succeeded.
  struct Attached {
    std::vector<framework::FolderItemPtr> copied;
    std::vector<std::pair<framework::ObjectPtr, std::string>> repoint;
  };
  framework::FolderItemPtr saveTarget(const framework::FolderItemPtr& item);
  CFDictionaryPtr cardData() const;
  // False at the first image that cannot be copied (reported once per
  // image while the program runs).
  bool attachImages(class filePackage& package, std::set<framework::String>& referenced, Attached& attached);
  // Undoes what a failed save made: its copies, a staged package, and the
  // card folder of a first save (nil for others) when nothing else is in it.
  void abandonSave(class filePackage& package, const Attached& attached, const framework::FolderItemPtr& cardFolder);
  void pruneAttachments(class filePackage& package, const std::set<framework::String>& referenced,
                        const CFDictionaryPtr& written);
  const std::set<framework::String>& snapshotStrings(class filePackage& package);

  std::weak_ptr<cardDocumentHost> mparent;
  // Every string of the saved versions' card data, read once.
  std::set<framework::String> snapshotStrings_;
  bool snapshotStringsRead_ = false;
  // Attachments already reported as failed while the program runs.
  std::set<std::string> reportedAttachmentFailures_;
};
