#pragma once
// The error reporter: the window through which the application reports its
// own failures and through which the user writes to support.
//
// Error report: an exception that no handler caught reaches the unhandled-
// exception hook (install()), which makes a new reporter window and calls
// its reportError. The window fills its read-only text with the
// application's, the system's and the exception's details, appends the
// same text to the error log (<data folder>/<applicationName> error
// report.log; the system log when there is no bundle identifier), then
// shows itself and plays the alert sound. Send Report opens the report as
// a new message in the mail client, Cancel, Escape, the close button and
// File > Close (Ctrl+W) close it, and Quit ends the program with status 0
// after the pre-exit hook. An exception that an open report window already
// shows (same class, message and innermost frame) raises that window and
// counts the repeat in its headline instead of opening another and logging
// it again.
//
// Feedback: the Help menu item "✉️ E-mail support..." makes a reporter
// window that is never shown: it composes the same details without an
// error, opens them as a new message to support and closes.
//
// Every window gathers the details once, when it is made; several report
// windows can be open at once. Main thread only: the shared state takes no
// locks.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/framework/ApplicationVersion.h"
#include "platform/framework/Date.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Localized.h"
#include "platform/framework/ui/Graphics.h"
#include "platform/framework/ui/Window.h"

namespace framework::ui {
class Canvas;
class Label;
class MenuItem;
class PushButton;
class TextArea;
}  // namespace framework::ui

namespace native {
class Object;
}

class errorReporter2014r2 : public framework::ui::Window {
 public:
  // The application's callback for extra support lines.
  using collectInfoDelegate = std::function<std::string()>;

  static FRAMEWORK_K(
      defaultErrorMessage, "errorReporter2014r2.defaultErrorMessage",
      "<appName> encountered an error") static FRAMEWORK_K(defaultErrorExplaination,
                                                           "errorReporter2014r2.defaultErrorExplaination",
                                                           "Please help us by reporting this error. Error reports are "
                                                           "useful to us as they help us to track down "
                                                           "and fix issues within this "
                                                           "application.") static FRAMEWORK_K(kNotCodeSigned,
                                                                                              "errorReporter2014r2."
                                                                                              "kNotCodeSigned",
                                                                                              "Not Code Signed")

      // Made hidden; gathers the application and system details at once.
      errorReporter2014r2();
  ~errorReporter2014r2() override;

  // ------------------------------------------------------------ shared
  // Start-up breadcrumb: the stage running now, "" once start-up is done;
  // a non-empty one becomes a line of every report.
  static std::string temporaryInfo;
  // The application's extra support lines; empty until the application
  // sets it.
  static collectInfoDelegate gatherInforFunction;

  // Marks now as the moment the application started.
  static void init();
  // Appends a separator and the item "✉️ E-mail support..." (which sends
  // feedback) to the menu.
  static void addToMenu(framework::ui::MenuItem* menu);
  // A new runtime exception with that number and message, not raised.
  static framework::RuntimeException generateError(int32_t errorNumber, const std::string& message);

  // Makes the unhandled-exception hook open report windows (a repeat of
  // an open one's exception raises that one) and count every exception as
  // handled.
  static void install();
  // Runs before Quit ends the program (the application's autosave of a
  // modified card); whatever it raises is ignored.
  static void setPreExitHook(std::function<void()> hook);
  // How Quit ends the program: exit(0) unless a test replaces it.
  static void setExitFunction(std::function<void(int)> exitFunction);
  // Where the current date and time come from (tests pose one); nil puts
  // the system clock back.
  static void setClock(std::function<framework::DatePtr()> clock);
  // The report windows open now, oldest first.
  static const std::vector<errorReporter2014r2*>& openReports();
  // The open report window that shows this exception; nil when none does.
  static errorReporter2014r2* openReportShowing(const framework::RuntimeException& e);

  // ------------------------------------------------------------ texts
  // A duration: the colon form ("01:02:03", "01:00:00:00" from a day on)
  // or, spelled out, "1 day, 1 hour and 0 seconds".
  static std::string secondsToTime(double seconds, bool spelledOut);
  // The short description of the program's signing certificate; this
  // system signs no programs, so always kNotCodeSigned.
  static std::string codeSignature();

  // The details the application block is made of.
  struct applicationFacts {
    framework::ApplicationVersion version;
    std::string uptime;
    uint64_t allocatedBytes = 0;
    int64_t liveObjects = 0;
    std::string architecture;
    std::string signature;
  };
  // "Version: ..., <uptime>, <n> MB (<m> obj), <architecture>, <signature>".
  static std::string applicationBlock(const applicationFacts& facts);
  // "7.0.3 (7)" with a short version text; else "7.0.3.3.12".
  static std::string versionText(const framework::ApplicationVersion& version);
  // "81 MB (12,345 obj)".
  static std::string memoryInUseText(uint64_t allocatedBytes, int64_t liveObjects);
  // "512 MB", "1,024 MB", "3GB".
  static std::string physicalMemoryText(uint64_t bytes);
  // The three lines "Linux ...", "Memory ...", "Location <zone>, <locale>".
  static std::string systemBlock(const std::string& systemDescription, uint64_t physicalMemory,
                                 const std::string& timeZoneName, const std::string& localeName);
  // The running time since `started` in the colon form; "" without a
  // start; "Unable to calculate" when asking the clock fails.
  static std::string uptimeText(const framework::DatePtr& started, const std::function<framework::DatePtr()>& now);
  // The report of an exception: application block, breadcrumb, error
  // line, stack, an empty line, the extra lines and the system block.
  static std::string reportText(const std::string& applicationInformation, const std::string& breadcrumb,
                                int32_t errorNumber, const std::string& message, const std::vector<std::string>& stack,
                                const std::string& extra, const std::string& systemInformation);
  // The same without the error line and the stack.
  static std::string feedbackText(const std::string& applicationInformation, const std::string& breadcrumb,
                                  const std::string& extra, const std::string& systemInformation);
  // One error-log entry written at `written` (its wall clock and offset).
  static std::string logEntry(const framework::Date& written, const std::string& title, const std::string& report);
  // "mailto:<address>?Subject=<title>&body=<EOL + body>", both encoded.
  static std::string mailURL(const std::string& address, const std::string& title, const std::string& body);
  // The title's tag: the codes of the tick count's first four characters.
  static std::string titleTag(int32_t ticks);

  // ------------------------------------------------------------ flows
  virtual void reportError(const framework::RuntimeException& e);
  virtual void sendFeedback();
  // Whether the window reports this exception: same class, message and
  // innermost frame.
  bool showsException(const framework::RuntimeException& e) const;
  // The window's exception came again: counts it in the headline
  // (" (2 times)") and raises the window; nothing is logged.
  void reportRepeat();
  int32_t timesReported() const { return timesReported_; }

  // The gathered details.
  const std::string& applicationInformation() const { return applicationInformation_; }
  const std::string& systemInformation() const { return systemInformation_; }
  const std::string& applicationName() const { return applicationName_; }
  const std::string& bundleIdentifier() const { return bundleIdentifier_; }
  native::Object* appIconRef() const { return appIconRef_; }
  // The application icon drawn under the stop icon; nil draws none.
  void setAppIconRef(native::Object* icon) { appIconRef_ = icon; }

  // The controls.
  framework::ui::Canvas* CautionIcon() const { return cautionIcon_; }
  framework::ui::Label* message() const { return message_; }
  framework::ui::Label* explaination() const { return explaination_; }
  framework::ui::TextArea* information() const { return information_; }
  framework::ui::PushButton* sendButton() const { return sendButton_; }
  framework::ui::PushButton* quitButton() const { return quitButton_; }
  framework::ui::PushButton* cancelButton() const { return cancelButton_; }

  // The handlers.
  void CautionIcon_Paint(const framework::ui::GraphicsPtr& g);
  void sendButton_Action();
  void quitButton_Action();
  void cancelButton_Action();
  bool _FileClose_Action();

 protected:
  // Gathers the application and system details into the fields.
  void Event_Open();
  void AddMenuHandlers();
  // Raised only while gatherInforFunction is empty; no handler: "".
  virtual std::string gatherOtherInformation() { return {}; }
  // The window's first show and its resizing: the buttons keep their
  // distance from the right and bottom edges.
  void Open() override;
  void Resized() override;

 protected:
  // Filled by Event_Open; kept for the window's life.
  std::string applicationInformation_;
  std::string systemInformation_;
  std::string bundleIdentifier_;
  std::string applicationName_;
  native::Object* appIconRef_ = nullptr;  // not owned: named images live on

 private:
  // The class's vocabulary that no window shows.
  static FRAMEWORK_K(cancel, "errorReporter2014r2.cancel", "Cancel") static FRAMEWORK_K(
      sendReport, "errorReporter2014r2.sendReport",
      "Send Report") static FRAMEWORK_K(sending, "errorReporter2014r2.sending",
                                        "Sending...") static FRAMEWORK_K(stepsDescription,
                                                                         "errorReporter2014r2.stepsDescription",
                                                                         "Please provide the steps to reproduce this "
                                                                         "error") static FRAMEWORK_K(contactInfromationTitle,
                                                                                                     "errorReporter2014"
                                                                                                     "r2."
                                                                                                     "contactInfromatio"
                                                                                                     "nTitle",
                                                                                                     "Please provide "
                                                                                                     "your name && "
                                                                                                     "e-mail address "
                                                                                                     "so we can "
                                                                                                     "contact "
                                                                                                     "yo"
                                                                                                     "u") static FRAMEWORK_K(captionIncludeSystemInformation,
                                                                                                                             "errorReporter2014r2.captionIncludeSystemInformation",
                                                                                                                             "Add System Info") static FRAMEWORK_K(kShowErrorReport,
                                                                                                                                                                   "errorReporter2014r2.kShowErrorReport",
                                                                                                                                                                   "Show Error Log on Disk") static FRAMEWORK_K(kSendViaMail,
                                                                                                                                                                                                                "errorReporter2014r2.kSendViaMail",
                                                                                                                                                                                                                "Send via Mail...") static FRAMEWORK_K(kAttachErrorLogToThisMesage,
                                                                                                                                                                                                                                                       "errorReporter2014r2.kAttachErrorLogToThisMesage",
                                                                                                                                                                                                                                                       "Attach Error Log to message")

      static bool menuHandler(framework::ui::MenuItem& item);
  // The moment init marked; nil before it ran.
  static framework::DatePtr appStarted();
  // Now, from the posed clock or the system's.
  static framework::DatePtr currentDate();
  void CreateControls();
  void setTitle(const std::string& text);
  void placeOnFrontScreen();
  void layoutButtons();
  std::string extraSupportText();
  // The error log's location; makes its folder when missing.
  framework::FolderItemPtr reportFile() const;
  void writeReport(const std::string& report);
  void sendViaMail();

  std::string headline_;
  std::string shownClass_;
  std::string shownMessage_;
  std::string shownTopFrame_;
  bool reporting_ = false;
  int32_t timesReported_ = 0;

  framework::ui::Canvas* cautionIcon_ = nullptr;
  framework::ui::Label* message_ = nullptr;
  framework::ui::Label* explaination_ = nullptr;
  framework::ui::TextArea* information_ = nullptr;
  framework::ui::PushButton* sendButton_ = nullptr;
  framework::ui::PushButton* quitButton_ = nullptr;
  framework::ui::PushButton* cancelButton_ = nullptr;
};
