#pragma once
// The program's handle on one AppKit print operation: it prints a view
// through the print panel or writes it as PDF, and tells the program when a
// run on a window has ended through `completed`.
//
// Each property goes to AppKit at every access; a native exception reaches
// the caller as framework::ObjCException. A run on a window gives the
// wrapper a delegate of the run-time class "NSTQPrintingBridgeDelegate"
// (made once per process), whose completion message is routed, through a
// shared map from the delegate's address to a weak reference to the
// wrapper, to that wrapper's `completed`. The caller keeps the wrapper
// alive until the completion has arrived; a completion for a wrapper that
// has ended, or without a handler, calls nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "bridge/cocoa/CocoaObject.h"
#include "bridge/cocoa/Mervane2015Geometry.h"
#include "bridge/cocoa/NSPrintInfo.h"
#include "bridge/cocoa/NSPrintPanel.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/ui/Geometry.h"

namespace framework::ui {
class Window;
}

class NSPrintOperation;
using NSPrintOperationPtr = std::shared_ptr<NSPrintOperation>;

class NSPrintOperation : public CocoaObject {
 public:
  // AppKit's rendering qualities.
  enum NSPrintRenderingQuality : int32_t { NSPrintRenderingQualityBest = 0, NSPrintRenderingQualityResponsive = 1 };
  // The end of a run on a window: the operation and whether it succeeded.
  using printingFinishedDelegate = std::function<void(const NSPrintOperationPtr& operation, bool success)>;
  // The 32-bit Cocoa range.
  struct NSRange {
    int32_t location = 0;
    int32_t length = 0;
  };

  NSPrintOperation(native::Object* id, bool retain);
  // Forgets the dispatcher entry, releases the delegate, then the operation.
  ~NSPrintOperation() override;

  // The operation in progress in a new wrapper; nil when none is.
  static NSPrintOperationPtr currentOperation();
  static NSPrintOperationPtr printOperationWithView(native::Object* view);
  // A nil print info raises NilObjectException; no operation is made.
  static NSPrintOperationPtr printOperationWithViewprintInfo(native::Object* view, const NSPrintInfoPtr& printInfo);
  // The rectangle of the view goes as four 32-bit floats; the file as its
  // native path. A nil rectangle, file or print info raises
  // NilObjectException.
  static NSPrintOperationPtr PDFOperationWithView(native::Object* view, const framework::ui::RectPtr& insideRect,
                                                  const framework::FolderItemPtr& file,
                                                  const NSPrintInfoPtr& printInfo);

  // Runs to the end; AppKit's answer.
  bool runOperation();
  // Runs as a sheet on the window and returns at once; the end comes
  // through `completed`. A nil window raises NilObjectException (after the
  // delegate is made).
  void runOperationModalForWindow(framework::ui::Window* window);

  // Always a wrapper, holding nil when AppKit answers none.
  NSPrintInfoPtr printInfo() const;
  // Nil raises NilObjectException.
  void printInfo(const NSPrintInfoPtr& info);
  bool showsPrintPanel() const;
  void showsPrintPanel(bool shows);
  bool showsProgressPanel() const;
  void showsProgressPanel(bool shows);
  std::string jobTitle() const;
  void jobTitle(const std::string& title);
  int32_t currentPage() const;
  NSRange pageRange() const;
  // The run's native graphics context, neither wrapped nor retained.
  native::Object* context() const;
  NSPrintRenderingQuality preferredRenderingQuality() const;
  // The operation's print panel in a new wrapper at each read, holding nil
  // when AppKit answers none.
  NSPrintPanelPtr printPanel() const;
  // Nil raises NilObjectException.
  void printPanel(const NSPrintPanelPtr& panel);

  printingFinishedDelegate completed;

  // Called while the print panel of a run on a window is open: as it opens
  // and whenever its destination changes between a printer and a file,
  // with whether it is a file. Empty calls nothing.
  void onDestinationChange(std::function<void(bool toFile)> changed);

  std::string className() const override { return "NSPrintOperation"; }

 protected:
  // Gives the wrapper its delegate instance and dispatcher entry.
  virtual void configureDelegate();

 private:
  native::Object* mOSDelegate = nullptr;
};
