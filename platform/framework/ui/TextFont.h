#pragma once
// The font that a framework control or graphics object draws its text in,
// from the framework's text font name and size. "System" (any case) and an
// empty name are the application's default font; "SmallSystem" is the
// default font at 11/13 of its size, as the small system font stands to
// the system font; any other name is a family. Size 0 keeps that size;
// other sizes are in the framework's points, one device-independent pixel
// each, so that text fits the control heights laid out for it whatever
// the screen's dots per inch.
#include <QFont>
#include <string>

namespace framework::ui {

QFont fontFor(const std::string& name, double size);

}  // namespace framework::ui
