#pragma once
// The program's one menu bar: File, Edit, View, Window and Help, built
// item by item from tables (name, text, shortcut, auto-enable, visible).
// "&" marks an access key and "&&" shows one ampersand. Every item but the
// menu titles, Quit and the separators sends its command through the bar's
// dispatch (focused control, front window, application); Quit asks the
// application to quit. The start-up adjusts a few items and appends the
// items of other parts of the program.
#include <cstdint>

#include "platform/framework/ui/MenuBar.h"

struct menuItemRow {
  const char* name;
  const char* text;
  const char* shortcut;  // "" for none
  bool autoEnable;
  bool visible;
};

class MenuBar1 : public framework::ui::MenuBar {
 public:
  MenuBar1();

  // Finds an item by name (letter case ignored); raises NilObjectException
  // when the bar has none of that name.
  framework::ui::MenuItem* named(const char* name) const;

 private:
  void Untitled0();
  void Untitled1();
  void Untitled2();
  void Untitled3();
  void Untitled4();
  framework::ui::MenuItem* addMenu(const menuItemRow& title);
  void addItems(framework::ui::MenuItem* parent, const menuItemRow* rows, int32_t count);
};
