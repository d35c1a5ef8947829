#pragma once
// The shared Cocoa font manager with the font services of the program:
// installed families and their members, registering font files, and
// whether a family is a system font (its file lies in the application's
// resources or outside the user's own folders).
#include <memory>
#include <vector>

#include "platform/framework/Collection.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Object.h"
#include "platform/framework/String.h"
#include "platform/runtime/Object.h"

class NSFontManager : public framework::Object {
 public:
  // Core Text's registration scopes. Only the process scope registers
  // anything here: the others register nothing and answer false.
  enum scope : int32_t { scopeNone = 0, scopeProcess = 1, scopeUser = 2, scopeSession = 3 };

  NSFontManager();

  // The shared manager (not retained).
  native::Object* handle() const { return mHandle; }

  // Every installed family name, sorted with the framework's text order.
  virtual std::vector<framework::String> fontFamilies() const;
  // One pair per member (left: PostScript name, right: style name) in the
  // manager's order; nil for a family that is not installed.
  virtual std::shared_ptr<std::vector<std::shared_ptr<framework::Pair>>> membersofFontFamily(
      const framework::String& family) const;
  // The family of the font of that PostScript name, "" when none has it.
  virtual framework::String familyName(const framework::String& postScriptName) const;
  // Registers the files (nil: none) for the scope; true only when every
  // file was registered.
  virtual bool registerFonts(const std::shared_ptr<std::vector<framework::FolderItemPtr>>& files, scope where) const;
  // Registers the TrueType and OpenType files (".ttf", ".otf", any case)
  // directly inside the folder; subfolders are not entered. A nil folder
  // raises NilObjectException.
  virtual bool registerFontsInFolder(const framework::FolderItemPtr& folder, scope where) const;
  // True for a family whose last listed file lies in the application's
  // resources, or anywhere but the user's home folder, data folder and
  // "/Users/"; false for "" and families not installed. The family table is
  // made by the first call of the run and kept.
  virtual bool isSystemFont(const framework::String& family) const;

  std::string className() const override { return "NSFontManager"; }

 private:
  native::Object* mHandle = nullptr;
};
