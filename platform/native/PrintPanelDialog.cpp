/*
 * Shows the print dialog, draws its page preview and writes the user's choices back into the
 * operation's print info. The constructor fills the rows from that print info and borrows the
 * accessory views, and takeDestination then adapts the file row, the Print button and the
 * two-sided menu to the chosen destination. Preview pages and the later refresh of the printer
 * list run from zero-length timers, after the event at hand. Closing the dialog leads to
 * takeChoices, which sets decided_, returns the accessory views and calls the finished callback
 * once; work still waiting then does nothing.
 */
#include "platform/native/PrintPanelDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/UnhandledException.h"
#include "platform/native/NSPrintInfo.h"
#include "platform/native/NSPrintOperation.h"
#include "platform/native/NSPrintPanel.h"
#include "platform/native/PrintInfoPaper.h"

namespace native {

namespace {

// Rendered pixels per shown pixel along each side of the preview.
constexpr double kSamplesPerShownPixel = 2;

// The standard sizes of the paper menu, in the order shown; buildJobRows puts a current size
// outside the standard ones before them.
const QPageSize::PageSizeId kPapers[] = {QPageSize::Letter, QPageSize::Legal, QPageSize::Tabloid, QPageSize::Executive,
                                         QPageSize::A3,     QPageSize::A4,    QPageSize::A5,      QPageSize::B5};

// A file's path as the panel's field shows it: inside the home folder as
// "~/…", which the field also reads back.
QString shownPath(const QString& path) {
  const QString home = QDir::homePath();
  // The slash after the home folder keeps a sibling with a longer name out: with home "/home/me",
  // "/home/me/a.pdf" becomes "~/a.pdf" but "/home/men/a.pdf" stays whole.
  if (home.isEmpty() || home == "/" || !path.startsWith(home + "/")) return path;
  return "~" + path.mid(home.size());
}

QString twoSidedName(TwoSided setting) {
  switch (setting) {
    case TwoSided::LongEdge: return QObject::tr("Long edge binding");
    case TwoSided::ShortEdge: return QObject::tr("Short edge binding");
    case TwoSided::Off: break;
  }
  return QObject::tr("Off");
}

QPrinter::DuplexMode duplexOf(TwoSided setting) {
  switch (setting) {
    case TwoSided::LongEdge: return QPrinter::DuplexLongSide;
    case TwoSided::ShortEdge: return QPrinter::DuplexShortSide;
    case TwoSided::Off: break;
  }
  return QPrinter::DuplexNone;
}

QPageSize paperOf(const NSPrintInfo& info) {
  const NSPrintInfo* source = &info;
  const int32_t orientation = source->orientation();
  NSSize32 size = source->paperSize();
  // A landscape print info gives its sides turned, so they are swapped back before matching: 792
  // by 612 becomes 612 by 792 and is recognised as Letter. The fuzzy match allows for small
  // rounding differences; a size near no standard one becomes Custom.
  if (orientation == 1) std::swap(size.width, size.height);
  return QPageSize(QSizeF(size.width, size.height), QPageSize::Point, QString(), QPageSize::FuzzyMatch);
}

// The file the panel last printed to in this process; "" before.
QString& lastPrintedFile() {
  static QString path;
  return path;
}

void setInteger(NSPrintInfo& info, const char* key, int32_t value) {
  Object* number = corefoundation::CFNumberCreate(nullptr, corefoundation::kCFNumberSInt32Type, &value);
  corefoundation::CFDictionarySetValue(info.dictionary(), corefoundation::CFStringMakeConstant(key), number);
  // The dictionary keeps its own reference, so the one from CFNumberCreate is given back.
  number->release();
}

}  // namespace

// ------------------------------------------------------------ preview pane

PrintPreviewPane::PrintPreviewPane(QWidget* parent) : QWidget(parent) {
  setObjectName("preview");
  setFixedSize(300, 380);
}

QSize PrintPreviewPane::fittedSize(QSizeF paper) const {
  // Written as a negated test so that a side that is not a number is refused along with zero and
  // negative ones. The result is then an invalid QSize.
  if (!(paper.width() > 0 && paper.height() > 0)) return QSize();
  const QSizeF fitted = paper.scaled(QSizeF(renderBox()), Qt::KeepAspectRatio);
  // A very narrow paper could round to no pixels at all; each side keeps at least one.
  return QSize(std::max(1, int(std::lround(fitted.width()))), std::max(1, int(std::lround(fitted.height()))));
}

void PrintPreviewPane::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Mid));
  if (image_.isNull()) return;
  // The image may hold several pixels per shown pixel, so the size without the device pixel ratio
  // is fitted, while drawImage below takes the full pixel rectangle as its source.
  const QSize fitted = fittedSize(image_.deviceIndependentSize());
  const QRect target((width() - fitted.width()) / 2, (height() - fitted.height()) / 2, fitted.width(), fitted.height());
  // The shadow goes down before the page, which covers all of it but two pixels at the right and
  // bottom.
  painter.fillRect(target.translated(2, 2), QColor(0, 0, 0, 60));
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(target), image_, QRectF(image_.rect()));
}

// ------------------------------------------------------------ the dialog

PrintPanelDialog::PrintPanelDialog(NSPrintOperation* operation, int32_t options, const std::string& defaultButtonTitle,
                                   std::vector<Accessory> accessories, QWidget* window, Finished finished)
    : QDialog(window), operation_(operation), options_(options), finished_(std::move(finished)) {
  setObjectName("NSPrintPanel");
  setWindowTitle(tr("Print"));
  // With a parent window only that window is blocked; without one the whole application is.
  setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
  auto* columns = new QHBoxLayout(this);
  if (options & NSPrintPanel::NSPrintPanelShowsPreview) columns->addWidget(buildPreview(), 0, Qt::AlignTop);
  auto* column = new QVBoxLayout;
  columns->addLayout(column);
  auto* form = new QFormLayout;
  column->addLayout(form);
  buildPrinterRows(form);
  buildJobRows(form, options);
  for (Accessory& accessory : accessories) {
    auto* pane = new QGroupBox(QString::fromStdString(accessory.title), this);
    pane->setObjectName("accessory");
    auto* holder = new QWidget(pane);
    // The holder takes the view's size because the view is placed by hand and no layout would make
    // room for it.
    holder->setFixedSize(accessory.view->size());
    auto* paneLayout = new QVBoxLayout(pane);
    paneLayout->addWidget(holder);
    // Parent and position are noted before the view moves, since restoreAccessories needs both to
    // put it back.
    moved_.push_back(Moved{accessory.view, accessory.view->parentWidget(), accessory.view->pos()});
    accessory.view->setParent(holder);
    accessory.view->move(0, 0);
    // setParent hides a widget, so the view has to be shown again.
    accessory.view->show();
    column->addWidget(pane);
  }
  column->addStretch(1);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
  cancel->setObjectName("cancel");
  // An auto-default Cancel button would take over the Enter key while it has the focus.
  cancel->setAutoDefault(false);
  print_ = buttons->addButton(QString::fromStdString(defaultButtonTitle), QDialogButtonBox::AcceptRole);
  print_->setObjectName("print");
  print_->setDefault(true);
  column->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Accepting, cancelling and closing the window all end in this signal, so the choices are taken
  // in one place.
  connect(this, &QDialog::finished, this, [this](int result) { takeChoices(result == QDialog::Accepted); });
  // Runs last, when the rows and the Print button it adjusts exist. This first call also tells the
  // operation which kind of destination it starts with.
  takeDestination();
}

// The accessory views are only borrowed. Qt deletes a widget's children with it, so views still
// inside must go home first.
PrintPanelDialog::~PrintPanelDialog() { restoreAccessories(); }

void PrintPanelDialog::buildPrinterRows(QFormLayout* form) {
  form_ = form;
  NSPrintInfo* info = operation_->printInfo();
  printer_ = new QComboBox(this);
  printer_->setObjectName("printer");
  // The menu is filled before its change signal is connected at the end of this method, so
  // takeDestination does not run on half-built rows.
  fillPrinters(recentPrinters(), info ? info->printerName() : "");
  form->addRow(tr("Printer:"), printer_);

  fileRow_ = new QWidget(this);
  auto* fileLine = new QHBoxLayout(fileRow_);
  fileLine->setContentsMargins(0, 0, 0, 0);
  outputFile_ = new QLineEdit(fileRow_);
  outputFile_->setObjectName("outputFile");
  outputFile_->setMinimumWidth(240);
  // The field starts with the job's own save path, else the file last printed to in this process,
  // else a name made from the job's title.
  const std::string saved = info ? info->honouredSavePath() : "";
  if (!saved.empty()) {
    outputFile_->setText(shownPath(QString::fromStdString(saved)));
    // The job's own file is written as the job asks.
    agreedFile_ = outputPath();
  } else
    outputFile_->setText(shownPath(lastPrintedFile().isEmpty() ? suggestedPath() : lastPrintedFile()));
  auto* choose = new QToolButton(fileRow_);
  choose->setObjectName("chooseFile");
  choose->setText(tr("Choose…"));
  fileLine->addWidget(outputFile_, 1);
  fileLine->addWidget(choose);
  form->addRow(tr("File:"), fileRow_);
  connect(choose, &QToolButton::clicked, this, [this] { chooseFile(); });
  connect(outputFile_, &QLineEdit::textChanged, this, [this] { updatePrintButton(); });

  twoSided_ = new QComboBox(this);
  twoSided_->setObjectName("twoSided");
  form->addRow(tr("Two-sided:"), twoSided_);
  connect(printer_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { takeDestination(); });
}

// The file entry follows the printers, so its index equals their number: with three printers, 0 to
// 2 are printers and 3 is the file. With none, the file entry is 0.
bool PrintPanelDialog::printsToFile() const { return printer_->currentIndex() == int(printers_.size()); }

void PrintPanelDialog::takeDestination() {
  const bool file = printsToFile();
  form_->setRowVisible(fileRow_, file);
  updatePrintButton();
  // toldFile_ is negative until the first call, then 0 for a printer or 1 for a file. Going from
  // one printer to another therefore does not call destinationChanged again, while going from a
  // printer to the file does.
  if (int(file) != toldFile_) {
    const bool first = toldFile_ < 0;
    toldFile_ = int(file);
    if (operation_->destinationChanged)
      framework::UnhandledException::guard([&] { operation_->destinationChanged(file); });
    // The pages may differ for the new destination, so the preview is drawn again. The first call
    // leaves that to showEvent.
    if (!first) schedulePreview();
  }
  // Refilled on every change, even between two printers, because each printer lists its own
  // two-sided settings.
  fillTwoSided();
}

void PrintPanelDialog::updatePrintButton() {
  if (print_) print_->setEnabled(!printsToFile() || !outputPath().isEmpty());
}

// Checks a file destination before the dialog may close; each early return leaves it open with the
// user's entries in place.
void PrintPanelDialog::accept() {
  if (printsToFile()) {
    // A file destination without a file name prints nowhere.
    const QString path = outputPath();
    if (path.isEmpty()) return;
    const QFileInfo file(path);
    if (file.isDir() || !file.absoluteDir().exists()) {
      QMessageBox::warning(this, windowTitle(),
                           file.isDir() ? tr("\"%1\" is a folder. Name a file to print into.").arg(path)
                                        : tr("There is no folder \"%1\" to print into.").arg(file.absolutePath()));
      return;
    }
    // Both paths come from outputPath, so two spellings of one file compare equal. A file the job
    // named or the file dialog confirmed is not asked about again, but editing the field to
    // another existing file brings the question.
    if (file.exists() && path != agreedFile_ && !replaceAgreed(file)) return;
  }
  QDialog::accept();
}

bool PrintPanelDialog::replaceAgreed(const QFileInfo& file) {
  QMessageBox question(QMessageBox::Warning, windowTitle(),
                       tr("\"%1\" already exists. Do you want to replace it?").arg(file.fileName()),
                       QMessageBox::NoButton, this);
  question.setInformativeText(tr("A file with the same name already exists in \"%1\". Replacing it will overwrite "
                                 "its current contents.")
                                  .arg(file.absoluteDir().dirName()));
  QPushButton* replace = question.addButton(tr("Replace"), QMessageBox::AcceptRole);
  // Cancel is the default, so pressing Enter does not overwrite the file.
  question.setDefaultButton(question.addButton(tr("Cancel"), QMessageBox::RejectRole));
  question.exec();
  // Only a click on Replace counts as agreement; closing the box in another way does not.
  return question.clickedButton() == replace;
}

void PrintPanelDialog::chooseFile() {
  const QString chosen =
      QFileDialog::getSaveFileName(this, tr(kPrintToFile), outputPath(), tr("PDF documents (*.pdf)"));
  // An empty name means the file dialog was cancelled; the field and the earlier agreement stay.
  if (chosen.isEmpty()) return;
  outputFile_->setText(shownPath(chosen));
  // The dialog has asked whether to replace a file that exists.
  agreedFile_ = outputPath();
}

QString PrintPanelDialog::outputPath() const {
  QString path = outputFile_->text().trimmed();
  // An empty field stays empty. Resolved like other names it would become the home folder, and the
  // Print button would be enabled.
  if (path.isEmpty()) return path;
  // Undoes what shownPath does. With home "/home/me", "~/x/../b.pdf" and plain "b.pdf" both end as
  // "/home/me/b.pdf", since relative names count from the home folder.
  if (path == "~" || path.startsWith("~/")) path = QDir::homePath() + path.mid(1);
  return QDir::cleanPath(QDir(QDir::homePath()).absoluteFilePath(path));
}

QString PrintPanelDialog::suggestedPath() const {
  // A slash in the title would name a folder, so it becomes a dash.
  QString title = QString::fromStdString(operation_->effectiveJobTitle()).replace('/', '-').trimmed();
  // A leading dot would make a hidden file: an empty title gives "Untitled.pdf", and ".notes"
  // gives "Untitled.notes.pdf".
  if (title.isEmpty() || title.startsWith('.')) title = tr("Untitled") + title;
  return QDir::homePath() + "/" + title + ".pdf";
}

void PrintPanelDialog::fillPrinters(std::vector<PrinterDescription> printers, const std::string& chosen) {
  printers_ = std::move(printers);
  printer_->clear();
  int selected = -1;
  for (size_t i = 0; i < printers_.size(); ++i) {
    printer_->addItem(QString::fromStdString(printers_[i].name));
    // A printer with the chosen name wins over the default one wherever it stands. If the default
    // is at 1 and the chosen one at 2, selected goes from 1 to 2; if the chosen one is at 0, the
    // later default no longer counts.
    if (printers_[i].name == chosen || (selected < 0 && printers_[i].isDefault)) selected = int(i);
  }
  printer_->addItem(tr(kPrintToFile));
  // With neither found the first entry is taken, which is the file entry when there are no
  // printers.
  printer_->setCurrentIndex(std::max(selected, 0));
}

void PrintPanelDialog::refreshPrinters() {
  // Nothing is rebuilt once the dialog is decided or when the list did not change, so an open menu
  // or a picked setting is not disturbed needlessly.
  if (decided_ || !refreshRecentPrinters()) return;
  const int index = printer_->currentIndex();
  const bool file = printsToFile();
  // The selection is remembered by name, because the same printer may have another index in the
  // new list. For the file entry the name stays empty.
  const std::string chosen = index >= 0 && size_t(index) < printers_.size() ? printers_[size_t(index)].name : "";
  {
    // Clearing and refilling the menu would send change signals on the way; blocked, they give way
    // to the single takeDestination below.
    const QSignalBlocker quiet(printer_);
    fillPrinters(recentPrinters(), chosen);
    // The file entry moves with the length of the list: when a fourth printer appears, it goes
    // from 3 to 4.
    if (file) printer_->setCurrentIndex(int(printers_.size()));
  }
  takeDestination();
}

void PrintPanelDialog::fillTwoSided() {
  twoSided_->clear();
  // Each item carries its setting as data, which is what takeSheetChoices and chosenPrinter read,
  // so the position and the translated text do not matter. Off comes first and is what a refilled
  // menu starts with.
  twoSided_->addItem(twoSidedName(TwoSided::Off), int(TwoSided::Off));
  const int index = printer_->currentIndex();
  if (printsToFile()) {
    // A file offers both bindings, whatever the printers can do.
    for (TwoSided setting : {TwoSided::LongEdge, TwoSided::ShortEdge})
      twoSided_->addItem(twoSidedName(setting), int(setting));
  } else if (index >= 0 && size_t(index) < printers_.size()) {
    for (TwoSided setting : printers_[size_t(index)].twoSided) twoSided_->addItem(twoSidedName(setting), int(setting));
  }
  // With Off alone there is nothing to choose.
  twoSided_->setEnabled(twoSided_->count() > 1);
  // A job whose sheets' two sides go out together (it collates them) binds
  // on the long edge, which the card's imposition assumes, unless the user
  // picks otherwise.
  const int longEdge = twoSided_->findData(int(TwoSided::LongEdge));
  if (longEdge >= 0 && operation_->printInfo()->integer(kNSMustCollateKey, 0) == 1)
    twoSided_->setCurrentIndex(longEdge);
}

// Every control is created and filled, even one the options leave out, which is only hidden. Other
// methods can then read the controls without asking whether a row is shown; chosenPrinter does so
// with the copies.
void PrintPanelDialog::buildJobRows(QFormLayout* form, int32_t options) {
  NSPrintInfo* info = operation_->printInfo();
  copies_ = new QSpinBox(this);
  copies_->setObjectName("copies");
  copies_->setRange(1, 999);
  if (options & NSPrintPanel::NSPrintPanelShowsCopies)
    form->addRow(tr("Copies:"), copies_);
  else
    copies_->hide();

  auto* range = new QWidget(this);
  auto* rangeRow = new QHBoxLayout(range);
  rangeRow->setContentsMargins(0, 0, 0, 0);
  // The two radio buttons exclude each other because they share the parent `range`.
  allPages_ = new QRadioButton(tr("All"), range);
  allPages_->setObjectName("allPages");
  auto* some = new QRadioButton(tr("From"), range);
  fromPage_ = new QSpinBox(range);
  fromPage_->setObjectName("fromPage");
  toPage_ = new QSpinBox(range);
  toPage_->setObjectName("toPage");
  fromPage_->setRange(1, 9999);
  toPage_->setRange(1, 9999);
  const bool all = !info || info->printsAllPages();
  (all ? allPages_ : some)->setChecked(true);
  fromPage_->setValue(info ? info->integer(kNSFirstPageKey, 1) : 1);
  toPage_->setValue(info ? info->integer(kNSLastPageKey, 1) : 1);
  rangeRow->addWidget(allPages_);
  rangeRow->addWidget(some);
  rangeRow->addWidget(fromPage_);
  rangeRow->addWidget(new QLabel(tr("to"), range));
  rangeRow->addWidget(toPage_);
  if (options & NSPrintPanel::NSPrintPanelShowsPageRange)
    form->addRow(tr("Pages:"), range);
  else
    range->hide();

  paperSize_ = new QComboBox(this);
  paperSize_->setObjectName("paperSize");
  const QPageSize current = info ? paperOf(*info) : QPageSize(QPageSize::Letter);
  // A size that matches no standard one is added first, so that the job's own paper can stay
  // selected.
  if (current.id() == QPageSize::Custom) paperSize_->addItem(current.name(), QVariant::fromValue(current));
  for (QPageSize::PageSizeId id : kPapers) paperSize_->addItem(QPageSize::name(id), QVariant::fromValue(QPageSize(id)));
  // findText gives -1 for an unknown name, which becomes the first entry.
  paperSize_->setCurrentIndex(std::max(0, paperSize_->findText(current.name())));
  if (options & NSPrintPanel::NSPrintPanelShowsPaperSize)
    form->addRow(tr("Paper size:"), paperSize_);
  else
    paperSize_->hide();

  orientation_ = new QComboBox(this);
  orientation_->setObjectName("orientation");
  orientation_->addItem(tr("Portrait"));
  orientation_->addItem(tr("Landscape"));
  orientation_->setCurrentIndex(info && info->orientation() == 1 ? 1 : 0);
  if (options & NSPrintPanel::NSPrintPanelShowsOrientation)
    form->addRow(tr("Orientation:"), orientation_);
  else
    orientation_->hide();

  scaling_ = new QDoubleSpinBox(this);
  scaling_->setObjectName("scaling");
  scaling_->setRange(1, 400);
  scaling_->setDecimals(0);
  scaling_->setSuffix(" %");
  // The print info keeps a factor and the field a percentage: 0.75 shows as 75 %, and
  // takeSheetChoices divides by 100 again.
  scaling_->setValue(info ? std::round(info->scalingFactor() * 100) : 100);
  if (options & NSPrintPanel::NSPrintPanelShowsScaling)
    form->addRow(tr("Scale:"), scaling_);
  else
    scaling_->hide();
}

QWidget* PrintPanelDialog::buildPreview() {
  auto* box = new QWidget(this);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  preview_ = new PrintPreviewPane(box);
  layout->addWidget(preview_);
  auto* switcher = new QHBoxLayout;
  previousPage_ = new QToolButton(box);
  previousPage_->setObjectName("previousPage");
  previousPage_->setArrowType(Qt::LeftArrow);
  nextPage_ = new QToolButton(box);
  nextPage_->setObjectName("nextPage");
  nextPage_->setArrowType(Qt::RightArrow);
  pageNumber_ = new QLabel(box);
  pageNumber_->setObjectName("pageNumber");
  pageNumber_->setAlignment(Qt::AlignCenter);
  switcher->addWidget(previousPage_);
  switcher->addWidget(pageNumber_, 1);
  switcher->addWidget(nextPage_);
  layout->addLayout(switcher);
  connect(previousPage_, &QToolButton::clicked, this, [this] { turnPage(-1); });
  connect(nextPage_, &QToolButton::clicked, this, [this] { turnPage(1); });
  return box;
}

void PrintPanelDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Waits for the first show to draw. Once a page has been rendered, hiding and showing the dialog
  // does not draw it again.
  if (preview_ && renders_ == 0) schedulePreview();
}

void PrintPanelDialog::schedulePreview() {
  // Several requests before the timer fires become one drawing, of the state at that time.
  if (!preview_ || previewPending_ || decided_) return;
  previewPending_ = true;
  // The timer belongs to this dialog, so it does not fire once the dialog is destroyed.
  QTimer::singleShot(0, this, [this] { framework::UnhandledException::guard([this] { renderPreview(); }); });
}

void PrintPanelDialog::turnPage(int step) {
  // The page may step outside the selection here; renderPage brings it back, so a step from the
  // last page 5 to 6 ends at 5.
  page_ += step;
  schedulePreview();
}

void PrintPanelDialog::renderPreview() {
  // Cleared before drawing, so that a request made while the page draws schedules another round
  // and is not lost.
  previewPending_ = false;
  // The dialog may have been decided between the request and the timer.
  if (decided_) return;
  renderPage();
  // The printers listed were those last known: once the first preview
  // shows, they are asked for again and the list follows any change.
  if (std::exchange(printersRefreshAsked_, true)) return;
  QTimer::singleShot(0, this, [this] { framework::UnhandledException::guard([this] { refreshPrinters(); }); });
}

void PrintPanelDialog::renderPage() {
  // The selection is asked for on each drawing, since a change of destination may alter it.
  const NSPrintOperation::PageSelection pages = operation_->selectedPages();
  NSPrintInfo* info = operation_->printInfo();
  if (pages.empty() || !info) {
    page_ = 0;
    pageNumber_->setText(tr("No pages"));
    previousPage_->setEnabled(false);
    nextPage_->setEnabled(false);
    preview_->setPage(QImage());
    return;
  }
  // Page numbers are the job's own, while the label counts within the selection: page 5 of pages 3
  // to 7 shows as "3 of 5".
  page_ = std::clamp(page_, pages.first, pages.last);
  pageNumber_->setText(tr("%1 of %2").arg(page_ - pages.first + 1).arg(pages.last - pages.first + 1));
  previousPage_->setEnabled(page_ > pages.first);
  nextPage_->setEnabled(page_ < pages.last);
  const NSSize32 paper = info->paperSize();
  if (!(paper.width > 0 && paper.height > 0)) {
    preview_->setPage(QImage());
    return;
  }
  // The paper at twice the size the pane shows it (so that a hairline keeps
  // its darkness once scaled down), at most at the paper's own size, at the
  // screen's resolution.
  const QSize fitted = preview_->fittedSize(QSizeF(paper.width, paper.height));
  // If a paper 612 points wide is shown 270 pixels wide, the scale is 540 / 612, about 0.88. Shown
  // 350 wide it would be 1.14 and is held at 1.
  const double scale = std::min(1.0, kSamplesPerShownPixel * fitted.width() / double(paper.width));
  const double ratio = std::max(1.0, preview_->devicePixelRatioF());
  // The device pixel ratio enlarges only the image. At a ratio of 2 the 540 units of the example
  // above take about 1080 pixels, while the drawing still gets the scale 0.88, because the painter
  // works in units without the ratio.
  QImage image(std::max(1, int(std::ceil(paper.width * scale * ratio))),
               std::max(1, int(std::ceil(paper.height * scale * ratio))), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  // A new QImage has undefined contents, so the sheet is painted white before the page draws on
  // it.
  image.fill(Qt::white);
  // Counted before drawing, so a page that fails to draw also counts as rendered for showEvent.
  ++renders_;
  {
    // The inner block ends the painter before the image is moved into the pane; a painter must not
    // outlive its use of the image.
    QPainter painter(&image);
    try {
      operation_->drawPreviewPage(page_, &painter, scale);
    } catch (const std::exception& e) {
      // A page that throws is logged and the dialog goes on, showing whatever was drawn up to
      // then.
      framework::SystemLog::log(std::string("NSPrintPanel.renderPreview the page did not draw: ") + e.what());
    }
  }
  preview_->setPage(std::move(image));
}

void PrintPanelDialog::restoreAccessories() {
  for (Moved& moved : moved_) {
    if (!moved.view) continue;
    moved.view->hide();
    // The parent is set before the position, which is relative to that parent. The view is left
    // hidden.
    moved.view->setParent(moved.home);
    moved.view->move(moved.position);
  }
  // takeChoices and the destructor both come here; with the list emptied, the second call does
  // nothing.
  moved_.clear();
}

// Writes only the settings whose rows the options showed, so the print info keeps its own values
// for the others. The printer name and the two-sided setting are written in any case.
void PrintPanelDialog::takeSheetChoices(NSPrintInfo& info, const std::string& printerName) const {
  info.setPrinterName(printerName);
  if (options_ & NSPrintPanel::NSPrintPanelShowsPageRange) {
    const bool all = allPages_->isChecked();
    setInteger(info, kNSPrintAllPagesKey, all ? 1 : 0);
    if (!all) {
      setInteger(info, kNSFirstPageKey, fromPage_->value());
      // A range given backwards becomes a single page: from 5 to 3 is stored as first 5, last 5.
      setInteger(info, kNSLastPageKey, std::max(fromPage_->value(), toPage_->value()));
    }
  }
  const bool paper = options_ & NSPrintPanel::NSPrintPanelShowsPaperSize;
  const bool orientation = options_ & NSPrintPanel::NSPrintPanelShowsOrientation;
  if (paper || orientation) {
    // Starts from the print info's present layout, so when only one of the two rows is shown the
    // other setting goes back unchanged.
    QPageLayout layout = pageLayoutOf(info, marginsOf(info));
    if (paper) layout.setPageSize(paperSize_->currentData().value<QPageSize>());
    if (orientation)
      layout.setOrientation(orientation_->currentIndex() == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    applyPageLayout(info, layout);
  }
  if (options_ & NSPrintPanel::NSPrintPanelShowsScaling) info.setScalingFactor(float(scaling_->value() / 100));
  info.setTwoSided(TwoSided(twoSided_->currentData().toInt()));
}

std::unique_ptr<QPrinter> PrintPanelDialog::chosenPrinter() const {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  const int index = printer_->currentIndex();
  // The file entry lies just past the printers, so no printer name is set for it.
  if (index >= 0 && size_t(index) < printers_.size())
    printer->setPrinterName(QString::fromStdString(printers_[size_t(index)].name));
  if (printsToFile()) {
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(outputPath());
  }
  // Set even when the copies row is hidden; the field's range starts at 1, so the count is at
  // least one.
  printer->setCopyCount(copies_->value());
  printer->setDuplex(duplexOf(TwoSided(twoSided_->currentData().toInt())));
  return printer;
}

void PrintPanelDialog::takeChoices(bool accepted) {
  if (decided_) return;
  // Set before anything else runs, so a second finish, a waiting preview or a printer refresh
  // finds the dialog decided and stops.
  decided_ = true;
  // The views go home before the callback, which may end this dialog.
  restoreAccessories();
  std::unique_ptr<QPrinter> printer;
  if (accepted) {
    printer = chosenPrinter();
    if (printsToFile()) lastPrintedFile() = outputPath();
    // A file keeps the printer the print info names for the next print.
    if (NSPrintInfo* info = operation_->printInfo())
      takeSheetChoices(*info, printsToFile() ? info->printerName() : printer->printerName().toStdString());
  }
  // The callback is moved into a local first, so it stays alive even if it destroys the dialog,
  // and no member is used after the call. The printer is null when the user cancelled; otherwise
  // it is owned here and lasts only until the callback returns.
  Finished finished = std::move(finished_);
  if (finished) finished(accepted, printer.get());
}

}  // namespace native
