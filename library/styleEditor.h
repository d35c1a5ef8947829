#pragma once
// The style editor: the modal window in which the author of a new style
// sets its description before it joins the style library (name, info
// text, occasion themes, rating, application version, library, edition and
// whether it is a one-page post card) and sees its preview.
//
// Each editor serves one style: made (its theme list filled), then
// createNewStyle once, which shows it and answers whether the user saved.
// Save files the style under the checked themes, adds it to the library,
// writes its "preview.jpg" and the library index; when either is not on
// disk afterwards a message names the style and the library folder, and the
// style stays in this run's library with its preview in memory. Every
// close stores a non-empty info text as the next style's default
// ("defaultStyleInfo"). Main thread only.
#include <cstdint>
#include <string>

#include "graphics/Geometry.h"
#include "library/style.h"
#include "platform/framework/ui/CheckBox.h"
#include "platform/framework/ui/HandledControls.h"
#include "platform/framework/ui/Label.h"
#include "platform/framework/ui/Listbox.h"
#include "platform/framework/ui/PopupMenu.h"
#include "platform/framework/ui/PushButton.h"
#include "platform/framework/ui/TextField.h"
#include "platform/framework/ui/Window.h"

namespace styleEditor {

class styleEditor : public framework::ui::Window {
 public:
  static constexpr const char* kDefaultInfoKey = "defaultStyleInfo";

  // Made invisible, with one theme row per entry of the style library's
  // theme list.
  styleEditor();

  framework::ui::Listbox* themes() const { return themes_; }
  framework::ui::Label* Label1() const { return label1_; }
  framework::ui::PopupMenu* sortRating() const { return sortRating_; }
  framework::ui::PopupMenu* appVersion() const { return appVersion_; }
  framework::ui::Label* Label2() const { return label2_; }
  framework::ui::Canvas* Canvas1() const { return canvas1_; }
  framework::ui::TextField* styleName() const { return styleName_; }
  framework::ui::TextField* styleInfo() const { return styleInfo_; }
  framework::ui::PopupMenu* styleDatabase() const { return styleDatabase_; }
  framework::ui::Label* Label3() const { return label3_; }
  framework::ui::PushButton* saveButton() const { return saveButton_; }
  framework::ui::PushButton* cancelButton() const { return cancelButton_; }
  framework::ui::PopupMenu* edition() const { return edition_; }
  framework::ui::CheckBox* singlePagePostCard() const { return singlePagePostCard_; }

  // Shows the style (the stored default info text when it has none), waits
  // until the window closes and answers whether Save closed it.
  bool createNewStyle(const stylesManagement::stylePtr& style);
  // Copies the style into the controls (theme rows are only ever checked
  // here) and makes it the current style.
  void displayStyle(const stylesManagement::stylePtr& style);

  // The rectangle the preview of an icon of that pixel size is drawn in,
  // in the canvas's points.
  CoreGraphics::rect previewRect(int32_t iconWidth, int32_t iconHeight) const;

  // The style being edited; nil before displayStyle.
  stylesManagement::stylePtr currentStyle;
  // True once Save has closed the window.
  bool rvalue = false;

  // Handlers.
  void themes_Open();
  void Canvas1_Paint(const framework::ui::GraphicsPtr& g);
  void saveButton_Action();
  void cancelButton_Action();

 protected:
  bool CancelClose() override;

 private:
  void CreateControls();

  framework::ui::Listbox* themes_ = nullptr;
  framework::ui::PaintedCanvas* canvas1_ = nullptr;
  framework::ui::Label* label1_ = nullptr;
  framework::ui::PopupMenu* sortRating_ = nullptr;
  framework::ui::Label* label2_ = nullptr;
  framework::ui::PopupMenu* appVersion_ = nullptr;
  framework::ui::Label* label3_ = nullptr;
  framework::ui::PopupMenu* styleDatabase_ = nullptr;
  framework::ui::TextField* styleName_ = nullptr;
  framework::ui::TextField* styleInfo_ = nullptr;
  framework::ui::PushButton* cancelButton_ = nullptr;
  framework::ui::PushButton* saveButton_ = nullptr;
  framework::ui::PopupMenu* edition_ = nullptr;
  framework::ui::CheckBox* singlePagePostCard_ = nullptr;
};

// The title as the theme list shows it: every "&&" as "&".
std::string shownThemeTitle(const std::string& title);

}  // namespace styleEditor
