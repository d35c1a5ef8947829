/*
 * Runs the modal dialog in which the user checks a list of graphics, picks a theme and a quality,
 * and adds them to the library. Callers get the single dialog from instance(), queue references
 * with addFile() and then call performAdd(), which fills the themes, restores the last choices and
 * blocks until the dialog closes. Add hands the dialog itself to imageManagement, and the public
 * getters expose the rows, checkboxes, theme and quality. Closing by either button saves the theme
 * and quality, after which the dialog gives up its place as the single instance and deletes
 * itself.
 */
#include "library/addToLibrary.h"

#include <algorithm>

#include "bridge/cf/CFDictionary.h"
#include "bridge/cf/CFPreferences.h"
#include "bridge/cf/CFString.h"
#include "bridge/cf/CoreFoundation.h"
#include "bridge/cocoa/Mervane2015Paths.h"
#include "bridge/cocoa/Mervane2015UTI.h"
#include "bridge/cocoa/PixelbraePicture.h"
#include "bridge/cocoa/tarnwellEffects.h"
#include "images/imageManagement.h"
#include "platform/framework/Boxed.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/String.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/ui/HandledControls.h"

namespace addToLibrary {

namespace {

// The one open dialog, or null. It is a plain pointer that Close() and the destructor reset.
addToLibrary* theDialog = nullptr;

// The preferences hold one dictionary under this key, with the two entries named below. Renaming
// any of the three would lose the choices already saved.
const char* const kPreferenceKey = "graphicsImporter";
const char* const kThemeKey = "selectedTheme";
const char* const kQualityKey = "quality";
// On the slider's scale of 0 to 100; compressionQuality() turns it into 0.25.
constexpr float kDefaultQuality = 25;
// These must follow the order of the headings and widths set in CreateControls().
constexpr int32_t kNameColumn = 0, kTypeColumn = 1, kRecompressColumn = 2, kMaskColumn = 3;
constexpr int32_t kIconSize = 32;

CFStringPtr preferenceKey() { return std::make_shared<CFString>(framework::String(kPreferenceKey)); }

}  // namespace

// The list, whose rows are painted in the system's alternating colours.
class addToLibrary::listbox : public framework::ui::Listbox {
 public:
  listbox(addToLibrary* owner, QWidget* parent) : Listbox(parent), owner_(owner) {}

 protected:
  bool CellBackgroundPaint(const framework::ui::GraphicsPtr& g, int32_t row, int32_t) override {
    return owner_->fileList_CellBackgroundPaint(g, row);
  }

 private:
  // Not owned: the list is a child of the dialog's content, so the dialog outlives it.
  addToLibrary* owner_;
};

// Makes the dialog on first use. Once Close() has run, the next call makes a new one with an empty
// list.
addToLibrary* addToLibrary::instance() {
  if (!theDialog) theDialog = new addToLibrary();
  return theDialog;
}

// For callers that must not open a dialog just by asking; null when there is none.
addToLibrary* addToLibrary::existing() { return theDialog; }

addToLibrary::addToLibrary() {
  setTitle("Add Graphic to Library");
  setFrameType(MovableModalFrame);
  setFixedSize(518, 333);
  setResizeable(false);
  setCloseButton(false);
  setMinimizeButton(false);
  setMaximizeButton(false);
  setFullScreenButton(false);
  CreateControls();
}

addToLibrary::~addToLibrary() {
  // The comparison matters because deletion is deferred. Between Close() and this destructor a new
  // dialog may have taken the place, and it must not be cleared by the old one.
  if (theDialog == this) theDialog = nullptr;
}

void addToLibrary::CreateControls() {
  QWidget* content = centralWidget();
  fileList_ = new listbox(this, content);
  framework::ui::place(fileList_, 0, 46, 518, 201);
  fileList_->setColumnCount(4);
  fileList_->setHasHeading(true);
  fileList_->setHeading(kNameColumn, "Name");
  fileList_->setHeading(kTypeColumn, "Type");
  fileList_->setHeading(kRecompressColumn, "JP2K");
  fileList_->setHeading(kMaskColumn, "Mask");
  // The star column takes what the fixed ones leave, roughly 518 - 250 = 268.
  fileList_->setColumnWidths("*, 150, 50, 50");
  fileList_->setColumnsResizable(false);
  // Leaves 4 above and below the 32-high file icon.
  fileList_->setDefaultRowHeight(40);
  QFont small = fileList_->font();
  small.setPointSizeF(11);
  fileList_->setFont(small);
  fileList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  fileList_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  fileList_->setSortedColumn(-1);
  // What the list's Open does.
  fileList_->setColumnType(kRecompressColumn, framework::ui::Listbox::TypeCheckbox);
  fileList_->setColumnType(kMaskColumn, framework::ui::Listbox::TypeCheckbox);
  fileList_->setColumnAlignmentOffset(kNameColumn, 16);

  label1_ = new framework::ui::Label("Theme:", content);
  framework::ui::place(label1_, 129, 15, 53, 20);
  label1_->setTextAlign(framework::ui::Label::AlignRight);
  popupMenu1_ = new framework::ui::PopupMenu(content);
  framework::ui::place(popupMenu1_, 194, 14, 195, 20);

  label2_ = new framework::ui::Label("JPEG2000 Quality:", content);
  framework::ui::place(label2_, 26, 259, 156, 20);
  label2_->setTextAlign(framework::ui::Label::AlignRight);
  quality_ = new sliderAndText::sliderAndText(content);
  framework::ui::place(quality_, 194, 259, 195, 22);
  // What the control's Open does.
  quality_->setMinimum(0);
  quality_->setMaximum(100);
  // Stays in force when no choices were saved, since restoreChoices() then leaves the slider
  // alone.
  quality_->setValue(kDefaultQuality);

  // Capturing this is sound because the button is a child of the dialog's content and goes away
  // with it.
  cancelButton_ = new framework::ui::ActionButton("Cancel", content, [this] { cancelButton_Action(); });
  framework::ui::place(cancelButton_, 326, 293, 80, 20);
  cancelButton_->setCancelButton(true);
  useButton_ = new framework::ui::ActionButton("Add", content, [this] { useButton_Action(); });
  framework::ui::place(useButton_, 418, 293, 80, 20);
  useButton_->setDefaultButton(true);

  setTabOrder(fileList_, popupMenu1_);
  setTabOrder(popupMenu1_, quality_);
  setTabOrder(quality_, cancelButton_);
  setTabOrder(cancelButton_, useButton_);
}

// Adds one row for a reference, with its checkboxes preset. A null reference throws, one without a
// file is passed over, and one already listed is only logged.
void addToLibrary::addFile(const imageManagement::imageRefPtr& reference, bool isMask) {
  if (!reference) throw framework::NilObjectException("addToLibrary.addFile got no reference");
  const framework::FolderItemPtr item = reference->file;
  if (!item) return;
  for (int32_t row = 0; row < fileList_->listCount(); ++row) {
    // Compares the reference object, not the path, so two different references to the same file
    // both get a row.
    if (fileList_->rowTag(row).objectValue() == reference) {
      framework::SystemLog::log("addToLibrary.addFileThere is already a reference for the file \"" +
                                item->nativePath() + "\" in the import list.");
      return;
    }
    framework::SystemLog::log("addToLibrary.addFile" + reference->UUID.toUTF8());
  }
  fileList_->addRow(item->name());
  const int32_t row = fileList_->lastIndex();
  fileList_->setCell(row, kTypeColumn, Mervane2015::UTIDescription(item).toUTF8());
  fileList_->setCellHelpTag(row, kNameColumn, Mervane2015::prettyPath(item->nativePath()).toUTF8());
  // The tag is the row's link to its reference, which file() reads back and the duplicate test
  // above compares.
  fileList_->setRowTag(row, framework::Variant(reference));
  // Recompression starts ticked for everything but PDF: a PNG is ticked, a PDF is not. The user
  // can still change it, and recompressFile() reads the box as it then stands.
  fileList_->setCellCheck(row, kRecompressColumn, Mervane2015::UTI(item) != framework::String("com.adobe.pdf"));
  fileList_->setCellCheck(row, kMaskColumn, isMask);
  if (const Pixelbrae::PBPicturePtr icon = Pixelbrae::iconForFile(item))
    fileList_->setRowPicture(row, icon->pictureValue(kIconSize, kIconSize));
}

// Meant to be called once per dialog, as the theme rows are appended without clearing the popup.
bool addToLibrary::performAdd() {
  for (const imageManagement::libraryThemePtr& entry : imageManagement::theme) {
    // An entry without a theme still gets a row, with an empty name, so that row numbers keep
    // matching positions in the theme list.
    popupMenu1_->addRow(entry && entry->theme ? entry->theme->name : std::string());
    popupMenu1_->setRowTag(popupMenu1_->listCount() - 1, framework::Variant(framework::boxed(entry)));
  }
  // Must follow the loop, because the saved position is checked against the number of rows.
  restoreChoices();
  ShowModal();
  // Read after the dialog has closed, which works because Close() only schedules the deletion.
  return didAdd;
}

void addToLibrary::restoreChoices() {
  int32_t position = 0;
  float value = kDefaultQuality;
  corefoundation::CFTypeRef stored = CFPreferences::CopyAppValue(preferenceKey());
  // A stored value that is not a dictionary counts as nothing saved, and the defaults apply.
  const CFDictionaryPtr choices =
      stored ? CFType::CreateCorrectCFType(stored, false).objectAs<CFDictionary>() : nullptr;
  if (choices) {
    position = CoreFoundation::Value(choices, kThemeKey, framework::Variant(int32_t(0))).int32Value();
    value = float(CoreFoundation::Value(choices, kQualityKey, framework::Variant(kDefaultQuality)).doubleValue());
  }
  // A stored position beyond the rows takes the first.
  if (position < 0 || position >= popupMenu1_->listCount()) position = 0;
  // With saved position 7 and three themes, row 0 is selected. With no themes nothing is selected,
  // and selectedTheme() gives null.
  if (popupMenu1_->listCount() > 0) popupMenu1_->setListIndex(position);
  if (choices) quality_->setValue(value);
}

imageManagement::libraryThemePtr addToLibrary::selectedTheme() {
  const int32_t row = popupMenu1_->listIndex();
  return row < 0 ? nullptr : framework::unboxed<imageManagement::libraryTheme>(popupMenu1_->rowTag(row));
}

int32_t addToLibrary::fileCount() { return fileList_->listCount(); }

imageManagement::imageRefPtr addToLibrary::file(int32_t row) {
  return fileList_->rowTag(row).objectAs<imageManagement::imageRef>();
}

bool addToLibrary::recompressFile(int32_t row) { return fileList_->cellCheck(row, kRecompressColumn); }

bool addToLibrary::fileIsMask(int32_t row) { return fileList_->cellCheck(row, kMaskColumn); }

// Turns the slider's 0 to 100 into 0 to 1, with the clamp first: 25 gives 0.25 and 120 would give
// 1.
float addToLibrary::compressionQuality() { return float(std::clamp(double(quality_->Value()), 0.0, 100.0) / 100.0); }

void addToLibrary::useButton_Action() {
  // Runs before close(), while the rows and checkboxes are still there to be read. didAdd is set
  // afterwards, so an exception from the import does not report success.
  imageManagement::addGraphicsToLibrary(*this);
  didAdd = true;
  close();
}

void addToLibrary::cancelButton_Action() { close(); }

bool addToLibrary::fileList_CellBackgroundPaint(const framework::ui::GraphicsPtr& g, int32_t row) {
  tarnwell::paintRowBackground(fileList_, g, row);
  return false;
}

// Saves the choices on the way out. Both buttons go through close(), so a cancelled dialog is
// remembered too. Returning false lets the closing go ahead.
bool addToLibrary::CancelClose() {
  auto choices = std::make_shared<CFDictionary>();
  // With no themes this stores -1, which restoreChoices() turns back into the first row.
  CoreFoundation::Value(choices, kThemeKey) = framework::Variant(int32_t(popupMenu1_->listIndex()));
  // Stored on the slider's own scale, not as the fraction from compressionQuality(), because
  // restoreChoices() puts it straight back on the slider.
  CoreFoundation::Value(choices, kQualityKey) = framework::Variant(float(quality_->Value()));
  CFPreferences::SetValue(preferenceKey(), choices);
  CFPreferences::Synchronize();
  return false;
}

void addToLibrary::Close() {
  // Cleared now and not left to the destructor, so that instance() and existing() do not hand out
  // a dialog that is about to be deleted.
  if (theDialog == this) theDialog = nullptr;
  // Deferred because performAdd() is still on the stack and has yet to read didAdd.
  deleteLater();
}

}  // namespace addToLibrary
