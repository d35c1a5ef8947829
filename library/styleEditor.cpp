/*
 * Shows one style in a modal form and writes the form back into the style when it is saved.
 * createNewStyle fills the controls through displayStyle, waits in ShowModal and returns whether
 * Save was pressed. Until then the style's fields stay as they were, since the controls are copied
 * back only in saveButton_Action. Saving also files the style under the checked themes, writes its
 * preview, adds it to the library and saves the library's index. The theme rows carry their theme
 * objects as tags, which links the check marks to the library.
 */
#include "library/styleEditor.h"

#include "bridge/cf/CFPreferences.h"
#include "bridge/cocoa/Mervane2015Paths.h"
#include "graphics/context.h"
#include "library/historyBrowser.h"
#include "library/stylesManagement.h"
#include "platform/framework/Boxed.h"
#include "platform/framework/String.h"
#include "platform/framework/ui/MsgBox.h"

namespace styleEditor {

namespace {

const char* const kPreviewFileName = "preview.jpg";
// The ID in column 1 is what displayStyle matches rows by; the title in column 0 is altered for
// display and does not serve as a key.
constexpr int32_t kThemeTitleColumn = 0, kThemeIDColumn = 1;

// The index of the chosen row is itself the number stored in the style, so the order of the
// captions is part of the saved data. Inserting a row in the middle would change what existing
// styles show.
framework::ui::PopupMenu* popup(QWidget* parent, int32_t left, int32_t top, int32_t width,
                                std::initializer_list<const char*> rows, int32_t selected) {
  auto* menu = new framework::ui::PopupMenu(parent);
  framework::ui::place(menu, left, top, width, 20);
  for (const char* row : rows) menu->addRow(row);
  menu->setListIndex(selected);
  return menu;
}

framework::ui::Label* centredLabel(QWidget* parent, const char* text, int32_t top) {
  auto* label = new framework::ui::Label(text, parent);
  framework::ui::place(label, 20, top, 71, 20);
  label->setTextAlign(framework::ui::Label::AlignCenter);
  return label;
}

framework::ui::TextField* field(QWidget* parent, int32_t top, const char* cue) {
  auto* text = new framework::ui::TextField(parent);
  framework::ui::place(text, 20, top, 560, 22);
  text->setCueText(cue);
  return text;
}

}  // namespace

// Turns each pair of ampersands into one and leaves a single one as it is: "A && B" becomes "A &
// B", and "&&&" becomes "&&", because the first two form a pair and the third stands alone. Going
// byte by byte is harmless to UTF-8 text, where the byte for "&" does not occur inside a longer
// character.
std::string shownThemeTitle(const std::string& title) {
  std::string shown;
  for (size_t i = 0; i < title.size(); ++i) {
    shown.push_back(title[i]);
    if (title[i] == '&' && i + 1 < title.size() && title[i + 1] == '&') ++i;
  }
  return shown;
}

styleEditor::styleEditor() {
  setTitle("Snapfit Style Editor");
  setFrameType(MovableModalFrame);
  setFixedSize(600, 555);
  setResizeable(false);
  setCloseButton(false);
  setMinimizeButton(false);
  setMaximizeButton(false);
  setFullScreenButton(false);
  CreateControls();
  // The theme list's Open and the window's Open, both while it is made.
  themes_Open();
}

void styleEditor::CreateControls() {
  QWidget* content = centralWidget();
  themes_ = new framework::ui::Listbox(content);
  framework::ui::place(themes_, 20, 14, 187, 259);
  themes_->setHasHeading(true);
  themes_->setHeading(0, "Themes");
  themes_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  themes_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

  canvas1_ =
      new framework::ui::PaintedCanvas(content, [this](const framework::ui::GraphicsPtr& g) { Canvas1_Paint(g); });
  framework::ui::place(canvas1_, 219, 14, 361, 420);
  canvas1_->setTransparent(true);
  canvas1_->setAcceptFocus(false);

  label1_ = centredLabel(content, "Rating:", 286);
  // Row 0 is the best rating and row 5 the lowest, matching the range of sortRating.
  sortRating_ = popup(content, 103, 285, 104, {"AWESOME", "Highest", "High", "Average", "Lower", "Lowest"}, 0);
  label2_ = centredLabel(content, "Version", 318);
  appVersion_ = popup(content, 103, 317, 104, {"1.0.0"}, 0);
  label3_ = centredLabel(content, "Database:", 352);
  // The rows follow the database enum, 0 for the user library and 1 for the application library,
  // which is why the enum value below can serve as a row number.
  styleDatabase_ = popup(content, 103, 351, 104, {"My Library", "Application Bundle"}, 1);
  // The application's library takes a style only where it can be written.
  styleDatabase_->setRowEnabled(stylesManagement::applicationLibrary, stylesManagement::canEditAppStyles());
  styleName_ = field(content, 446, "Style Name");
  styleInfo_ = field(content, 481, "Style Info");
  cancelButton_ = new framework::ui::ActionButton("Cancel", content, [this] { cancelButton_Action(); });
  framework::ui::place(cancelButton_, 408, 515, 80, 20);
  cancelButton_->setCancelButton(true);
  saveButton_ = new framework::ui::ActionButton("Save", content, [this] { saveButton_Action(); });
  framework::ui::place(saveButton_, 500, 515, 80, 20);
  saveButton_->setDefaultButton(true);
  edition_ =
      popup(content, 20, 383, 187, {"All Editions", "Cheap Edition", "Mid-priced Edition", "Special Edition"}, 3);
  singlePagePostCard_ = new framework::ui::CheckBox("1 Page Post Card", content);
  framework::ui::place(singlePagePostCard_, 20, 415, 187, 20);

  QWidget* order[] = {themes_,       canvas1_,    label1_,        sortRating_,        label2_,
                      appVersion_,   label3_,     styleDatabase_, styleName_,         styleInfo_,
                      cancelButton_, saveButton_, edition_,       singlePagePostCard_};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

// Adds one row per library entry, in library order. An entry that is null or has no theme still
// gets a row, with an empty title and ID, and saveButton_Action passes over a row whose tag gives
// no entry.
void styleEditor::themes_Open() {
  themes_->setColumnType(kThemeTitleColumn, framework::ui::Listbox::TypeCheckbox);
  for (const stylesManagement::styleThemePtr& entry : stylesManagement::theme) {
    const jollipostTheme::themePtr occasion = entry ? entry->theme : nullptr;
    themes_->addRow(occasion ? shownThemeTitle(occasion->name) : std::string());
    const int32_t row = themes_->lastIndex();
    themes_->setCell(row, kThemeIDColumn, occasion ? occasion->ID : std::string());
    themes_->setRowTag(row, framework::Variant(framework::boxed(entry)));
  }
}

// The remembered info text is filled in after displayStyle, and only where the style brought no
// caption of its own. ShowModal comes back once the window has closed, and rvalue turns true in
// saveButton_Action, so a cancelled form leaves it as it was.
bool styleEditor::createNewStyle(const stylesManagement::stylePtr& style) {
  displayStyle(style);
  if (styleInfo_->text().empty())
    styleInfo_->setText(CFPreferences::StringValue(kDefaultInfoKey, framework::String()).toUTF8());
  ShowModal();
  return rvalue;
}

// Check marks are only added here and none is removed, so the rows must be unchecked beforehand. A
// theme listed twice in the style just checks the same row again.
void styleEditor::displayStyle(const stylesManagement::stylePtr& style) {
  sortRating_->setListIndex(style->sortRating);
  appVersion_->setListIndex(style->appVersion);
  styleDatabase_->setListIndex(style->database);
  styleName_->setText(style->name.toUTF8());
  styleInfo_->setText(style->creatorCaption.toUTF8());
  edition_->setListIndex(style->edition);
  singlePagePostCard_->setValue(style->singlePagePostCard == 1);
  const int32_t rows = themes_->listCount();
  for (const stylesManagement::styleThemePtr& filed : style->themes) {
    if (!filed || !filed->theme) continue;
    for (int32_t row = 0; row < rows; ++row)
      if (themes_->cell(row, kThemeIDColumn) == filed->theme->ID) themes_->setCellCheck(row, kThemeTitleColumn, true);
  }
  // Painting and saving both work on currentStyle, so it has to be set before the repaint is asked
  // for and before Save can be pressed.
  currentStyle = style;
  canvas1_->invalidate();
}

CoreGraphics::rect styleEditor::previewRect(int32_t iconWidth, int32_t iconHeight) const {
  return historyBrowser::historyBrowser::previewRect(float(canvas1_->width()), float(canvas1_->height()), iconWidth,
                                                     iconHeight);
}

// The window can be painted before displayStyle has run, when there is no style yet.
void styleEditor::Canvas1_Paint(const framework::ui::GraphicsPtr& g) {
  if (!currentStyle) return;
  // Without an icon nothing is drawn.
  historyBrowser::historyBrowser::drawPreview(CoreGraphics::createContextWithGraphics(g), currentStyle->icon());
}

// Needs a style set by displayStyle, as currentStyle is used without a test for null.
void styleEditor::saveButton_Action() {
  const stylesManagement::stylePtr style = currentStyle;
  style->name = framework::String(styleName_->text());
  style->creatorCaption = framework::String(styleInfo_->text());
  style->sortRating = sortRating_->listIndex();
  style->appVersion = appVersion_->listIndex();
  style->edition = edition_->listIndex();
  style->singlePagePostCard = singlePagePostCard_->value() ? 1 : 0;
  // This must come before the preview is written and the data folder fetched, because the folder
  // lies in the library that database names.
  style->database = styleDatabase_->listIndex();
  // addStyle records its theme in this list and keeps repeats, so without clearing, a theme that
  // stays checked would be listed twice. A style filed under A and B and saved with A and C
  // checked goes from [A, B] through [] to [A, C], while removeStyle takes it out of B.
  style->themes.clear();
  for (int32_t row = 0; row < themes_->listCount(); ++row) {
    const auto entry = framework::unboxed<stylesManagement::styleTheme>(themes_->rowTag(row));
    if (!entry) continue;
    if (themes_->cellCheck(row, kThemeTitleColumn))
      entry->addStyle(style);
    else
      entry->removeStyle(style);
  }
  style->saveIconAndPreview(false);
  const framework::FolderItemPtr folder = style->dataFolder();
  // saveIconAndPreview merely logs a failure, so success is judged by whether the file is there
  // afterwards. A preview that was already on disk counts as saved, as false leaves an existing
  // file alone.
  const bool previewSaved = folder && folder->child(kPreviewFileName)->exists();
  // A preview not written stays in memory for this run.
  if (previewSaved) style->flushPreview();
  // The mark has to be set before saveLibrary, since it is cleared when the style's index is
  // written.
  style->needsSaving = true;
  stylesManagement::addStyle(style);
  stylesManagement::sort();
  const bool indexWritten = stylesManagement::saveLibrary(0);
  stylesManagement::updatedStyleList();
  // Either failure leads to one message naming the library's path, or to an empty second line when
  // there is no library folder. The style has been added by then, so the form still closes and
  // reports a save.
  if (!previewSaved || !indexWritten) {
    const framework::FolderItemPtr library = style->database == stylesManagement::applicationLibrary
                                                 ? stylesManagement::appLibraryFolder()
                                                 : stylesManagement::userLibraryFolder();
    framework::ui::MsgBox("Unable to save the style \"" + style->name.toUTF8() + "\".\n" +
                          (library ? Mervane2015::prettyPath(library->nativePath()).toUTF8() : std::string()));
  }
  // Has to be set before close(), because createNewStyle returns it once the modal wait ends.
  rvalue = true;
  close();
}

void styleEditor::cancelButton_Action() { close(); }

// Remembers the info text as the default for the next style without a caption, after Cancel as
// well as after Save. An empty text leaves the earlier default in place. Returning false lets the
// window close.
bool styleEditor::CancelClose() {
  const std::string info = styleInfo_->text();
  if (!info.empty()) {
    CFPreferences::StringValue(kDefaultInfoKey) = framework::String(info);
    CFPreferences::Synchronize();
  }
  return false;
}

}  // namespace styleEditor
