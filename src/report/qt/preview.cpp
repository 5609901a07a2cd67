// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/qt/preview.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <exception>

#include "base/string_table.h"
#include "platform/dialogs.h"
#include "platform/file_filter.h"
#include "platform/regional.h"
#include "report/qt/page_view.h"
#include "report/qt/renderer.h"
#include "report/qt/report_export.h"

// The icons live in the static library's resources, which the linker would otherwise drop.
static void InitReportResources() { Q_INIT_RESOURCE(valdix); }

namespace valdix {
namespace {

constexpr double kZoom100Factor = 1.1;  // "Scale 100%" shows 110 %

QString S(StrId id) { return QString::fromStdString(Str(id)); }

// Icons are looked up by resource path, so the resources must be registered before the first call;
// the constructor does that at its start. Tab focus lets the keyboard reach the button, while a
// click leaves the focus where it was.
QToolButton* PictureButton(QWidget* parent, const char* name, const char* icon) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(QIcon(QStringLiteral(":/icons/") + QString::fromLatin1(icon)));
  button->setIconSize(QSize(20, 20));
  button->setFixedSize(25, 26);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::TabFocus);
  return button;
}

void AddGap(QHBoxLayout* layout, int width) { layout->addSpacing(width); }

}  // namespace

// Locks the page view for the length of an operation, whatever way it ends.
class TPreview::Lock {
 public:
  // Locks must not be nested: setLocked ignores a repeated state, so an inner lock would change
  // nothing on entry but unlock the window when it ends, while the outer one still runs. A copy
  // would unlock early in the same way, hence the deleted copy operations.
  explicit Lock(TPreview* window) : window_(window) { window_->setLocked(true); }
  ~Lock() { window_->setLocked(false); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  TPreview* window_;
};

TPreview::TPreview(QWidget* parent) : QMainWindow(parent), report_(ReportDocument::FromDesign()) {
  InitReportResources();
  setObjectName(QStringLiteral("Preview"));
  setWindowTitle(tr("Print preview"));

  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setMovable(false);
  ToolBar1->setFloatable(false);
  ToolBar1->setFixedHeight(33);
  // The hidden action keeps the toolbar out of the main window's context menu, where the operator
  // could otherwise switch it off.
  ToolBar1->toggleViewAction()->setVisible(false);
  addToolBar(Qt::TopToolBarArea, ToolBar1);

  // One strip with the designed sizes and gaps; a toolbar's own spacing would move them.
  auto* strip = new QWidget(ToolBar1);
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(2, 0, 2, 0);
  row->setSpacing(0);

  btnZoom100 = PictureButton(strip, "btnZoom100", "zoom100.png");
  btnZoomWidth = PictureButton(strip, "btnZoomWidth", "zoomwidth.png");
  btnZoomFit = PictureButton(strip, "btnZoomFit", "zoomfit.png");
  zoomGroup_ = new QButtonGroup(this);
  for (QToolButton* b : {btnZoom100, btnZoomWidth, btnZoomFit}) {
    b->setCheckable(true);
    zoomGroup_->addButton(b);
    row->addWidget(b);
  }
  // Checking one button releases the other two, so the click handlers need to set only their own.
  zoomGroup_->setExclusive(true);
  btnZoom100->setChecked(true);
  AddGap(row, 30);

  PrinterList = new QComboBox(strip);
  PrinterList->setObjectName(QStringLiteral("PrinterList"));
  PrinterList->setEditable(true);
  // A typed printer name is not added to the list, but it still counts: btnPrintClick reads the
  // text, not the selected entry.
  PrinterList->setInsertPolicy(QComboBox::NoInsert);
  PrinterList->setFixedSize(309, 24);
  QFont listFont = PrinterList->font();
  listFont.setPointSize(10);
  PrinterList->setFont(listFont);
  row->addWidget(PrinterList);
  AddGap(row, 5);

  btnPrint = PictureButton(strip, "btnPrint", "printer.png");
  row->addWidget(btnPrint);
  AddGap(row, 5);
  btnSaveReport = PictureButton(strip, "btnSaveReport", "save.png");
  row->addWidget(btnSaveReport);
  AddGap(row, 45);

  btnClose = PictureButton(strip, "btnClose", "close.png");
  btnClose->setText(S(StrId::Close));
  btnClose->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  btnClose->setIconSize(QSize(16, 16));
  // The designed width, or wider for a translation whose text and icon would not fit in it.
  const int closeWidth = btnClose->fontMetrics().horizontalAdvance(btnClose->text()) + 16 + 12;
  // The 16 is the icon's width set above. A text 30 pixels wide gives 58, so the button stays at
  // 64; one of 50 gives 78 and widens it.
  btnClose->setFixedSize(std::max(64, closeWidth), 26);
  row->addWidget(btnClose);
  // The stretch takes up the spare width at the right, so the controls keep their places however
  // wide the window is.
  row->addStretch(1);
  ToolBar1->addWidget(strip);

  frxPreview1 = new PageView(this);
  frxPreview1->setObjectName(QStringLiteral("frxPreview1"));
  frxPreview1->setFactor(kZoom100Factor);
  frxPreview1->setMode(PageView::Mode::Factor);
  setCentralWidget(frxPreview1);

  connect(btnZoom100, &QToolButton::clicked, this, &TPreview::btnZoom100Click);
  connect(btnZoomWidth, &QToolButton::clicked, this, &TPreview::btnZoomWidthClick);
  connect(btnZoomFit, &QToolButton::clicked, this, &TPreview::btnZoomFitClick);
  connect(btnPrint, &QToolButton::clicked, this, &TPreview::btnPrintClick);
  connect(btnSaveReport, &QToolButton::clicked, this, &TPreview::btnSaveReportClick);
  connect(btnClose, &QToolButton::clicked, this, &TPreview::btnCloseClick);
  // This signal comes only from the operator's own choice; refilling the list from code leaves
  // printPrinter_ as it was.
  connect(PrinterList, qOverload<int>(&QComboBox::activated), this, &TPreview::PrinterListSelect);
  AddCloseKeys(this);

  // Needs the buttons to exist, and must run before the first save because it also sets the save
  // dialog's title and filter.
  Hint_Filler();

  // Opens maximised; the normal size, for when the operator restores it, is centred.
  resize(1000, 760);
  // Without a screen the window keeps its default position. On an available area of 1920 by 1040
  // at the origin, the 1000 by 760 window goes to 460, 140.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = geometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  setWindowState(windowState() | Qt::WindowMaximized);
}

TPreview::~TPreview() = default;

void TPreview::Hint_Filler() {
  btnZoom100->setToolTip(S(StrId::HintZoom100));
  btnZoomWidth->setToolTip(S(StrId::HintZoomWidth));
  btnZoomFit->setToolTip(S(StrId::HintZoomPage));
  btnPrint->setToolTip(S(StrId::HintPrintReport));
  btnSaveReport->setToolTip(S(StrId::HintSaveReport));
  // The keys that close the window too (AddCloseKeys).
  btnClose->setToolTip(tr("%1 (%2)").arg(
      S(StrId::Close), QKeySequence(Qt::Key_Escape).toString(QKeySequence::NativeText)));
  saveTitle_ = S(StrId::SaveDialogTitle);
  saveFilter_ = QtFileFilter(S(StrId::SaveDialogFilter));
}

void TPreview::refillPrinterList() {
  PrinterList->clear();
  PrinterList->addItems(AvailablePrinterNames());
  PrinterList->setCurrentIndex(PrinterList->count() > 0 ? 0 : -1);
  // The text is set as well as the index, so that a name typed earlier does not survive the
  // refill.
  PrinterList->setEditText(PrinterList->count() > 0 ? PrinterList->itemText(0) : QString());
}

void TPreview::PrinterListSelect(int) { printPrinter_ = PrinterList->currentText(); }

void TPreview::setPageVisible(const QString& name, bool visible) {
  // An unknown name is ignored. Only the report document changes here; the pages on show come from
  // prepared_ and follow at the next prepareReport.
  if (ReportPage* page = report_.FindPage(name.toStdString())) page->visible = visible;
}

// This switch and the one in zoomMode are inverses; a new mode needs a case in both.
void TPreview::setZoomMode(ZoomMode mode) {
  switch (mode) {
    case ZoomMode::Factor:
      frxPreview1->setMode(PageView::Mode::Factor);
      break;
    case ZoomMode::PageWidth:
      frxPreview1->setMode(PageView::Mode::PageWidth);
      break;
    case ZoomMode::WholePage:
      frxPreview1->setMode(PageView::Mode::WholePage);
      break;
    case ZoomMode::ManyPages:
      frxPreview1->setMode(PageView::Mode::ManyPages);
      break;
  }
}

TPreview::ZoomMode TPreview::zoomMode() const {
  switch (frxPreview1->mode()) {
    case PageView::Mode::Factor:
      return ZoomMode::Factor;
    case PageView::Mode::PageWidth:
      return ZoomMode::PageWidth;
    case PageView::Mode::WholePage:
      return ZoomMode::WholePage;
    case PageView::Mode::ManyPages:
      return ZoomMode::ManyPages;
  }
  return ZoomMode::Factor;
}

double TPreview::zoomFactor() const { return frxPreview1->zoom(); }

// The pressed zoom button is the operator's last choice, btnZoom100 at start; the zoom mode
// that the print command chooses for its pages presses none of them.
void TPreview::btnZoom100Click() {
  frxPreview1->setFactor(kZoom100Factor);
  setZoomMode(ZoomMode::Factor);
  // A click has already checked the button; this is for callers that use the slot directly.
  btnZoom100->setChecked(true);
}

void TPreview::btnZoomWidthClick() {
  setZoomMode(ZoomMode::PageWidth);
  btnZoomWidth->setChecked(true);
}

void TPreview::btnZoomFitClick() {
  setZoomMode(ZoomMode::WholePage);
  btnZoomFit->setChecked(true);
}

void TPreview::prepareReport() {
  // The clock is read once, so the date and the time in the report belong to the same moment.
  const QDateTime now = QDateTime::currentDateTime();
  try {
    prepared_ = PrepareReport(report_, ShortDateText(now).toStdString(),
                              LongTimeText(now).toStdString(), ReportTextMeasurer(), trace_,
                              [](const std::string& path) { return FileTimeText(path); });
    // Removes the message that an earlier failed preparation may have left.
    frxPreview1->setEmptyText({});
  } catch (const ExportError& e) {
    // No page is shown: the preview says so, and printing or saving refuse with the same
    // reason instead of producing an empty document.
    prepared_ = PreparedReport{};
    frxPreview1->setEmptyText(QString::fromUtf8(e.what()));
  }
  // The view is given the address of the list inside prepared_, so it must be told again whenever
  // prepared_ is replaced, by a failure too.
  frxPreview1->setPages(&prepared_.pages);
}

// The trace is filled in first because prepareReport passes it on. Without prepared pages the
// entry waits for the next preparation. A later setTrace replaces the whole trace, this entry
// included, and preparing again also takes a new date and time.
void TPreview::setHistoryEntry(const std::string& hash, std::int64_t seq,
                               const HistoryAnchor& head) {
  trace_.historyHash = hash;
  trace_.historySeq = seq;
  trace_.historyHead = head;
  if (!prepared_.pages.empty()) prepareReport();
}

bool TPreview::isLocked() const { return frxPreview1->isLocked(); }

void TPreview::setLocked(bool locked) {
  // lockedChanged is emitted only for a real change, and after the view has changed, so a receiver
  // that asks isLocked gets the new state.
  if (frxPreview1->isLocked() == locked) return;
  frxPreview1->setLocked(locked);
  emit lockedChanged(locked);
}

void TPreview::btnPrintClick() {
  // Held through the question and the closing message as well, and released on each early return.
  const Lock lock(this);
  const QString printer = PrinterList->currentText();
  // Recorded before the question, so a typed name is kept even if the operator then declines.
  printPrinter_ = printer;
  const QString warning = S(StrId::Warning);
  if (printer.trimmed().isEmpty()) {
    // Nothing to ask about: say why nothing can be printed rather than print nowhere.
    const QString problem = AvailablePrinterNames().isEmpty() ? tr("No printer is installed")
                                                              : tr("No printer is selected");
    Dialogs::message(this, warning, problem, Dialogs::Icon::Warning);
    return;
  }
  if (!Dialogs::question(this, warning, S(StrId::PrintQuestion) + printer, Dialogs::Icon::Warning))
    return;
  try {
    // Exceptions are caught here because they must not pass through Qt's event loop.
    PrintReport(prepared_, printer);
  } catch (const std::exception& e) {
    Dialogs::error(this, QString::fromUtf8(e.what()));
    return;
  }
  Dialogs::message(this, warning, S(StrId::ForwardedToPrint), Dialogs::Icon::Warning);
}

void TPreview::btnSaveReportClick() {
  // The dialog opens with the format and in the folder of the last save.
  int filterIndex = saveFilterIndex_;
  const QString path = Dialogs::saveFile(this, saveTitle_, Dialogs::startFolder(saveFolder_),
                                         saveFilter_, &filterIndex);
  if (path.isEmpty()) return;
  saveFilterIndex_ = filterIndex;
  // Taken only once a path is chosen; the file dialog itself runs unlocked.
  const Lock lock(this);
  // The index counts from 1 and relies on the order of the entries in SaveDialogFilter: 1 is RTF,
  // 2 is PDF, and any other value, such as 3, gives HTML.
  const ReportFormat format = filterIndex == 1   ? ReportFormat::Rtf
                              : filterIndex == 2 ? ReportFormat::Pdf
                                                 : ReportFormat::Html;
  try {
    ExportReport(prepared_, path, format);
  } catch (const std::exception& e) {
    Dialogs::error(this, QString::fromUtf8(e.what()));
    return;
  }
  // The folder is remembered only after a successful export, whereas the format above is kept even
  // if the export fails.
  saveFolder_ = QFileInfo(path).absolutePath();
  // Where it went, without a box to close.
  statusBar()->showMessage(tr("Report saved to %1").arg(QDir::toNativeSeparators(path)));
  // Directly connected receivers run while the window is still locked.
  emit reportSaved(path, format);
}

// Hiding keeps the window, its report document and the prepared pages for the next showing.
void TPreview::btnCloseClick() { hide(); }

}  // namespace valdix
