#include "app/MenuBar1.h"

#include <iterator>

#include "editor/arrangeCommands.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ui/Application.h"

using framework::ui::MenuItem;

namespace {

// Cmd stands for Ctrl.
constexpr menuItemRow kFileMenu = {"FileMenu", "&File", "", true, true};
constexpr menuItemRow kFileItems[] = {
    {"FileNew", "New", "Ctrl+N", false, true},
    {"FileOpen", "Open...", "Ctrl+O", true, true},
    {"UntitledSeparator", "-", "", true, true},
    {"FileClose", "Close", "Ctrl+W", true, true},
    {"FileSave", "Save a version", "Ctrl+S", false, true},
    {"FileDuplicate", "Duplicate...", "Ctrl+Shift+S", false, true},
    {"FileRename", "Rename...", "", false, true},
    {"FileReverttoSaved", "Revert...", "", false, true},
    {"UntitledSeparator6", "-", "", true, true},
    {"FileExport", "Export...", "", false, true},
    {"UntitledSeparator0", "-", "", true, true},
    {"fileCardSetup", "Page Setup...", "Ctrl+Shift+P", false, true},
    {"FilePrint", "Print...", "Ctrl+P", false, true},
    {"UntitledSeparator3", "-", "", true, false},
    {"FileUsetheBackPageasmydefaultsignature", "Use the \"Back Page\" as my default signature", "", false, false},
    {"FileSaveCardasSnapfitStyle", "Save Card as Snapfit Style", "", false, false},
    {"FileCreateNewFrame", "Import Photo Frame...", "", true, false},
    {"FileSnapfitStyleDiagnostics", "Library Diagnostics", "", true, false},
    {"FileQuit", "&Quit", "Ctrl+Q", true, true},
};

constexpr menuItemRow kEditMenu = {"EditMenu", "&Edit", "", true, true};
constexpr menuItemRow kEditItems[] = {
    {"EditUndo", "Undo", "Ctrl+Z", false, true},  {"EditRedo", "Redo", "Ctrl+Shift+Z", false, true},
    {"UntitledMenu1", "-", "", true, true},       {"EditCut", "Cu&t", "Ctrl+X", false, true},
    {"EditCopy", "&Copy", "Ctrl+C", false, true}, {"EditPaste", "&Paste", "Ctrl+V", false, true},
    {"EditClear", "&Delete", "", false, true},    {"ElementDuplicate", "Duplicate", "Ctrl+D", false, true},
    {"UntitledMenu0", "-", "", true, true},       {"EditSelectAll", "Select All", "Ctrl+A", false, true},
    {"UntitledSeparator2", "-", "", true, true},  {"EditSnaptoGuides", "Snap to Guides", "", true, true},
    {"UntitledSeparator7", "-", "", true, true},  {"EditArrange", "Arrange", "", true, true},
};
constexpr menuItemRow kEditItemsAfterArrange[] = {
    {"UntitledSeparator4", "-", "", true, true},
    {"ElementImportclipartfromfile", "Import clipart from file...", "", false, true},
    {"ElementAddGraphictoLibrary", "Add Graphic to Library...", "", false, false},
    // The desktop's file manager stands where the original item named another.
    {"ElementRevealinFinder", "Show in File Manager", "", false, true},
    {"EditPreferences", "Preferences", "Ctrl+,", false, true},
};

constexpr menuItemRow kViewMenu = {"ViewMenu", "View", "", true, true};
constexpr menuItemRow kViewItems[] = {
    {"ViewReload", "Refresh List", "Ctrl+R", false, true},
    {"UntitledSeparator5", "-", "", true, true},
    {"ViewCardsTemplares", "Cards && Templates", "", true, true},
    {"viewCardEditor", "Card Editor", "", false, true},
    {"UntitledSeparator8", "-", "", true, true},
    {"ViewPhotoPicker", "Photo Picker", "", true, true},
    {"UntitledSeparator11", "-", "", true, true},
    {"ViewFrontPage", "Front Page", "Ctrl+1", false, true},
    {"ViewInsideLeft", "Inside Left", "Ctrl+2", false, true},
    {"ViewInsideRight", "Inside Right", "Ctrl+3", false, true},
    {"ViewBackPage", "Back Page", "Ctrl+4", false, true},
    {"UntitledSeparator9", "-", "", true, true},
    {"ViewWindowTitle", "Window Title", "", true, false},
    {"ViewDebugMasks", "Debug Masks", "", true, false},
};

constexpr menuItemRow kWindowMenu = {"WindowMenu", "Window", "", true, true};

constexpr menuItemRow kHelpMenu = {"HelpMenu", "Help", "", true, true};
// About, its separator and the update check open the Help menu (the
// desktop has no application menu).
constexpr menuItemRow kHelpItems[] = {
    {"HelpAboutApp", "AboutApp", "", true, true},
    {"HelpUpdateSeperator", "-", "", true, true},
    {"HelpCheckforupdates", "Check for updates...", "", true, true},
    {"HelpMerrowickwebpage", "Merrowick web page", "", true, true},
    {"UntitledSeparator1", "-", "", true, true},
};

MenuItem* itemOf(const menuItemRow& row) {
  auto* item = new MenuItem;
  item->setName(row.name);
  item->setAutoEnable(row.autoEnable);
  item->setText(row.text);
  item->setVisible(row.visible);
  if (!item->isSeparator()) item->setKeyboardShortcut(row.shortcut);
  return item;
}

void sendCommand(MenuItem* item) {
  if (item->isSeparator()) return;
  if (item->name() == "FileQuit") {
    item->setActionHandler([](MenuItem&) {
      if (auto* application = framework::ui::Application::instance()) application->requestQuit();
      return true;
    });
    return;
  }
  framework::ui::MenuBar::dispatchCommand(item);
}

}  // namespace

MenuBar1::MenuBar1() {
  Untitled0();
  Untitled1();
  Untitled2();
  Untitled3();
  Untitled4();
}

MenuItem* MenuBar1::named(const char* name) const {
  MenuItem* item = find(name);
  if (!item) throw framework::NilObjectException(std::string("MenuBar1 has no item ") + name);
  return item;
}

MenuItem* MenuBar1::addMenu(const menuItemRow& title) {
  MenuItem* menu = itemOf(title);
  menu->submenuMenu();
  append(menu);
  return menu;
}

void MenuBar1::addItems(MenuItem* parent, const menuItemRow* rows, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    MenuItem* item = itemOf(rows[i]);
    sendCommand(item);
    parent->append(item);
  }
}

void MenuBar1::Untitled0() { addItems(addMenu(kFileMenu), kFileItems, int32_t(std::size(kFileItems))); }

void MenuBar1::Untitled1() {
  MenuItem* edit = addMenu(kEditMenu);
  addItems(edit, kEditItems, int32_t(std::size(kEditItems)));
  MenuItem* arrange = named("EditArrange");
  arrange->setActionHandler([](MenuItem&) { return true; });
  for (const pageLayout::arrangeCommand& command : pageLayout::arrangeCommands()) {
    const menuItemRow row = {command.menuItemName, command.text, "", false, true};
    addItems(arrange, &row, 1);
  }
  addItems(edit, kEditItemsAfterArrange, int32_t(std::size(kEditItemsAfterArrange)));
}

void MenuBar1::Untitled2() { addItems(addMenu(kViewMenu), kViewItems, int32_t(std::size(kViewItems))); }

void MenuBar1::Untitled3() { addMenu(kWindowMenu); }

void MenuBar1::Untitled4() { addItems(addMenu(kHelpMenu), kHelpItems, int32_t(std::size(kHelpItems))); }
