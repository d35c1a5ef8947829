#pragma once
// The application's single document window: the card shelf over the whole
// content area, or the card editor with a side bar holding the Add panel,
// the clip-art panel or the property inspector; the toolbar carries the
// navigation, page, panel, print-and-share and New segments.
//
// Construction makes the twenty controls in a fixed order, each under its
// name, with its values at creation, and binds each control event to the
// window's virtual handler `<control>_<event>`, the control first. The
// open phase then raises every control's once-only Open in creation order
// (hidden ones included) and the window's own Open last.
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/mainWindowControls.h"
#include "bridge/cocoa/NSPrintOperation.h"
#include "bridge/cocoa/PrintAccessoryNSViewController.h"
#include "editor/cardEditorHost.h"
#include "inspector/cardWindow.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Localized.h"
#include "platform/framework/String.h"
#include "platform/framework/Variant.h"
#include "platform/framework/ui/Window.h"
#include "storage/simpleCardDocument.h"

class NSVisualEffectView;
class TQScrollView2015r21;
class TQSharingDelegate;
class cardAndStyleManager;
class cardprinter;
namespace propertyEditor {
class propertyEditor;
}
namespace printOptions {
class printOptions;
}
namespace stylesManagement {
class style;
}
class cardDocumentHost;
class tqNotificationListener;
class undoControl;
class undoItem;
namespace pageLayout {
class cardDocument;
class element;
class page;
class textCoreElement;
}  // namespace pageLayout

namespace mainWindow {

class mainWindow : public framework::ui::Window, public pageLayout::cardEditorHost, public propertyEditor::cardWindow {
 public:
  // What the window shows; 3 is not used.
  enum windowDisplayMode : int32_t { shelf = 0, editorWithAdd = 1, editorWithClipart = 2, editorWithInspector = 4 };

  // Makes the window (or a subclass) and runs its open phase, once the
  // object is whole, so that the events reach the subclass's handlers.
  template <class Window = mainWindow>
  static Window* create() {
    auto* window = new Window();
    window->raiseOpenPhase(window->controlsInCreationOrder());
    return window;
  }
  ~mainWindow() override;

  // Set when the display mode, the window size or the open card changes.
  bool viewSettingsNeedSaving = false;

  // The card shelf's width and height while it is parked outside the
  // content area.
  static constexpr int32_t kParkedShelfSide = 100;

  // 0 while the card shelf is shown (its width is not kParkedShelfSide);
  // otherwise from the panel switcher's selected segment: 0 → 1,
  // 1 → 2, 2 → 4, anything else 0.
  windowDisplayMode displayMode() const;

  // The controls, looked up by name.
  NSVisualEffectView* NSVisualEffectView1() const;
  std::shared_ptr<undoControl> undoEngine() override;
  mainWindowToolbar* toolie() const;
  mainSegments* tbNavigationButton() const;
  mainSegments* tbPageSelector() const;
  mainSegments* tbPanelSwitcher() const;
  propertyEditor::propertyEditor* propsEditor() const;
  cardAndStyleManager* cardShelf() const;
  mainCardEditor* myEditor() const;
  mainTextEditor* myTextEditor() const;
  forwardingGrid<AddListControl>* AddShapePanel() const;
  TQScrollView2015r21* sideBar() const;
  framework::ui::Canvas* clipartPanel() const;
  mainPopup* clipartCategory() const;
  forwardingGrid<clipartListControl>* clipartList() const;
  mainSegments* tbPrintAndShareButton() const;
  TQSharingDelegate* sharingService() const { return sharingService_.get(); }
  printOptions::printOptions* myPrintOptions() const;
  cardprinter* printableEditor() const;
  mainSegments* tbNewButton() const;

  // The controls with a view, in creation order (the undo engine and the
  // sharing task have none).
  const std::vector<QWidget*>& controlsInCreationOrder() const { return created_; }

  // cardEditorHost: the card editor's events, forwarded to the handlers.
  void showTextEditor(const std::shared_ptr<pageLayout::textCoreElement>& element, const CoreGraphics::rect& box,
                      double scale) override {
    myEditor_showTextEditor(*myEditor(), element, box, scale);
  }
  bool textEditorVisible() override { return myEditor_textEditorVisible(*myEditor()); }
  void hideTextEditor() override { myEditor_hideTextEditor(*myEditor()); }
  void showElementEditor() override { myEditor_showElementEditor(*myEditor()); }
  void hideElementEditor() override { myEditor_hideElementEditor(*myEditor()); }
  void changedPage(int32_t index) override { myEditor_changedPage(*myEditor(), index); }
  void updatedSelObjectLocation() override { myEditor_updatedSelObjectLocation(*myEditor()); }

  // ---- The window towards the lower layers.
  // propertyEditor::cardWindow: the inspector's view of the window.
  mainCardEditor* myEditor() override { return std::as_const(*this).myEditor(); }
  mainTextEditor* myTextEditor() override { return std::as_const(*this).myTextEditor(); }
  // The open card's window (cardDocumentHost, held weakly by the card):
  // answers this window's undo engine, and nil once the window has gone.
  std::shared_ptr<cardDocumentHost> documentHost() const;
  // The window's listener for the notification centre: forwards to
  // notificationReceived while the window lives.
  std::shared_ptr<tqNotificationListener> notificationListener() const;

  // ---- The open card and the operations of the window's lifecycle.
  // The open card, or nil.
  simpleCardDocumentPtr document() const { return mdocument; }
  // Makes the card (or nil) the open card: a previous card with changes is
  // saved first, and when that save fails (it shows why) the previous card
  // stays open and the answer is false, for the caller to give up its
  // action. The undo engine is emptied, the editor shows the card (nil
  // keeps the editor's card) and takes its saved history.
  virtual bool setDocument(const simpleCardDocumentPtr& card);
  // Opens a card package or a compressed card; true when it is now the
  // open card.
  virtual bool openCardFile(const framework::FolderItemPtr& file);
  // Prints the open card, with or without the print panel.
  virtual void printCard(bool withPrintPanel);
  // Enables and labels the page segments for the card's layout.
  void updateAvailablePages() override;
  // The notification centre's delivery of a notification the window
  // listens for.
  virtual void notificationReceived(const framework::String& name, const framework::Variant& value1,
                                    const framework::Variant& value2);
  // The controller showing the print options in the print panel; nil
  // until a print starts.
  PrintAccessoryNSViewControllerPtr printAccessoryView;

 protected:
  // The print operation being run; nil otherwise.
  NSPrintOperationPtr currentPrintOp;
  // Whether the print panel of the print being run sends it to a file.
  bool printsToFile = false;
  // Switches between the card shelf (0) and the editor modes (1, 2, 4).
  virtual void setDisplayMode(windowDisplayMode mode, bool animate);
  // Shows the page of that index (0 to 3) of the open card.
  virtual void selectPage(int32_t index);

  // Layout, then _CreateControls0; the open phase is create()'s.
  mainWindow();

  // Installs the application's menu bar (MenuBar1), then the window
  // settings: 1024 × 650 content, 600 × 400 to 32000 × 32000, "Cards",
  // every title-bar button, centred on the main screen's available area.
  virtual void Layout();
  // Makes, names and sets up every control and binds its events.
  virtual void _CreateControls0();

  // Stores material 8 (medium light) in the visual-effect view.
  virtual void NSVisualEffectView1_Open(NSVisualEffectView& control);

  // The control event handlers, in the order they are bound.
  //
  // Undo dispatch: Action performs the record (undo or redo) and answers
  // the value the opposite step needs; a record the open card cannot take
  // is refused: nothing changes, "mainWindow.undoEngine_Action skipped
  // <action>" is logged and the answer is empty. The editor redraws either
  // way. pageByID answers the editor card's page of the identifier (any
  // case), nil when none; changed marks the open card modified.
  //
  // Toolbar: toolie_Open puts the segmented controls into the toolbar's
  // items; the segments' Open handlers give them their images, tooltips
  // and style, their Action handlers switch modes and pages, print and
  // show the share and social popovers. An index without a row does
  // nothing (the page selector passes every index on).
  //
  // Editor events: the in-place text field, the inspector and the page
  // selector follow the card editor; the context menu takes the element
  // under the pointer as the selection and offers copies of the menu bar's
  // editing commands and a Select submenu. Side-bar panels: a double click
  // adds in the middle of the shown page (nothing without one), a drag
  // carries the editor's raw-data flavours.
  virtual framework::Variant undoEngine_Action(undoControl& control, const std::shared_ptr<undoItem>& item,
                                               bool isUndo);
  virtual std::shared_ptr<pageLayout::page> undoEngine_pageByID(undoControl& control, const framework::String& id);
  virtual void undoEngine_changed(undoControl& control);
  virtual void toolie_Open(mainWindowToolbar& control);
  virtual void tbNavigationButton_Action(mainSegments& control, int32_t index);
  virtual void tbNavigationButton_Open(mainSegments& control);
  virtual void tbPageSelector_Action(mainSegments& control, int32_t index);
  virtual void tbPageSelector_Open(mainSegments& control);
  virtual void tbPanelSwitcher_Open(mainSegments& control);
  virtual void tbPanelSwitcher_Action(mainSegments& control, int32_t index);
  // The card shelf: a new card of a blank format ("blankPortrait", any
  // case; the editor with the Add panel) or of a style's number (the
  // style's card, or the blank card when none has it, with the credit text
  // on its back page; the editor with the inspector), dropped when the
  // open card cannot be replaced. The package events name the open card
  // when its package's path is the event's file URL decoded (letter case
  // told apart, a trailing "/" ignored; never a card without a package):
  // opening its own entry only shows the editor; a removal of the open card
  // closes it, answering false (nothing may be removed) when its save
  // failed; a rename repoints and retitles it; export and duplicate take
  // the clicked package; the "subscribe" action shows the sign-up window.
  virtual void cardShelf_newCardWithStyleID(cardAndStyleManager& control, const std::string& id);
  virtual void cardShelf_openCard(cardAndStyleManager& control, const std::string& url);
  virtual bool cardShelf_cardRemoved(cardAndStyleManager& control, const std::string& urlPath);
  virtual void cardShelf_cardRenamed(cardAndStyleManager& control, const std::string& oldURLPath,
                                     const std::string& newName);
  virtual void cardShelf_ExportCard(cardAndStyleManager& control, const framework::FolderItemPtr& card);
  virtual void cardShelf_handleExternalAction(cardAndStyleManager& control, const std::string& action);
  virtual void cardShelf_duplicateCard(cardAndStyleManager& control, const framework::FolderItemPtr& card);
  virtual void myEditor_showTextEditor(mainCardEditor& control,
                                       const std::shared_ptr<pageLayout::textCoreElement>& element,
                                       const CoreGraphics::rect& box, double scale);
  virtual bool myEditor_textEditorVisible(mainCardEditor& control);
  virtual void myEditor_hideTextEditor(mainCardEditor& control);
  virtual void myEditor_showElementEditor(mainCardEditor& control);
  virtual void myEditor_hideElementEditor(mainCardEditor& control);
  virtual void myEditor_changedPage(mainCardEditor& control, int32_t index);
  virtual bool myEditor_ConstructContextualMenu(mainCardEditor& control, framework::ui::MenuItem* base, int32_t x,
                                                int32_t y);
  virtual void myEditor_updatedSelObjectLocation(mainCardEditor& control);
  virtual bool myEditor_ContextualMenuAction(mainCardEditor& control, framework::ui::MenuItem* item);
  virtual void myTextEditor_Open(mainTextEditor& control);
  virtual void AddShapePanel_DoubleClick(AddListControl& control, int32_t index);
  virtual void AddShapePanel_Open(AddListControl& control);
  virtual void AddShapePanel_beginDrag(AddListControl& control, int32_t x, int32_t y);
  virtual void clipartCategory_Open(mainPopup& control);
  virtual void clipartCategory_Change(mainPopup& control);
  virtual void clipartList_DoubleClick(clipartListControl& control, int32_t index);
  virtual void clipartList_Open(clipartListControl& control);
  virtual void clipartList_beginDrag(clipartListControl& control, int32_t x, int32_t y);
  virtual void tbPrintAndShareButton_Action(mainSegments& control, int32_t index);
  virtual void tbPrintAndShareButton_Open(mainSegments& control);
  // Sharing: collectItem writes the editor's card as a JPEG (the inside
  // message page beside the front one when it has elements and the
  // "shareFrontAndInsidePage" default is on) named by shareFileName into
  // the private folder $XDG_CACHE_HOME/<bundle identifier>/share, and hands
  // it back and keeps it in the task's Tag (revealed too while Option is
  // down); a failure is logged and shown, and hands back no file.
  // completed does nothing: the sharing task reports a failed share.
  // Print options, while a print runs: the job's pages and collation, the
  // test page, a changed margin (recorded as "Change Margins") and the
  // panel's preview follow the options.
  virtual void sharingService_collectItem(TQSharingDelegate& control, const framework::String& serviceName,
                                          framework::FolderItemPtr& file, framework::String& text);
  virtual void sharingService_completed(TQSharingDelegate& control);
  virtual void myPrintOptions_valueChanged(printOptions::printOptions& control);
  // Opens the news page (which marks the news as seen).
  virtual void tbNewButton_Action(mainSegments& control, int32_t index);
  virtual void tbNewButton_Open(mainSegments& control) { (void)control; }

 private:
  template <class Control>
  Control* find(const char* name) const;
  template <class Control>
  Control* make(const char* name, QWidget* parent, int32_t left, int32_t top, int32_t width, int32_t height);
  // Sizes the window so that its content area (under the toolbar) is
  // width × height.
  void fitContentArea(int32_t width, int32_t height);
  void createToolbarSegments();
  void setTabOrderOfContent();
  void createShelfAndEditor();
  void createSidebarPanels();
  void createPrintControls();

  // Hands the lower layers their view of the window: the share panel's
  // card, the open card's window and the notification listener.
  void bindLowerLayers();
  // Leaves the lower layers without the window (the destructor's).
  void releaseLowerLayers();
  // Shows the share panel from the middle third of the control.
  void showSharePanel(mainSegments& control);
  // The card editor's selected element on its shown page; nil when none.
  pageLayout::elementPtr editorSelection() const;
  // The undo dispatch's steps: each answers false for a record the open
  // card cannot take (changing nothing) and puts the step's answer in
  // result.
  bool performUndoItem(undoControl& engine, const std::shared_ptr<undoItem>& item, bool isUndo,
                       framework::Variant& result);
  bool performElementStep(undoControl& engine, const std::shared_ptr<undoItem>& item,
                          const std::shared_ptr<pageLayout::element>& element, bool isUndo, framework::Variant& result);
  // A card setup (isSetup) or card settings step with the dictionary.
  bool performCardStep(const CFDictionaryPtr& value, bool isSetup, framework::Variant& result);
  // Gives the card's setup that margin option, recorded for undo, and
  // resizes its pages.
  void changeMargins(pageLayout::cardDocument& card, int32_t margin);

  class forwarder;
  simpleCardDocumentPtr mdocument;
  std::shared_ptr<undoControl> undoEngine_;
  std::shared_ptr<TQSharingDelegate> sharingService_;
  std::shared_ptr<forwarder> forwarder_;
  std::vector<QWidget*> created_;

  // ------------------------------------------------------------ life, faces and menus
 public:
  // The data type of copied elements on the clipboard.
  static constexpr const char* kElementClipboardType = "com.pellorin.jollipostTamberel.pageLayout.element";

  // The window's localised texts: (language) → the text, English when the
  // language has none. The window's own controls and menus do not use them.
  static FRAMEWORK_K(kOpenFileMessage, "mainWindow.kOpenFileMessage",
                     "Opening the file \"<fileName>\"...") static FRAMEWORK_K(kshareFrontPageOnly,
                                                                              "mainWindow.kshareFrontPageOnly",
                                                                              "Front Page") static FRAMEWORK_K(kshareFrontAndInsidePages,
                                                                                                               "mainWin"
                                                                                                               "dow."
                                                                                                               "kshareF"
                                                                                                               "rontAnd"
                                                                                                               "InsideP"
                                                                                                               "ages",
                                                                                                               "Front "
                                                                                                               "&& "
                                                                                                               "Inside "
                                                                                                               "Messag"
                                                                                                               "e") static FRAMEWORK_K(kEditSnapfitStyleProperties,
                                                                                                                                       "mainWindow.kEditSnapfitStyleProperties",
                                                                                                                                       "Edit Snapfit Style Properties...") static FRAMEWORK_K(kMyStyles,
                                                                                                                                                                                              "mainWindow.kMyStyles",
                                                                                                                                                                                              "My Styles") static FRAMEWORK_K(kDeleteSnapfitStyle,
                                                                                                                                                                                                                              "mainWindow.kDeleteSnapfitStyle",
                                                                                                                                                                                                                              "Delete Snapfit Style") static FRAMEWORK_K(kUpdateSnapfitStyle,
                                                                                                                                                                                                                                                                         "mainWindow.kUpdateSnapfitStyle",
                                                                                                                                                                                                                                                                         "Update Snapfit Style") static FRAMEWORK_K(kExportSnapfitStyle,
                                                                                                                                                                                                                                                                                                                    "mainWindow.kExportSnapfitStyle",
                                                                                                                                                                                                                                                                                                                    "Export Snapfit Style...") static FRAMEWORK_K(kFromAFile,
                                                                                                                                                                                                                                                                                                                                                                  "mainWindow.kFromAFile",
                                                                                                                                                                                                                                                                                                                                                                  "From a File...") static FRAMEWORK_K(kFromGraphicLibrary,
                                                                                                                                                                                                                                                                                                                                                                                                       "mainWindow.kFromGraphicLibrary",
                                                                                                                                                                                                                                                                                                                                                                                                       "From Graphic Library") static FRAMEWORK_K(kAddText,
                                                                                                                                                                                                                                                                                                                                                                                                                                                  "mainWindow.kAddText",
                                                                                                                                                                                                                                                                                                                                                                                                                                                  "Add Text") static FRAMEWORK_K(kAddShape,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                 "mainWindow.kAddShape",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                 "Add Shape") static FRAMEWORK_K(kGettingStarted,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                 "mainWindow.kGettingStarted",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                 "Getting Started") static FRAMEWORK_K(kSnapfitStyles,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                       "mainWindow.kSnapfitStyles",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                       "Snapfit Styles") static FRAMEWORK_K(kAddGraphic,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                            "mainWindow.kAddGraphic",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                            "Add Graphic") static FRAMEWORK_K(kAddPhotoHolder,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                              "mainWindow.kAddPhotoHolder",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                              "Add Photo Holder") static FRAMEWORK_K(kCardSetup,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                     "mainWindow.kCardSetup",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                     "Card Setup") static FRAMEWORK_K(kShare,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                      "mainWindow.kShare",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                      "Share") static FRAMEWORK_K(kPrint,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                  "mainWindow.kPrint",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                  "Print") static FRAMEWORK_K(kNoPrinterSelected,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                              "mainWindow.kNoPrinterSelected",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                              "No Printer Selected") static FRAMEWORK_K(kClickHereToChooseYourPrinter,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                        "mainWindow.kClickHereToChooseYourPrinter",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                        "Click here to choose your printer") static FRAMEWORK_K(kChoosePrinter,
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                "mainWindow.kChoosePrinter",
                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                                "Choose Printer")

      // Saves the open card when it has changes (a save that wrote marks the
      // shelf for rebuilding), then writes the view settings when they are
      // marked (a failure is logged, nothing shown).
      void saveDocAndSettings();
  // Binds the window to the package as the document it shows, then titles
  // it with the package's name without its card extension. Every binding
  // of a package to the window goes through here.
  void representPackage(const framework::FolderItemPtr& package);
  // A card handed to the application from outside: opened with
  // openCardFile; over the shelf the editor then shows its front page.
  // Whether it opened.
  bool openFromOutside(const framework::FolderItemPtr& file);

  // The menu commands bound here (each answers true).
  bool _FileClose_Action();
  bool _FileNew_Action();
  bool _viewcardEditor_Action();
  bool _viewCardsTemplares_Action();
  bool _ViewFrontPage_Action();
  bool _ViewInsideLeft_Action();
  bool _ViewInsideRight_Action();
  bool _ViewBackPage_Action();
  bool _ViewWindowTitle_Action();
  bool _ViewReload_Action();

 protected:
  void Open() override;
  // Commits an in-place text edit and asks the editor for reduced quality.
  void Resizing() override;
  // As Resizing, then marks the view settings.
  void Resized() override;
  void Restore() override;
  void Deactivate() override;
  // Hides the window and saves; when the card could not be saved, shows
  // the window again and asks: true (keep the window, stop a quit) unless
  // the user closes anyway.
  bool CancelClose() override;
  void EnableMenuItems() override;
  // Binds the window's menu commands by item name, once, while it is made.
  void AddMenuHandlers();

 private:
  // Closes the in-place text editor with its edit committed, when it shows.
  void commitTextEdit();
  // The card the editor shows is the open card.
  bool editorShowsDocument() const;
  void enableElementCommands();
  void enablePageCommands();
  void enableUndoCommands();
  void enableDocumentCommands();

  // ------------------------------------------------------------ card files
 public:
  // The File commands on the open card (each answers true): a save with a
  // restore point; the history browser over its restore points; a new
  // name for its package; a copy of it; an export of it.
  bool _FileSave_Action();
  bool _FileReverttoSaved_Action();
  bool _FileRename_Action();
  bool _FileDuplicate_Action();
  bool _FileExport_Action();
  // Puts the restore point (a saved version's property list) back into the
  // open card, after keeping the current state as a restore point; a
  // restore point that cannot be used is reported and changes nothing.
  void restoreDocument(const framework::FolderItemPtr& restorePoint);
  // Asks for a name and copies the package into a new card of the library;
  // over the shelf the shelf shows it, else the window opens the copy.
  void duplicateCardFile(const framework::FolderItemPtr& package);
  // Asks for a target and writes the package there as a compressed card,
  // or (allowPDF) the card open in the editor as a PDF of its sheet.
  void exportCard(const framework::FolderItemPtr& package, bool allowPDF);

 private:
  bool openPackage(const framework::FolderItemPtr& package);
  bool importCompressedCard(const framework::FolderItemPtr& archive);
  // Opens the package the importer placed in the library; a copy that
  // cannot be opened goes back into `staging`, its card folder removed.
  bool openImportedCard(const framework::FolderItemPtr& imported, const framework::FolderItemPtr& staging);
  // A dirty open card whose package is `package` is saved first; false
  // when that save failed (it showed why).
  bool savePackageReadBy(const framework::FolderItemPtr& package);
  void exportCompressed(const framework::FolderItemPtr& package, const framework::FolderItemPtr& target);
  void exportPDF(const framework::FolderItemPtr& target);
  // The error text why the restore point cannot be put back; "" once it is.
  std::string restoreFrom(simpleCardDocument& card, const framework::FolderItemPtr& restorePoint);

  // ------------------------------------------- printing and element commands
 public:
  // The second side of the sheet alone, without the panel (the fold
  // instructions' button).
  virtual void printBackPage();
  // The page range of the chosen sides: the print options' side choice
  // for a double-sided card; pages 1 to 1, not all, for any other card.
  // Collation follows duplexing; a print panel sending the job to a file
  // counts as duplexing (the file takes both sides in one job). A nil
  // print info raises.
  void updatePageSetup(const NSPrintInfoPtr& printInfo);
  // The end of a print with the panel: on success the fold instructions
  // when due (never after a print to a file, which holds both sides), and
  // the run's print info becomes the card's page setup (the card is then
  // changed); always clears currentPrintOp and redraws.
  virtual void printingFinished(const NSPrintOperationPtr& operation, bool success);
  bool _FilePrint_Action();

  // The clipboard and element commands (each answers true, except Paste:
  // true only when element data was pasted, and Reveal: true when the
  // selection is an image element).
  bool _EditCopy_Action();
  bool _EditCut_Action();
  bool _EditPaste_Action();
  bool _EditClear_Action();
  bool _ElementDuplicate_Action();
  bool _ElementMovetoBack_Action();
  bool _ElementMoveBackwards_Action();
  bool _ElementMoveForwards_Action();
  bool _ElementMovetoFront_Action();
  bool _EditUndo_Action();
  bool _EditRedo_Action();
  bool _ElementImportclipartfromfile_Action();
  bool _ElementAddGraphictoLibrary_Action();
  bool _ElementRevealinFinder_Action();
  bool _fileCardSetup_Action();
  // Stores the open card's back page as the default signature of new cards.
  bool _FileUsetheBackPageasmydefaultsignature_Action();
  // Makes a style of the card through the style editor; once saved, offers
  // the card's own clip-art to the image library and marks the shelf.
  bool _FileSaveCardasSnapfitStyle_Action();

  // The style editor createNewStyle runs in; a new one by default.
  virtual bool runStyleEditor(const std::shared_ptr<stylesManagement::style>& style);

 private:
  // The selected element of the shown page; nil when none.
  std::shared_ptr<pageLayout::element> selectedElement() const;
  // Removes the selected element of the shown page, recorded as
  // "<caption> <title>", and redraws.
  void deleteSelectedItem(const framework::String& caption);
  // Puts the selected element's settings on the clipboard; false without a
  // selection.
  bool copySelectionToClipboard();
  bool pasteText(const framework::String& text);
  void moveSelection(int32_t moveCode);
  // Fills the fold window's second pass and the print view's window
  // access with this window.
  void bindPrinting();
};

}  // namespace mainWindow
