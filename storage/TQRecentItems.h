#pragma once
// The File menu's "Open Recent" submenu, built from the system's list of
// recently used documents (the shared document controller's) once per run
// and changed in step with it afterwards. Layout of the submenu: the
// document entries, most recent first; a separator ("-", hidden while
// there is no document entry); the "Clear Menu" entry (no path).
//
// Every entry but the separator is a TQRecentItems; a document entry keeps
// its document's POSIX path as its tag. Main thread only.
#include <cstdint>
#include <string>

#include "platform/framework/Localized.h"
#include "platform/framework/ui/MenuItem.h"
#include "platform/runtime/Object.h"

class TQRecentItems : public framework::ui::MenuItem {
 public:
  // "Open Recent" and "Clear Menu", localised.
  static std::string kOpenRecentTitle(const std::string& language = {});
  static std::string kClearCaption(const std::string& language = {});

  explicit TQRecentItems(const std::string& text = std::string());

  // The document's POSIX path; "" for the clear entry.
  std::string path() const;
  void setPath(const std::string& path);

  // The "Open Recent" item holding the submenu; nil until InstallRecentMenu.
  static framework::ui::MenuItem* myMenu;

  // Builds the submenu from the system's list and inserts "Open Recent"
  // into the menu at the position.
  static void InstallRecentMenu(framework::ui::MenuItem* menu, int32_t index);
  // Empties the system's list and removes every document entry.
  static void clearMenu();
  // The shared NSDocumentController.
  static native::Object* sharedDocumentManager();
  // Shows the extension on every entry whose caption another entry also
  // has, ignoring case.
  static void displayExtensions();
  // Notes the document (an NSDocument with a file URL) in the system's list
  // and puts its entry on top, unless an entry has its path (ignoring
  // case). Nothing before installation; a nil document or one without a
  // file URL is logged and changes nothing.
  static void addNSDocument(native::Object* document);

  // The last component of the path (the one before a final "/").
  virtual std::string fileName() const;
  // Sets the caption: the file name, without its extension unless asked,
  // percent escapes decoded and every "&" doubled.
  virtual void updateDisplayName(bool showExtension);
  // Sets the native item's icon (the file's, else its type's, 16 × 16) and
  // its tooltip (the path).
  virtual void updateIcon();

 protected:
  // The clear entry is enabled when a document entry exists; others always.
  void EnableMenu() override;
  // Opens the entry's document through the application, or shows "Unable
  // to open the file" when it is gone; the clear entry clears the list.
  void Action() override;
};
