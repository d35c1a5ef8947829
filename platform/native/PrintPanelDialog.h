#pragma once
// The print panel's window (NSPrintPanel.h tells what it shows). Its
// widgets carry object names, so that tests find them: "printer",
// "twoSided", "outputFile", "chooseFile", "copies", "allPages", "fromPage", "toPage", "paperSize",
// "orientation", "scaling", "preview", "previousPage", "nextPage",
// "pageNumber", "accessory" (one per pane), "cancel" and "print".
#include <QDialog>
#include <QImage>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/native/NSPrinter.h"

class QComboBox;
class QFormLayout;
class QVBoxLayout;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QFileInfo;
class QLineEdit;
class QPushButton;
class QPrinter;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace native {

class NSPrintInfo;
class NSPrintOperation;

// The preview pane: the last rendered page, fitted and centred, on grey.
class PrintPreviewPane : public QWidget {
 public:
  explicit PrintPreviewPane(QWidget* parent);
  void setPage(QImage image) {
    image_ = std::move(image);
    update();
  }
  const QImage& page() const { return image_; }
  // The size a page is rendered for, in points.
  QSize renderBox() const { return QSize(width() - 2 * kMargin, height() - 2 * kMargin); }
  // The size, in the pane's pixels, a paper of this size shows at: fitted
  // into the render box, keeping its proportions; empty for an empty paper.
  QSize fittedSize(QSizeF paper) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  static constexpr int kMargin = 12;
  QImage image_;
};

// The print panel's destination beside the printers: the job written as a
// PDF into a file the user names in the panel ("outputFile", or through
// "chooseFile"; the field offers the print info's save job's file, else
// the file last printed to, else the job's title in the home folder). It is
// always offered, listed after the printers, and
// chosen when there is no printer; a two-sided job sent there binds on the
// long edge unless the user picks otherwise, as on a printer, and the PDF
// carries that choice for whoever prints it.
inline constexpr const char* kPrintToFile = "Print to File";

class PrintPanelDialog : public QDialog {
 public:
  struct Accessory {
    std::string title;
    QWidget* view;
  };
  using Finished = std::function<void(bool accepted, QPrinter* printer)>;

  // `operation` must outlive the dialog's decision.
  PrintPanelDialog(NSPrintOperation* operation, int32_t options, const std::string& defaultButtonTitle,
                   std::vector<Accessory> accessories, QWidget* window, Finished finished);
  ~PrintPanelDialog() override;

  // Renders the preview again on the next turn of the event loop; several
  // requests before then render once.
  void schedulePreview();
  // How many times the preview was rendered.
  int previewRenders() const { return renders_; }
  // The page the preview shows; 0 when the job selects none.
  int32_t previewPage() const { return page_; }
  // Accepts unless the destination is the file and no file is named, or
  // the file named is a folder or lies in no folder (which a message says,
  // the panel staying open), or it exists and the user, asked whether to
  // replace it ("Replace" / "Cancel"), cancels; neither the print info's
  // save-job file nor a file agreed to in "chooseFile"'s dialog is asked
  // about.
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildPrinterRows(QFormLayout* form);
  void buildJobRows(QFormLayout* form, int32_t options);
  QWidget* buildPreview();
  // Lists the printers and the file, choosing the printer named, else the
  // default one, else the first; the file when there is no printer.
  void fillPrinters(std::vector<PrinterDescription> printers, const std::string& chosen);
  // Asks for the printers again; a changed list keeps the chosen printer.
  void refreshPrinters();
  void fillTwoSided();
  // Whether the destination chosen is the file.
  bool printsToFile() const;
  // Shows the file's row with the file destination, tells the operation,
  // and offers that destination's two-sided settings.
  void takeDestination();
  // Print is enabled unless the file destination has no file named.
  void updatePrintButton();
  void chooseFile();
  // Asks whether to replace the file; true for "Replace".
  bool replaceAgreed(const QFileInfo& file);
  // The file the field names, made absolute (a leading "~" and a relative
  // path start at the home folder); "" when the field is empty.
  QString outputPath() const;
  // The job's title as a file in the home folder.
  QString suggestedPath() const;
  void renderPreview();
  void renderPage();
  void turnPage(int step);
  void restoreAccessories();
  void takeChoices(bool accepted);
  std::unique_ptr<QPrinter> chosenPrinter() const;
  void takeSheetChoices(NSPrintInfo& info, const std::string& printerName) const;

  NSPrintOperation* operation_;
  int32_t options_;
  Finished finished_;
  std::vector<PrinterDescription> printers_;
  QComboBox* printer_ = nullptr;
  QComboBox* twoSided_ = nullptr;
  QFormLayout* form_ = nullptr;
  QWidget* fileRow_ = nullptr;
  QLineEdit* outputFile_ = nullptr;
  // The file written without asking: the save job's, or the one whose
  // replacement the user agreed to in "chooseFile"'s dialog.
  QString agreedFile_;
  QPushButton* print_ = nullptr;
  // The destination last told to the operation: 0 printer, 1 file, -1 none.
  int toldFile_ = -1;
  QSpinBox* copies_ = nullptr;
  QRadioButton* allPages_ = nullptr;
  QSpinBox* fromPage_ = nullptr;
  QSpinBox* toPage_ = nullptr;
  QComboBox* paperSize_ = nullptr;
  QComboBox* orientation_ = nullptr;
  QDoubleSpinBox* scaling_ = nullptr;
  PrintPreviewPane* preview_ = nullptr;
  QLabel* pageNumber_ = nullptr;
  QToolButton* previousPage_ = nullptr;
  QToolButton* nextPage_ = nullptr;
  struct Moved {
    QPointer<QWidget> view;
    QPointer<QWidget> home;
    QPoint position;
  };
  std::vector<Moved> moved_;
  bool previewPending_ = false;
  bool printersRefreshAsked_ = false;
  int renders_ = 0;
  int32_t page_ = 0;
  bool decided_ = false;
};

}  // namespace native
