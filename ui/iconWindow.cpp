/*
 * The opener is stored as an untyped weak control reference, hence the cast when reading it.
 */
#include "ui/iconWindow.h"

#include "ui/iconButton.h"

iconWindow::iconWindow(QWidget* parent) : NSPopover(parent) {}

iconButton* iconWindow::myButton() const { return static_cast<iconButton*>(mmyButton.value()); }

void iconWindow::setMyButton(iconButton* button) { mmyButton = framework::ui::WeakControlRef(button); }
