// The document flow of the open card: opening card packages, importing
// compressed cards into the card library, saving restore points,
// reverting, renaming, duplicating and exporting.
#include <memory>
#include <string>

#include "app/mainWindow.h"
#include "bridge/cf/CFDictionary.h"
#include "bridge/cf/CoreFoundationFiles.h"
#include "bridge/cocoa/Mervane2015Archive.h"
#include "bridge/cocoa/Mervane2015Identity.h"
#include "bridge/cocoa/Mervane2015Messaging.h"
#include "bridge/cocoa/Mervane2015Names.h"
#include "bridge/cocoa/Mervane2015Paths.h"
#include "bridge/cocoa/Mervane2015Windows.h"
#include "bridge/cocoa/Mervane2015Workspace.h"
#include "bridge/cocoa/NSPrintOperation.h"
#include "bridge/cocoa/jollipostFormats.h"
#include "bridge/cocoa/tarnwellControls.h"
#include "inspector/propertyEditor.h"
#include "library/cardAndStyleManager.h"
#include "library/historyBrowser.h"
#include "library/renameWindow.h"
#include "model/cardDocument.h"
#include "model/cardSetup.h"
#include "model/undoControl.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/FileType.h"
#include "platform/framework/PathNames.h"
#include "platform/framework/PrivateFolder.h"
#include "platform/framework/ScopeExit.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/TreeRemoval.h"
#include "platform/framework/ui/FileDialog.h"
#include "platform/framework/ui/MessageDialog.h"
#include "platform/framework/ui/MsgBox.h"
#include "platform/native/AddressOpener.h"
#include "print/cardprinter.h"
#include "storage/cardManagement.h"
#include "storage/filePackage.h"

namespace mainWindow {

namespace {

// The folders an import expands its archive into: hidden, beside the card
// library, each named by this prefix and a fresh identifier.
constexpr const char* kImportFolderPrefix = ".cardImport-";

// A failure text: the headline, two line breaks, the explanation.
std::string failureText(const std::string& headline, const std::string& explanation) {
  return headline + "\n\n" + explanation;
}

std::string baseName(const framework::FolderItemPtr& item) { return Mervane2015::nameWithoutExtension(item).toUTF8(); }

// The extension comes from the registered package type, so the name passed in must not carry one:
// "Anna" becomes "Anna." plus that type's first extension.
std::string packageName(const std::string& name) {
  return name + "." + jollipostFormats::cardsGreetingsCardUncompressed()->firstExtension();
}

// Types are compared by name, not by pointer. An item whose type is not known gives false, while
// the type asked about must not be null.
bool hasType(const framework::FolderItem& item, const framework::FileTypePtr& type) {
  const framework::FileTypePtr declared = framework::FileTypes::typeOf(item);
  return declared && declared->name() == type->name();
}

// The nearest ancestor of the item that exists (the root at worst).
framework::FolderItemPtr nearestExistingAncestor(const framework::FolderItemPtr& item) {
  // The walk starts at the parent, so the item itself is never the answer. With only /a present,
  // /a/b/c.card gives /a.
  framework::FolderItemPtr folder = item->parent();
  while (folder && !folder->exists()) folder = folder->parent();
  return folder ? folder : framework::FolderItem::create("/");
}

// The open failure: the headline and explanation in an application-modal
// dialog; with a file, "Show file" reveals it, or opens the nearest folder
// of its path that is still there.
bool showOpenFailure(const framework::FolderItemPtr& file, const std::string& headline,
                     const std::string& explanation) {
  framework::ui::MessageDialogContent dialog;
  dialog.message = headline;
  dialog.explanation = explanation;
  dialog.icon = 1;
  // Without a file the button captions keep their defaults, and the answer is ignored further down
  // because there is nothing to reveal.
  if (file) {
    dialog.actionCaption = "Show file";
    dialog.cancelCaption = "Cancel";
  }
  const int32_t answer = framework::ui::MessageDialogAsk(dialog);
  if (file && answer == framework::ui::MessageDialogActionButton) {
    if (file->exists())
      Mervane2015::showInFinder(file);
    else
      native::openAddress(nearestExistingAncestor(file)->urlPath());
  }
  // The result is always false, so that a caller can report the failure and return it in one
  // statement.
  return false;
}

// A failed removal is logged and goes no further; callers carry on as if the folder were gone.
void removeFolder(const framework::FolderItemPtr& folder) {
  if (!framework::removeTree(folder->nativePath()))
    framework::SystemLog::log("mainWindow unable to remove " + folder->nativePath());
}

// The import folders that an import cut short left in the data folder.
void removeStaleImportFolders(const framework::FolderItemPtr& dataFolder) {
  // rfind with position 0 can match only at the very start, so a name that merely contains the
  // prefix is left alone. The folder passed in must not be null.
  for (const framework::FolderItemPtr& item : dataFolder->children())
    if (item->name().rfind(kImportFolderPrefix, 0) == 0) removeFolder(item);
}

// The data folder beside the card library; nil without one.
framework::FolderItemPtr dataFolder() {
  const framework::FolderItemPtr library = cardManagement::usersCards();
  return library ? library->parent() : nullptr;
}

// A fresh import folder in the data folder; nil (logged) when none can be
// made.
framework::FolderItemPtr makeImportFolder(const framework::FolderItemPtr& dataFolder) {
  if (!dataFolder) return nullptr;
  // The prefix is what lets removeStaleImportFolders find the folder later, and the fresh
  // identifier keeps two imports from sharing one.
  const framework::FolderItemPtr folder = dataFolder->child(kImportFolderPrefix + Mervane2015::CFUUIDCreate().toUTF8());
  try {
    framework::makePrivateFolder(folder->nativePath());
  } catch (const framework::IOException& error) {
    framework::SystemLog::log("mainWindow unable to make " + folder->nativePath() + ": " + error.message());
    return nullptr;
  }
  return folder;
}

// The one item of the expanded archive when it is the card package
// folder named `name`; nil otherwise.
framework::FolderItemPtr expandedPackage(const framework::FolderItemPtr& folder, const std::string& name) {
  // The count must be exactly one: an archive that expands to the package and a stray second item
  // gives nil, as does an empty one. Refusing an alias keeps the import from following it to
  // something outside the folder.
  const std::vector<framework::FolderItemPtr> items = folder->children();
  if (items.size() != 1 || items[0]->name() != name) return nullptr;
  const framework::FolderItemPtr& item = items[0];
  if (!item->isFolder() || item->isAlias() || !cardManagement::isCard(*item)) return nullptr;
  return item;
}

// The restore points the package holds.
size_t restorePointCount(const framework::FolderItemPtr& package) {
  // Only the plist items in documentHistory count. restoreFrom compares this figure before and
  // after a save to learn whether a point was really added.
  size_t count = 0;
  for (const framework::FolderItemPtr& item : package->child("documentHistory")->children())
    if (framework::String(framework::pathExtension(item->name())) == framework::String("plist")) ++count;
  return count;
}

}  // namespace

// ------------------------------------------------------------ opening

bool mainWindow::openCardFile(const framework::FolderItemPtr& file) {
  // The declared type decides the route. A null item gets a dialog, but an item of neither type
  // returns false with no message.
  if (!file)
    return showOpenFailure(nullptr, "NIL object passed to be opened.",
                           "It has no value and therefore we can't do anything with it.");
  if (hasType(*file, jollipostFormats::cardsGreetingsCardUncompressed())) return openPackage(file);
  if (hasType(*file, jollipostFormats::cardsGreetingsCardCompressed())) return importCompressedCard(file);
  return false;
}

// Makes sure that a package about to be read from disk holds the edits still in memory. True means
// the package may be read, which includes the cases with nothing to save: no document, a clean
// one, one without a file, or one stored at another path.
bool mainWindow::savePackageReadBy(const framework::FolderItemPtr& package) {
  const simpleCardDocumentPtr card = document();
  if (!card || !card->dirty || !card->file || card->file->nativePath() != package->nativePath()) return true;
  card->autoSave();
  // The flag still being set after the save is the sign that the save failed; reading the package
  // now would miss those edits.
  if (card->dirty) return false;
  cardShelf()->rebuild = true;
  return true;
}

// The checks run from cheap to costly, each with its own message: existence, permission, pending
// edits, then the reading itself. The window's document changes only once the new card has been
// read in full.
bool mainWindow::openPackage(const framework::FolderItemPtr& package) {
  const std::string shown = package->displayName();
  const std::string path = package->nativePath();
  if (!package->exists())
    return showOpenFailure(package, "The file \"" + shown + "\" can't be opened because it doesn't exist.", path);
  if (!package->isReadable())
    return showOpenFailure(package, "The file \"" + shown + "\" can not be read.",
                           "Please check the permissions on the file at " + path);
  // This has to come before createWithFile. When the package is the card already open, reading
  // first would bring back the older content on disk.
  if (!savePackageReadBy(package)) return false;
  const simpleCardDocumentPtr card = simpleCardDocument::createWithFile(package);
  if (!card)
    return showOpenFailure(package, "The file \"" + shown + "\" appears to be corrupted.",
                           "Can't correctly open the file, suggest restoring from a backup. " + path);
  if (!setDocument(card)) return false;
  // The inspector is emptied because the element it showed belonged to the card just replaced.
  propsEditor()->editElement(nullptr, this);
  // On the shelf no page is on view, so the title's file and the page selector are left alone
  // there.
  if (displayMode() != shelf) {
    representPackage(card->file);
    tarnwell::setListindex(tbPageSelector(), 0);
    updateAvailablePages();
  }
  return true;
}

// Reads the archive's top-level name, expands it into a hidden folder, checks the result, copies
// it into the library and opens that copy. Failures before the opening end in the one message box
// at the bottom.
bool mainWindow::importCompressedCard(const framework::FolderItemPtr& archive) {
  const std::string archivePath = Mervane2015::prettyPath(archive->nativePath()).toUTF8();
  std::string error;
  framework::String output;
  // An empty name means the archive could not be used. It leaves staging null, which leads to the
  // decompression message without anything being expanded.
  const std::string name = Mervane2015::zipTopLevelItem(archive, output).toUTF8();
  const framework::FolderItemPtr support = dataFolder();
  // The sweep must come before makeImportFolder: it goes by the prefix alone and would delete this
  // import's own folder too.
  if (support) removeStaleImportFolders(support);
  const framework::FolderItemPtr staging = name.empty() ? nullptr : makeImportFolder(support);
  // Runs on every way out of the function, so neither success nor failure leaves the expanded copy
  // behind.
  framework::ScopeExit removeStaging([&] {
    if (staging) removeFolder(staging);
  });
  if (!staging || !Mervane2015::unzipTo(archive, staging, output)) {
    if (!output.toUTF8().empty()) framework::SystemLog::log("mainWindow.openCardFile " + output.toUTF8());
    error = "Couldn't decompress the data at " + archivePath;
  } else {
    // The name read from the archive's listing must match what was actually expanded, otherwise
    // nothing reaches the library.
    const framework::FolderItemPtr expanded = expandedPackage(staging, name);
    const framework::FolderItemPtr imported = expanded ? cardManagement::importCardFile(expanded) : nullptr;
    if (!imported || !imported->exists()) {
      error = "Unable to import the file into the card library " + archivePath;
    } else {
      // The call finishes before removeStaging runs, so the staging folder still exists for
      // openImportedCard to move a card back into. A failure there returns directly and skips the
      // box below.
      return openImportedCard(imported, staging);
    }
  }
  framework::ui::MsgBox(failureText("Sorry, I was unable to open the file \"" + archive->displayName() + "\".", error));
  return false;
}

bool mainWindow::openImportedCard(const framework::FolderItemPtr& imported, const framework::FolderItemPtr& staging) {
  // Set before the opening, because the library's content has changed by now and a failed opening
  // changes it again.
  cardShelf()->rebuild = true;
  if (!openCardFile(imported)) {
    // The parent is noted before the move and is later removed whole, so this relies on the
    // library giving an imported card a folder of its own.
    const framework::FolderItemPtr cardFolder = imported->parent();
    try {
      // Moving the card into staging takes it out of the library; the caller then deletes it with
      // the rest of that folder.
      imported->moveTo(*staging->child(imported->name()));
    } catch (const framework::IOException& error) {
      framework::SystemLog::log("mainWindow unable to take back " + imported->nativePath() + ": " + error.message());
    }
    removeFolder(cardFolder);
    return false;
  }
  setDisplayMode(editorWithInspector, true);
  Mervane2015::MsgBoxWithin(this,
                            "The card \"" + baseName(imported) + "\" has been imported into your card library" +
                                Mervane2015::kEndOfLine +
                                "Any changes you make to the card will occur to the version within your library "
                                "not the original card file.",
                            0);
  return true;
}

// ------------------------------------------------------------ saving and reverting

bool mainWindow::_FileSave_Action() {
  if (const simpleCardDocumentPtr card = document()) {
    card->save(nullptr, true);
    cardShelf()->rebuild = true;
  }
  return true;
}

bool mainWindow::_FileReverttoSaved_Action() {
  const simpleCardDocumentPtr card = document();
  // True is returned even when there is nothing to revert, here as in the other menu handlers of
  // this group: the command counts as handled.
  if (!card || !card->file || !editorShowsDocument()) return true;
  const filePackagePtr package = filePackage::Create(card->file, jollipostFormats::cardsGreetingsCardUncompressed());
  if (!package) return true;                             // Create showed why
  auto* browser = new historyBrowser::historyBrowser();  // it deletes itself once closed
  // The callback runs when a point is chosen, after this method has returned. It holds a bare
  // pointer to the window, which must therefore outlive the browser.
  browser->prepare(this, package, card->myCard->generateCardImage(1024, false, false),
                   [this](const framework::FolderItemPtr& point) { restoreDocument(point); });
  return true;
}

void mainWindow::restoreDocument(const framework::FolderItemPtr& restorePoint) {
  // The document is looked up and checked again, since it may have changed while the browser was
  // open.
  const simpleCardDocumentPtr card = document();
  if (!card || !card->file || !restorePoint) return;
  const std::string error = restoreFrom(*card, restorePoint);
  if (!error.empty()) framework::ui::MsgBox(failureText("Unable to revert the document \"" + title() + "\".", error));
}

// Returns an empty string on success, otherwise the explanation for the caller's message. The
// current version is kept as a restore point before anything is replaced, so the revert can itself
// be reverted.
std::string mainWindow::restoreFrom(simpleCardDocument& card, const framework::FolderItemPtr& restorePoint) {
  const size_t pointsBefore = restorePointCount(card.file);
  card.save(nullptr, true);
  // A clean flag alone does not prove that a point was written. With 4 points before, 5 afterwards
  // lets the revert go on, while 4 stops it with the card's content unchanged.
  if (card.dirty || restorePointCount(card.file) <= pointsBefore)
    return "Unable to keep the current version as a restore point.";
  const std::string name = restorePoint->name();
  const CFDictionaryPtr point = CoreFoundation::CFTypeReadFromDisk(restorePoint, 0).objectAs<CFDictionary>();
  if (!point) return "Unable to open the restore point \"" + name + "\".";
  const corefoundation::CFTypeRef entry = point->GetValue(framework::String("documentData"));
  // The entry's type is checked before it is wrapped, so a value that is not a dictionary ends in
  // the noData message.
  const CFDictionaryPtr documentData =
      corefoundation::cf_cast<corefoundation::DictionaryObject>(entry) ? CFDictionary::Create(entry, true) : nullptr;
  const std::string noData = "Unable to extract the document data from restore point \"" + name + "\".";
  if (!documentData) return noData;
  try {
    // A trial on a new model first, so that refused data leaves the card whole.
    std::make_shared<pageLayout::cardDocument>()->settings(documentData);
    // The same data has just passed on the throwaway model, so a refusal is expected there and not
    // halfway through the open card.
    card.myCard->settings(documentData);
  } catch (const framework::RuntimeException& refusal) {
    framework::SystemLog::log("mainWindow.restoreDocument " + restorePoint->nativePath() + ": " + refusal.message());
    return noData;
  }
  // Restored data may leave the card without a setup, and the next lines call through that
  // pointer.
  if (!card.myCard->setup) card.myCard->setup = std::make_shared<cardSetup>();
  card.myCard->setup->calcPages();
  card.myCard->changeCardSize();
  // The recorded undo steps refer to content that has just been replaced, so they can't be applied
  // any more.
  undoEngine()->reset();
  myEditor()->myCard(card.myCard);
  // A selector with nothing chosen reports a negative index; -1 becomes page 0, while 2 stays 2.
  myEditor()->SelectPage(std::max(0, tarnwell::listindex(tbPageSelector())));
  myEditor()->refreshSelectedPage();
  propsEditor()->editElement(nullptr, this);
  // The model was changed directly, so the card is marked as changed before the save that writes
  // the restored content to its package.
  card.dirty = true;
  card.save(nullptr, false);
  cardShelf()->rebuild = true;
  return {};
}

// ------------------------------------------------------------ renaming and duplicating

bool mainWindow::_FileRename_Action() {
  const simpleCardDocumentPtr card = document();
  if (!card || !card->file) return true;
  const std::string name = baseName(card->file);
  auto dialog = std::make_unique<renameWindow::renameWindow>();
  const std::string result = dialog->showWith(this, name);
  dialog.reset();
  if (framework::String(result) == framework::String(name)) return true;
  // Pending edits go to the old path first, so that the package being moved is complete. A failed
  // save leaves the name as it was.
  card->save(nullptr, false);
  if (card->dirty) return true;  // the save showed why
  // The new path stays in the same folder; only the last component changes.
  const framework::FolderItemPtr renamed = card->file->parent()->child(packageName(result));
  try {
    card->file->moveTo(*renamed);
  } catch (const framework::RuntimeException& error) {
    framework::ui::MessageDialog("Unable to rename the card \"" + name + "\".", error.message(), 1);
    return true;
  }
  // Set only after the move has succeeded. Until then the old path is the valid one, and after it
  // a save to the old path would miss the package.
  card->file = renamed;
  renamed->setExtensionVisible(false);
  representPackage(renamed);
  viewSettingsNeedSaving = true;
  cardShelf()->rebuild = true;
  return true;
}

bool mainWindow::_FileDuplicate_Action() {
  if (const simpleCardDocumentPtr card = document())
    if (card->file) duplicateCardFile(card->file);
  return true;
}

// Takes the package as a parameter, so it also serves cards other than the open one;
// savePackageReadBy saves only when the two are the same.
void mainWindow::duplicateCardFile(const framework::FolderItemPtr& package) {
  if (!package) return;
  auto dialog = std::make_unique<renameWindow::renameWindow>();
  dialog->disableNameComparison = true;
  dialog->actionButton()->setCaption("Duplicate");
  const std::string name = dialog->showWith(this, baseName(package) + " Copy");
  dialog.reset();
  // An empty name ends the command before any save. Otherwise pending edits are written first, as
  // the copy is made from the package on disk.
  if (name.empty() || !savePackageReadBy(package)) return;
  const framework::FolderItemPtr copy = simpleCardDocument::duplicate(package, packageName(name));
  if (!copy->exists()) return;
  cardShelf()->rebuild = true;
  // From the shelf the copy just appears among the cards. In the other modes it is opened and
  // takes the place of the current document.
  if (displayMode() == shelf)
    cardShelf()->displayShelf(false);
  else if (openCardFile(copy))
    representPackage(copy);
}

// ------------------------------------------------------------ exporting

bool mainWindow::_FileExport_Action() {
  const simpleCardDocumentPtr card = document();
  if (!card || !card->file) return true;
  // The compressed export reads the package on disk, so edits still in memory have to be written
  // first.
  card->save(nullptr, false);
  if (card->dirty) return true;  // the save showed why
  exportCard(card->file, true);
  return true;
}

// Pass allowPDF only for the card open in the editor: the PDF is drawn from the editor's model and
// not from the package given here.
void mainWindow::exportCard(const framework::FolderItemPtr& package, bool allowPDF) {
  if (!package) return;
  const framework::FileTypePtr compressed = jollipostFormats::cardsGreetingsCardCompressed();
  const framework::FileTypePtr pdf = jollipostFormats::Pdf();
  // The dialog takes type names that each end in a semicolon, so two types give "first;second;".
  std::string types = compressed->name() + ";";
  if (allowPDF) types += pdf->name() + ";";
  const framework::ui::SaveFileAnswer answer = framework::ui::SaveFileDialog(
      this, "Choose a location to export the card too", baseName(package) + "." + compressed->firstExtension(), types);
  const framework::FolderItemPtr target = answer.file;
  if (!target) return;
  // The setting is read before the export writes the file and put back on leaving, whichever
  // format was chosen and whether or not it succeeded.
  const bool extensionVisible = target->extensionVisible();
  framework::ScopeExit keepExtension([&] { target->setExtensionVisible(extensionVisible); });
  if (hasType(*target, compressed))
    exportCompressed(package, target);
  else if (allowPDF && hasType(*target, pdf))
    exportPDF(target);
}

void mainWindow::exportCompressed(const framework::FolderItemPtr& package, const framework::FolderItemPtr& target) {
  // Filled by the zip step; its text becomes the explanation when the export fails.
  framework::String output;
  if (Mervane2015::zipTo(package, target, output))
    Mervane2015::showInFinder(target);
  else
    framework::ui::MsgBox(failureText("Unable to export the file \"" + target->name() + "\".", output.toUTF8()));
}

void mainWindow::exportPDF(const framework::FolderItemPtr& target) {
  const pageLayout::cardDocumentPtr card = myEditor()->myCard();
  // Stays false when the card lacks a setup or page setup, when no operation could be made and
  // when the run fails, so all of these share one message.
  bool written = false;
  if (card && card->setup && card->setup->NSPageSetup) {
    cardprinter* view = printableEditor();
    view->card = card;
    const NSPrintInfoPtr info = card->setup->NSPageSetup;
    // The range is written into the card's own print info, which must happen before the operation
    // is created from it.
    cardprinter::applyExportRange(info, card->setup->doubleSided());
    // The page rectangle takes whole numbers, so fractions are cut off: a width of 419.5 becomes
    // 419.
    const Mervane2015::TQSize64 size = card->setup->printSize;
    const NSPrintOperationPtr operation = NSPrintOperation::PDFOperationWithView(
        view->handle(), std::make_shared<framework::ui::Rect>(0, 0, int32_t(size.width), int32_t(size.height)), target,
        info);
    written = operation && operation->runOperation();
  }
  if (written)
    Mervane2015::showInFinder(target);
  else
    framework::ui::MsgBox(failureText(
        "Unable to export the file \"" + target->name() + "\".",
        "The PDF could not be written to " + Mervane2015::prettyPath(target->parent()->nativePath()).toUTF8() + "."));
}

}  // namespace mainWindow
