/*
 * Registers the built-in classes in one fixed sequence, with the Foundation group as a step of its
 * own. Later steps may look up classes that earlier ones created, so a new call belongs after
 * those it depends on.
 */
#include "platform/native/ClassList.h"

#include "platform/native/AddressOpener.h"
#include "platform/native/FoundationClasses.h"
#include "platform/native/KeyValueObserving.h"
#include "platform/native/NSColor.h"
#include "platform/native/NSControls.h"
#include "platform/native/NSFontClasses.h"
#include "platform/native/NSGraphicsContext.h"
#include "platform/native/NSPopUpMenus.h"
#include "platform/native/NSScrollView.h"
#include "platform/native/NSSet.h"
#include "platform/native/NSSlider.h"
#include "platform/native/NSStepper.h"
#include "platform/native/NSTaskClasses.h"
#include "platform/native/NSToolbar.h"
#include "platform/native/NSWindow.h"

namespace native {

void registerFoundationClasses() {
  registerStringClasses();
  registerNumberClasses();
  registerArrayClasses();
  registerDictionaryClasses();
  registerValueClasses();
  registerSetClass();
}

// The order matters: a class registers after its superclass.
void registerBuiltInClasses() {
  // The root comes first, since other classes need it as their ancestor.
  registerRootClass();
  registerKeyValueObserving();
  registerFoundationClasses();
  registerExceptionClass();
  registerApplicationClass();
  // This adds a method to NSApplication, looked up by name, so it follows the application class.
  registerHelpMessage();
  registerTaskClasses();
  registerColorClass();
  registerGraphicsContextClass();
  registerFontClasses();
  registerImageClass();
  registerViewClasses();
  registerWindowClasses();
  registerToolbarClasses();
  // In AppKit, controls are views, and steppers and sliders are controls, which gives the order
  // from the view classes to the slider.
  registerControlClasses();
  registerStepperClass();
  registerSliderClass();
  registerPopUpMenuClasses();
  registerScrollViewClasses();
  // The classes of other native modules follow here.
}

}  // namespace native
