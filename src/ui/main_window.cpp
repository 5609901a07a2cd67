#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QProxyStyle>
#include <QScreen>
#include <QShortcut>
#include <QStyleFactory>
#include <QTextEdit>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/string_table.h"
#include "calc/file_list.h"
#include "platform/dialogs.h"
#include "platform/file_filter.h"
#include "platform/native_path.h"
#include "platform/qsettings_store.h"
#include "platform/regional.h"
#include "platform/window_place.h"
#include "ui/about_box.h"
#include "ui/anchor_layout.h"
#include "ui/chrom_view.h"
#include "ui/design_fonts.h"
#include "ui/history_link.h"
#include "ui/results_grid.h"
#include "ui/rtf_reader.h"
#include "ui/run_progress.h"
#include "ui/status_note.h"
#include "ui/suitability_window.h"
#include "ui_TMain.h"

namespace valdix {
namespace {

// The file list keeps each path beside the text it shows.
constexpr int kPathRole = Qt::UserRole + 1;
// The entry marked as the blank run of the system suitability.
constexpr int kBlankRole = Qt::UserRole + 2;

constexpr int kOuterWidth = 1000;
constexpr int kDesignHeight = 511;  // client height of the design
constexpr int kMinOuterWidth = 800;
constexpr int kMinOuterHeight = 540;
constexpr int kToolTipDelayMs = 400;
constexpr int kFileItemHeight = 16;
// The narrowest the file list becomes when the results need its width.
constexpr int kMinFileListWidth = 240;
// Between the lower verdict and the lower edge of its frame, underline and descenders included.
constexpr int kVerdictFrameGap = 8;
// How long notes stay: a hint, and the offer to undo a clear.
constexpr int kNoteMs = 6000;
constexpr int kUndoNoteMs = 10000;
const QColor kMediumGrey(0xA0, 0xA0, 0xA4);

QString S(StrId id) { return QString::fromStdString(Str(id)); }
QString S(StrId first, int offset) { return QString::fromStdString(Str(first, offset)); }

// The application-wide tooltip delay is a style hint in Qt.
class ToolTipDelayStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == QStyle::SH_ToolTip_WakeUpDelay) return kToolTipDelayMs;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

// Before the preview exists the run has no report to write to; its memo texts go nowhere.
class NoReport : public MemoWriter {
 public:
  void SetMemoText(std::string_view, std::string_view) override {}
};

void SetTextColour(QWidget* w, QColor colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, colour);
  p.setColor(QPalette::Text, colour);
  w->setPalette(p);
}

QColor FromRgb(std::uint32_t rgb) {
  return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>(rgb & 0xFF));
}

// A tooltip that shows text (a path, mostly) as it is and wraps it, after a folder separator
// where it has no blank, instead of running off the screen on one line. As markup, the
// escaped text cannot be taken for markup of its own.
QString PathToolTip(const QString& text) {
  QString html = text.toHtmlEscaped();
  html.replace('/', QStringLiteral("/\u200B")).replace('\\', QStringLiteral("\\\u200B"));
  return "<p style='white-space:pre-wrap'>" + html + "</p>";
}

// The rich-text boxes show the RTF the run hands over; blanks in it are kept as typed.
QString RichBoxHtml(const std::string& rtf) {
  return "<span style=\"white-space:pre\">" + QString::fromStdString(RtfToHtml(rtf)) + "</span>";
}

QString FileNameOf(const QString& path) {
  return path.mid(std::max(path.lastIndexOf('\\'), path.lastIndexOf('/')) + 1);
}

}  // namespace

TMain::TMain(std::unique_ptr<SettingsStore> store, QWidget* parent)
    : QWidget(parent),
      ui_(std::make_unique<Ui::TMain>()),
      store_(std::move(store)),
      progress_(this) {
  if (!store_) store_ = std::make_unique<QSettingsStore>();
  ui_->setupUi(this);
  setObjectName("Main");
  // Labels show file paths and other texts from data files: never let Qt guess that such a
  // text is markup.
  for (QLabel* label : findChildren<QLabel*>()) label->setTextFormat(Qt::PlainText);

  // Anchors as designed, taken from the design geometry before anything is resized.
  anchors_.add(ui_->ToolBar1, true, true, true, false);
  anchors_.add(ui_->filesList, true, true, false, true);
  anchors_.add(ui_->GroupBox2, true, true, true, false);
  anchors_.add(ui_->GroupBox1, true, true, true, true, QSize(394, 151));
  ui_->GroupBox1->setMinimumSize(394, 151);
  frameAnchors_.add(ui_->ResultsTable, true, true, true, false);
  // Labels that size themselves to their text in the design: they may use the frame's width.
  for (QWidget* w :
       {static_cast<QWidget*>(ui_->lblUsedChrs), static_cast<QWidget*>(ui_->lblTimeResult),
        static_cast<QWidget*>(ui_->lblSignalResult), static_cast<QWidget*>(ui_->lblNoiseFile),
        static_cast<QWidget*>(ui_->lblNoiseResult), static_cast<QWidget*>(ui_->lblDriftResult)}) {
    frameAnchors_.add(w, true, true, true, false);
  }
  design_ = {ui_->filesList->width(),
             ui_->GroupBox2->x(),
             ui_->GroupBox2->height(),
             ui_->GroupBox2->width() - ui_->ResultsTable->width(),
             ui_->GroupBox2->geometry().bottom() + 1 - ui_->GroupBox1->y(),
             ui_->lblSignalResult->y() - ui_->lblTimeResult->geometry().bottom() - 1,
             ui_->lblSignalResult->y(),
             ui_->lblTimeResult->height()};
  for (QLabel* verdict : {ui_->lblTimeResult, ui_->lblSignalResult}) {
    verdict->setWordWrap(true);
    verdict->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  // Why the verdicts stay empty, when they do: grey, in the verdicts' place.
  verdictHint_ = new QLabel(ui_->GroupBox2);
  verdictHint_->setObjectName("lblVerdictHint");
  verdictHint_->setTextFormat(Qt::PlainText);
  verdictHint_->setWordWrap(true);
  verdictHint_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  verdictHint_->setFont(DesignFont(kTahoma, 15));
  SetTextColour(verdictHint_, Qt::darkGray);
  verdictHint_->hide();
  note_ = new StatusNote(this);
  toolbarOrder_ = {ui_->SelectButton, ui_->CalculateButton, ui_->PrintButton,
                   ui_->ClearButton,  ui_->ExitButton,      ui_->About,
                   ui_->Splitter1,    ui_->SN_label,        ui_->SN};

  ApplyDesignLook();

  connect(ui_->SelectButton, &QToolButton::clicked, this,
          [this] { Guarded([this] { SelectButtonClick(); }); });
  connect(ui_->CalculateButton, &QToolButton::clicked, this,
          [this] { Guarded([this] { CalculateButtonClick(); }); });
  connect(ui_->PrintButton, &QToolButton::clicked, this,
          [this] { Guarded([this] { PrintButtonClick(); }); });
  connect(ui_->ClearButton, &QToolButton::clicked, this,
          [this] { Guarded([this] { ClearButtonClick(); }); });
  connect(ui_->ExitButton, &QToolButton::clicked, this,
          [this] { Guarded([this] { ExitButtonClick(); }); });
  connect(ui_->About, &QToolButton::clicked, this, [this] { Guarded([this] { AboutClick(); }); });
  connect(ui_->ResultsTable, &ResultsGrid::mouseMoved, this,
          [this](QPoint pos) { Guarded([this, pos] { ResultsTableMouseMove(pos); }); });

  // The file list: files dropped from a file manager, and the chromatogram view of an entry.
  ui_->filesList->viewport()->setAcceptDrops(true);
  ui_->filesList->viewport()->installEventFilter(this);
  connect(ui_->filesList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    Guarded([this, item] { ShowChromatogram(ui_->filesList->row(item)); });
  });
  connect(ui_->filesList, &QWidget::customContextMenuRequested, this,
          [this](QPoint pos) { Guarded([this, pos] { FilesListContextMenu(pos); }); });
  ui_->ResultsTable->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ui_->ResultsTable, &QWidget::customContextMenuRequested, this,
          [this](QPoint pos) { Guarded([this, pos] { ResultsTableContextMenu(pos); }); });
  auto* suitabilityKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_U), this);
  connect(suitabilityKey, &QShortcut::activated, this,
          [this] { Guarded([this] { ShowSuitability(); }); });

  // Keyboard ways to the toolbar commands, besides tabbing to the buttons.
  auto shortcut = [this](QKeySequence keys, QWidget* scope, QToolButton* button) {
    auto* s = new QShortcut(keys, scope);
    if (scope != this) s->setContext(Qt::WidgetShortcut);
    connect(s, &QShortcut::activated, button, &QToolButton::click);
  };
  shortcut(QKeySequence::Open, this, ui_->SelectButton);
  shortcut(QKeySequence(Qt::Key_F9), this, ui_->CalculateButton);
  shortcut(QKeySequence::Print, this, ui_->PrintButton);
  shortcut(QKeySequence(Qt::Key_Delete), ui_->filesList, ui_->ClearButton);
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this, ui_->ExitButton);
  // The serial number box keeps its own undo while it has the focus.
  auto* undo = new QShortcut(QKeySequence::Undo, this);
  connect(undo, &QShortcut::activated, this, [this] { Guarded([this] { UndoClear(); }); });
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    auto* s = new QShortcut(QKeySequence(key), ui_->filesList);
    s->setContext(Qt::WidgetShortcut);
    connect(s, &QShortcut::activated, this,
            [this] { Guarded([this] { ShowSelectedChromatogram(); }); });
  }

  // The history of the serial number: from the SN box's context menu or with Ctrl+H (the
  // toolbar keeps its designed six buttons).
  history_ = std::make_unique<HistoryLink>(*store_, this);
  ui_->SN->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ui_->SN, &QWidget::customContextMenuRequested, this,
          [this](QPoint pos) { Guarded([this, pos] { SerialNumberContextMenu(pos); }); });
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_H), this), &QShortcut::activated, this,
          [this] { Guarded([this] { history_->ShowHistory(ui_->SN->text()); }); });

  setMinimumSize(kMinOuterWidth, kMinOuterHeight);
  FormCreate();
  LoadSettings();
  // A clear can be undone until the list changes again. Connected only once nothing can throw
  // any more: a window that fails to construct empties its list after its members are gone.
  QAbstractItemModel* entries = ui_->filesList->model();
  connect(entries, &QAbstractItemModel::rowsInserted, this, [this] { ForgetUndo(); });
  connect(entries, &QAbstractItemModel::rowsRemoved, this, [this] { ForgetUndo(); });
  connect(entries, &QAbstractItemModel::modelReset, this, [this] { ForgetUndo(); });
  // showDetectorPage and showSystemPage start true with the run; versionText is ours.
  versionText_ = Str(StrId::Version);
}

TMain::~TMain() {
  // The list empties itself as the window's children go, after these members have gone.
  disconnect(ui_->filesList->model(), nullptr, this, nullptr);
}

void TMain::ApplyDesignLook() {
  setFont(DesignFont(kMsSansSerif, 11));

  QPalette bar = ui_->ToolBar1->palette();
  bar.setColor(QPalette::Window, kMediumGrey);
  ui_->ToolBar1->setPalette(bar);
  const struct {
    QToolButton* button;
    const char* icon;
  } buttons[] = {
      {ui_->SelectButton, ":/icons/select.png"}, {ui_->CalculateButton, ":/icons/calculate.png"},
      {ui_->PrintButton, ":/icons/print.png"},   {ui_->ClearButton, ":/icons/clear.png"},
      {ui_->ExitButton, ":/icons/exit.png"},     {ui_->About, ":/icons/about.png"}};
  for (const auto& b : buttons) b.button->setIcon(QIcon(QString::fromLatin1(b.icon)));
  ui_->SN_label->setFont(DesignFont(kTahoma, 16));
  ui_->SN->setFont(DesignFont(kTahoma, 16));
  ui_->SN->setTextMargins(0, 0, 0, 0);
  // Room for a serial number of 32 characters; the toolbar's spacer gives way.
  ui_->SN->resize(QFontMetrics(ui_->SN->font()).horizontalAdvance(QString(32, u'0')) + 6,
                  ui_->SN->height());

  ui_->filesList->setFont(DesignFont(kTahoma, 13));
  ui_->filesList->setWrapping(true);

  for (QWidget* group :
       {static_cast<QWidget*>(ui_->GroupBox2), static_cast<QWidget*>(ui_->GroupBox1)}) {
    group->setFont(DesignFont(kMsSansSerif, 16, true));
    // The caption and the labels without a font of their own are navy; the grid's cells are not.
    QPalette p = group->palette();
    p.setColor(QPalette::WindowText, kNavy);
    group->setPalette(p);
  }
  ui_->ResultsTable->setFont(DesignFont(kTahoma, 15));
  for (QLabel* l : {ui_->Label1, ui_->lblUsedChrs, ui_->Label2, ui_->Label3}) {
    l->setFont(DesignFont(kTahoma, 16));
    SetTextColour(l, Qt::black);
  }
  for (QLabel* l : {ui_->lblTimeResult, ui_->lblSignalResult}) {
    l->setFont(DesignFont(kTahoma, 19, false, true));
    SetTextColour(l, FromRgb(kColourGreen));
  }
  for (QLabel* l : {ui_->lblNoiseResult, ui_->lblDriftResult}) {
    l->setFont(DesignFont(kTahoma, 16, false, true));
    SetTextColour(l, FromRgb(kColourGreen));
  }
  ui_->lblNoiseFile->setFont(DesignFont(kTahoma, 15));
  SetTextColour(ui_->lblNoiseFile, kNavy);
  // Label4 and Label5 keep the group's font, as designed.

  for (QTextEdit* box : {ui_->R_Noise, ui_->R_Drift}) {
    box->setFont(DesignFont(kMsSansSerif, 16, true));
    // The box lies on its frame's background, whatever shade the style gives that.
    QPalette p = box->palette();
    p.setColor(QPalette::Base, Qt::transparent);
    p.setColor(QPalette::Text, Qt::black);
    box->setPalette(p);
    box->viewport()->setAutoFillBackground(false);
    box->document()->setDocumentMargin(1);
  }
}

void TMain::FormCreate() {
  QApplication::setApplicationName(S(StrId::ProductName));
  resize(kOuterWidth, height());
  ui_->Splitter1->resize(ui_->Splitter1->width(), 26);

  ResultsGrid* grid = ui_->ResultsTable;
  for (int c = 0; c <= 4; ++c) grid->setCellText(0, c, S(StrId::GridPeakNumber, c));
  grid->setCellText(1, 0, "1");
  grid->setCellText(2, 0, "2");
  grid->setCellText(3, 0, "3");
  grid->setCellText(4, 0, S(StrId::GridAverage));

  ui_->SelectButton->setToolTip(S(StrId::HintSelect));
  ui_->CalculateButton->setToolTip(S(StrId::HintCalculate));
  ui_->PrintButton->setToolTip(S(StrId::HintPrint));
  ui_->ClearButton->setToolTip(S(StrId::HintClear));
  ui_->ExitButton->setToolTip(S(StrId::HintQuit));
  ui_->About->setToolTip(" " + S(StrId::ProductDate));

  fileFilter_ = DialogFilter(S(StrId::OpenDialogFilter));
  fileDialogTitle_ = S(StrId::OpenDialogTitle);

  // Tooltips are always on in Qt; what the design sets is their delay.
  if (!dynamic_cast<ToolTipDelayStyle*>(QApplication::style())) {
    QApplication::setStyle(
        new ToolTipDelayStyle(QStyleFactory::create(QApplication::style()->name())));
  }
}

void TMain::LoadSettings() {
  std::string serial;
  valdix::LoadSettings(*store_, settings_, serial, DecimalSeparator());
  ui_->SN->setText(QString::fromStdString(serial));
}

Calculation& TMain::calculation() {
  if (!calculation_) {
    static NoReport noReport;
    calculation_ = std::make_unique<Calculation>(*this, report_ ? *report_ : noReport, settings_);
    calculation_->versionText = versionText_;
    // The history and a saved report's trace keep the digest of every file the run uses; it
    // is computed while the run reads them.
    calculation_->digestInputs = true;
  }
  return *calculation_;
}

void TMain::AttachAboutBox(TAboutBox* aboutBox) { aboutBox_ = aboutBox; }

void TMain::Guarded(const std::function<void()>& command) {
  // A run lets the window repaint between files. Nothing the window offers may start inside
  // it: no second run, no change of the list it reads, no quitting.
  if (progress_.running()) return;
  bool failed = false;
  QString message;
  try {
    command();
  } catch (const std::exception& e) {
    failed = true;
    message = QString::fromUtf8(e.what());
  } catch (...) {
    failed = true;
  }
  // However the command ended, no progress dialog outlives it.
  EndProgress();
  if (failed) Dialogs::error(this, message);
}

// ---- Resizing, showing, closing ----

void TMain::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  UpdateFrame();
  FormResize();
}

void TMain::FormResize() {
  // The window manager normally keeps the minimum; this catches those that do not. It comes
  // first so that the controls below follow the size the window ends up with.
  const QSize minimum = QSize(kMinOuterWidth, kMinOuterHeight) - frameExtra_;
  if (height() < minimum.height()) resize(width(), minimum.height());
  if (width() < minimum.width()) resize(minimum.width(), height());

  anchors_.apply();
  LayOutResults();

  LayOutToolBar(toolbarOrder_, ui_->ToolBar1->width());
  note_->place(ui_->filesList->geometry());

  // The file list's single column is as wide as the box; entries that do not fit its height
  // continue in the next column.
  ui_->filesList->setGridSize(
      QSize(std::max(1, ui_->filesList->viewport()->width()), kFileItemHeight));
}

void TMain::LayOutResults() {
  QWidget* list = ui_->filesList;
  QWidget* upper = ui_->GroupBox2;
  QWidget* lower = ui_->GroupBox1;
  ResultsGrid* grid = ui_->ResultsTable;

  // Below the design width the file list gives way, as far as it can, so that the grid shows
  // its texts in full and the detector frame keeps its minimum inside the window.
  const int anchored = upper->width();
  const int wanted = std::max(grid->neededWidth() + design_.gridMargin, lower->minimumWidth());
  const int shift = std::clamp(wanted - anchored, 0, design_.listWidth - kMinFileListWidth);
  list->resize(design_.listWidth - shift, list->height());
  upper->setGeometry(design_.frameLeft - shift, upper->y(), anchored + shift, upper->height());
  lower->setGeometry(design_.frameLeft - shift, lower->y(),
                     std::max(lower->minimumWidth(), anchored + shift), lower->height());
  frameAnchors_.apply();
  grid->fitColumns();

  // The verdicts wrap where the frame is too narrow for one line; the frame grows to hold them
  // clear of its lower edge, and the detector frame below moves down by as much.
  QLabel* time = ui_->lblTimeResult;
  QLabel* signal = ui_->lblSignalResult;
  time->resize(time->width(), std::max(design_.verdictHeight, time->heightForWidth(time->width())));
  signal->setGeometry(
      signal->x(), std::max(design_.signalTop, time->geometry().bottom() + 1 + design_.verdictGap),
      signal->width(), std::max(design_.verdictHeight, signal->heightForWidth(signal->width())));
  // The hint why no verdict is shown takes the verdicts' place.
  verdictHint_->setGeometry(
      time->x(), time->y(), time->width(),
      verdictHint_->isHidden() ? 0 : verdictHint_->heightForWidth(time->width()));
  const int lowest = std::max(signal->geometry().bottom(), verdictHint_->geometry().bottom());
  upper->resize(upper->width(), std::max(design_.upperHeight, lowest + 1 + kVerdictFrameGap));
  const int lowerTop = upper->geometry().bottom() + 1 - design_.frameOverlap;
  const int lowerBottom = lower->geometry().bottom() + 1;
  lower->setGeometry(lower->x(), lowerTop, lower->width(),
                     std::max(lower->minimumHeight(), lowerBottom - lowerTop));
}

void TMain::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!placed_) {
    placed_ = true;
    frameExtra_ = frameGeometry().size() - size();
    setMinimumSize(QSize(kMinOuterWidth, kMinOuterHeight) - frameExtra_);
    resize(InitialSize());
    // Centred on its screen, and on a screen smaller than the design inside it.
    PlaceWindow(this, this, true);
    initialSize_ = size();
  }
  UpdateFrame();
}

void TMain::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  UpdateFrame();
}

QSize TMain::InitialSize() const {
  return QSize(kOuterWidth - frameExtra_.width(),
               std::max(kDesignHeight, kMinOuterHeight - frameExtra_.height()));
}

void TMain::UpdateFrame() {
  // Window managers add their frame some time after the window is shown; the outer sizes of
  // the design follow it.
  if (!placed_) return;
  const QSize extra = frameGeometry().size() - size();
  if (extra == frameExtra_) return;
  frameExtra_ = extra;
  setMinimumSize(QSize(kMinOuterWidth, kMinOuterHeight) - frameExtra_);
  if (size() == initialSize_) {  // nobody has resized it since it was placed
    resize(InitialSize());
    PlaceWindow(this, this, true);
    initialSize_ = size();
  }
}

void TMain::closeEvent(QCloseEvent* event) {
  event->ignore();
  Guarded([&] {
    if (FormClose()) event->accept();
  });
}

bool TMain::FormClose() {
  if (!Dialogs::question(this, S(StrId::QuitCaption), S(StrId::QuitQuestion), Dialogs::Icon::None))
    return false;
  try {
    SaveSettings(*store_, settings_, ui_->SN->text().toStdString(), DecimalSeparator());
  } catch (const std::exception& e) {
    Dialogs::error(this, QString::fromUtf8(e.what()));
    return false;
  }
  return true;
}

void TMain::ExitButtonClick() { close(); }

void TMain::AboutClick() {
  if (!aboutBox_) return;
  aboutBox_->show();
  aboutBox_->raise();
  aboutBox_->activateWindow();
}

void TMain::CalculateButtonClick() {
  // The run does nothing on an empty list; the operator learns why.
  if (FileCount() == 0) {
    note_->showNote(tr("Nothing to calculate: select the files first."), kNoteMs);
  }
  Calculation& run = RunWithDigests();
  UpdateVerdictHint();
  history_->RecordRun(run, *this, settings_, nullptr, HistoryLink::Kind::Calculated);
}

Calculation& TMain::RunWithDigests() {
  Calculation& run = calculation();
  run.RunCalculation();
  return run;
}

// ---- File list ----

QString TMain::PathOf(const QListWidgetItem* item) {
  const QVariant path = item->data(kPathRole);
  return path.isValid() ? path.toString() : item->text();
}

bool TMain::IsDetectorFile(const QString& path) { return IsDetectorFileName(path.toStdString()); }

int TMain::CountDetectorFiles() const {
  int n = 0;
  for (int i = 0; i < ui_->filesList->count(); ++i) {
    if (IsDetectorFile(ui_->filesList->item(i)->text())) ++n;
  }
  return n;
}

QString TMain::FolderOf(const QString& path) {
  const qsizetype cut = std::max(path.lastIndexOf('\\'), path.lastIndexOf('/'));
  if (cut < 0) return QString();
  const QString folder = path.left(cut);
  // "D:" and "" (the Unix root) are roots: they keep their separator.
  if (folder.isEmpty() || folder.endsWith(':')) return path.left(cut + 1);
  return folder;
}

QString TMain::DialogFilter(const QString& pairs) {
#ifdef Q_OS_WIN
  return QtFileFilter(pairs);
#else
  // Files copied from the instrument's computer often carry upper-case names, and file names
  // are case-sensitive here: every pattern also comes in upper case.
  QStringList parts = pairs.split('|');
  for (qsizetype i = 1; i < parts.size(); i += 2) {
    QStringList patterns = parts[i].split(';', Qt::SkipEmptyParts);
    const QStringList given = patterns;
    for (const QString& p : given) {
      if (p.toUpper() != p) patterns.append(p.toUpper());
    }
    parts[i] = patterns.join(';');
  }
  return QtFileFilter(parts.join('|'));
#endif
}

void TMain::SelectButtonClick() {
  ClearResults();
  const QStringList chosen = Dialogs::openFiles(
      this, fileDialogTitle_, Dialogs::startFolder(QString::fromStdString(settings_.dataPath)),
      fileFilter_);
  if (chosen.isEmpty()) return;
  AddFiles(chosen);
}

void TMain::filesListDragDrop(const QStringList& paths) {
  if (paths.isEmpty()) return;
  // The list is about to change: the results on the screen belong to the old one.
  ClearResults();
  AddFiles(paths);
}

QStringList TMain::ArgumentFiles(const QStringList& arguments, const QString& dir) {
  QStringList paths;
  for (const QString& argument : arguments) {
    QString path = argument;
    if (argument.startsWith("file:", Qt::CaseInsensitive)) {
      const QUrl url(argument);
      if (!url.isLocalFile()) continue;
      path = PathFromLocalUrl(url);
    }
    // Asked of the system by the exact name: a name that is not UTF-8 keeps its bytes.
    const QString absolute = QDir::cleanPath(QFileInfo(QDir(dir), path).absoluteFilePath());
    if (IsRegularFile(absolute)) paths << absolute;
  }
  return paths;
}

void TMain::OpenArguments(const QStringList& arguments) {
  Guarded([this, &arguments] { filesListDragDrop(ArgumentFiles(arguments, QDir::currentPath())); });
}

void TMain::AddFiles(const QStringList& chosen) {
  QListWidget* list = ui_->filesList;
  // The rules are the command-line tool's too; they take time linear in both lists.
  std::vector<std::string> listed;
  listed.reserve(static_cast<std::size_t>(list->count()));
  for (int i = 0; i < list->count(); ++i) listed.push_back(NativeFromPath(PathOf(list->item(i))));
  QStringList paths;
  std::vector<std::string> selection;
  paths.reserve(chosen.size());
  selection.reserve(static_cast<std::size_t>(chosen.size()));
  for (const QString& file : chosen) {
    paths << QDir::toNativeSeparators(file);
    selection.push_back(NativeFromPath(paths.back()));
  }
  const FileListAddition addition = ChooseFilesToAdd(listed, selection);
  list->setUpdatesEnabled(false);
  for (const std::size_t i : addition.accepted) {
    const QString& path = paths[static_cast<qsizetype>(i)];
    // The item shows the path; the path itself, with the bytes of a name that is not UTF-8,
    // is what the run opens.
    auto* item = new QListWidgetItem(DisplayPath(path));
    item->setData(kPathRole, path);
    // Tooltips guess markup from the text; as markup, the escaped path shows exactly as it is.
    item->setToolTip(PathToolTip(DisplayPath(path)));
    list->addItem(item);
  }
  list->setUpdatesEnabled(true);
  if (addition.duplicateSeen || addition.extraDetectorSeen) {
    Dialogs::message(this, S(StrId::Warning), QString::fromStdString(addition.Warning()));
  }
  settings_.dataPath = FolderOf(QDir::toNativeSeparators(chosen.front())).toStdString();
}

void TMain::ClearButtonClick() {
  QListWidget* list = ui_->filesList;
  const QList<QListWidgetItem*> selected = list->selectedItems();
  if (selected.isEmpty() || list->count() < 2) {
    auto removed = ListSnapshot();
    list->clear();
    ClearResults();
    OfferUndo(std::move(removed));
    return;
  }
  switch (Dialogs::confirmFileListCancel(this, "Confirm", S(StrId::DeleteQuestion),
                                         S(StrId::ButtonFile), S(StrId::ButtonList),
                                         S(StrId::ButtonCancel))) {
    case Dialogs::Answer::File: {
      auto removed = ListSnapshot();
      delete list->takeItem(list->row(selected.front()));
      list->clearSelection();
      ClearResults();
      OfferUndo(std::move(removed));
      break;
    }
    case Dialogs::Answer::List: {
      auto removed = ListSnapshot();
      list->clear();
      ClearResults();
      OfferUndo(std::move(removed));
      break;
    }
    default:
      list->clearSelection();
      break;
  }
}

std::vector<std::unique_ptr<QListWidgetItem>> TMain::ListSnapshot() const {
  std::vector<std::unique_ptr<QListWidgetItem>> items;
  for (int i = 0; i < ui_->filesList->count(); ++i) {
    items.emplace_back(ui_->filesList->item(i)->clone());
  }
  return items;
}

void TMain::OfferUndo(std::vector<std::unique_ptr<QListWidgetItem>> before) {
  // Taken after the change: any later change of the list withdraws the offer.
  const int removed = static_cast<int>(before.size()) - FileCount();
  if (removed <= 0) return;
  undoList_ = std::move(before);
  const QString text = removed == 1 ? tr("1 file removed from the list.")
                                    : tr("%1 files removed from the list.")
                                          .arg(QString::fromStdString(FormatInteger(removed)));
  note_->showNote(text, kUndoNoteMs, tr("Undo"), [this] { Guarded([this] { UndoClear(); }); });
}

bool TMain::UndoClear() {
  if (undoList_.empty()) return false;
  std::vector<std::unique_ptr<QListWidgetItem>> items = std::move(undoList_);
  undoList_.clear();
  QListWidget* list = ui_->filesList;
  restoringList_ = true;
  list->clear();
  for (auto& item : items) list->addItem(item.release());
  restoringList_ = false;
  // The list changed again: what is on the screen belongs to neither list.
  ClearResults();
  note_->hideNote();
  return true;
}

void TMain::ForgetUndo() {
  if (restoringList_ || undoList_.empty()) return;
  undoList_.clear();
  note_->hideNote();
}

void TMain::UpdateVerdictHint() {
  // The run leaves the verdicts empty when the first chromatogram has no complete description
  // (operator, eluents, column): the window says why, beside the figures it did fill.
  const Calculation& run = calculation();
  QString hint;
  if (run.statisticsComputed && !run.chromatograms.empty() &&
      !run.chromatograms.front()->HasCompleteDescription()) {
    hint = tr("No verdict: the first chromatogram used, %1, has no complete run description "
              "(operator, eluents, column number). List a described chromatogram first.")
               .arg(FileNameOf(QString::fromStdString(run.chromatograms.front()->fileName)));
  }
  verdictHint_->setText(hint);
  verdictHint_->setVisible(!hint.isEmpty());
  for (QLabel* verdict : {ui_->lblTimeResult, ui_->lblSignalResult}) verdict->setToolTip(hint);
  FormResize();
}

void TMain::ClearResults() {
  for (int r = 1; r <= 4; ++r) {
    for (int c = 1; c <= 4; ++c) ui_->ResultsTable->setCellText(r, c, QString());
  }
  for (QLabel* l : {ui_->lblTimeResult, ui_->lblSignalResult, ui_->lblUsedChrs, ui_->lblNoiseFile,
                    ui_->lblNoiseResult, ui_->lblDriftResult}) {
    l->clear();
  }
  ui_->R_Noise->clear();
  ui_->R_Drift->clear();
  verdictHint_->clear();
  verdictHint_->hide();
  for (QLabel* verdict : {ui_->lblTimeResult, ui_->lblSignalResult}) verdict->setToolTip({});
  FormResize();
  if (suitability_) suitability_->clearResult();
}

QStringList TMain::DroppedFiles(const QMimeData& data) {
  QStringList paths;
  if (!data.hasUrls()) return paths;
  for (const QUrl& url : data.urls()) {
    if (!url.isLocalFile()) continue;
    const QString path = PathFromLocalUrl(url);
    if (IsRegularFile(path)) paths << path;
  }
  return paths;
}

bool TMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched != ui_->filesList->viewport()) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      // Taken as a copy only: a move would let the file manager delete the operator's files.
      const bool copy = drop->possibleActions().testFlag(Qt::CopyAction);
      const QStringList paths =
          copy && !progress_.running() ? DroppedFiles(*drop->mimeData()) : QStringList();
      if (paths.isEmpty()) {
        drop->ignore();
        return true;
      }
      drop->setDropAction(Qt::CopyAction);
      drop->accept();
      if (event->type() == QEvent::Drop) {
        // Once the drop is over: the warning is modal, and the file manager waits for the
        // drop to finish.
        QMetaObject::invokeMethod(
            this, [this, paths] { Guarded([this, &paths] { filesListDragDrop(paths); }); },
            Qt::QueuedConnection);
      }
      return true;
    }
    default:
      return QWidget::eventFilter(watched, event);
  }
}

// ---- Chromatogram view ----

TChromView* TMain::ShowChromatogram(int row) {
  const QListWidgetItem* item = ui_->filesList->item(row);
  if (!item) return nullptr;
  TChromView* view = TChromView::showFor(PathOf(item), settings_, this);
  // Like the preview and the About box, it does not keep the program running.
  view->setAttribute(Qt::WA_QuitOnClose, false);
  return view;
}

void TMain::ShowSelectedChromatogram() {
  const QList<QListWidgetItem*> selected = ui_->filesList->selectedItems();
  if (!selected.isEmpty()) ShowChromatogram(ui_->filesList->row(selected.front()));
}

void TMain::FilesListContextMenu(QPoint pos) {
  QListWidget* list = ui_->filesList;
  QListWidgetItem* item = list->itemAt(pos);
  if (!item) return;
  list->setCurrentItem(item);
  QMenu menu(this);
  QAction* show = menu.addAction(tr("Show chromatogram"));
  show->setShortcut(QKeySequence(Qt::Key_Return));  // shown beside the command
  menu.setDefaultAction(show);
  QAction* blank = menu.addAction(tr("Blank run for the system suitability"));
  blank->setCheckable(true);
  blank->setChecked(list->row(item) == BlankIndex());
  QAction* chosen = menu.exec(list->viewport()->mapToGlobal(pos));
  if (chosen == show) {
    ShowChromatogram(list->row(item));
  } else if (chosen == blank) {
    SetBlankEntry(list->row(item), blank->isChecked());
  }
}

void TMain::SerialNumberContextMenu(QPoint pos) {
  std::unique_ptr<QMenu> menu(ui_->SN->createStandardContextMenu());
  menu->addSeparator();
  QAction* history = menu->addAction(tr("History of this serial number..."));
  history->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));  // shown beside the command
  if (menu->exec(ui_->SN->mapToGlobal(pos)) == history) history_->ShowHistory(ui_->SN->text());
}

void TMain::SetBlankEntry(int row, bool blank) {
  QListWidget* list = ui_->filesList;
  for (int i = 0; i < list->count(); ++i) {
    QListWidgetItem* item = list->item(i);
    const bool marked = blank && i == row;
    item->setData(kBlankRole, marked);
    QFont font = item->font();
    font.setItalic(marked);
    item->setFont(font);
    item->setToolTip(PathToolTip((marked ? tr("Blank run: ") : QString()) + item->text()));
  }
  // The figures on show were measured against the other blank, or none.
  if (suitability_) suitability_->clearResult();
}

int TMain::BlankIndex() const {
  for (int i = 0; i < ui_->filesList->count(); ++i) {
    if (ui_->filesList->item(i)->data(kBlankRole).toBool()) return i;
  }
  return -1;
}

void TMain::ResultsTableContextMenu(QPoint pos) {
  QMenu menu(this);
  QAction* open = menu.addAction(tr("System suitability..."));
  open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));  // shown beside the command
  if (menu.exec(ui_->ResultsTable->viewport()->mapToGlobal(pos)) == open) ShowSuitability();
}

TSuitability* TMain::ShowSuitability() {
  if (!suitability_) {
    suitability_ = new TSuitability(this);
    suitability_->setAttribute(Qt::WA_QuitOnClose, false);
  }
  if (calculation_) suitability_->showResult(calculation_->suitability, DecimalSeparator());
  suitability_->show();
  suitability_->raise();
  suitability_->activateWindow();
  return suitability_;
}

// ---- Progress of a run ----

void TMain::Progress(int done, int total) {
  progress_.Progress(
      done, total, [this](int index) { return FileNameOf(QString::fromStdString(FileAt(index))); });
  if (done >= total && suitability_ && suitability_->isVisible() && calculation_) {
    suitability_->showResult(calculation_->suitability, DecimalSeparator());
  }
}

void TMain::StillLoading() { progress_.StillLoading(); }

void TMain::EndProgress() { progress_.End(); }

// ---- Results grid hints ----

void TMain::ResultsTableMouseMove(QPoint pos) {
  ResultsGrid* grid = ui_->ResultsTable;
  const QModelIndex cell = grid->indexAt(pos);
  if (!cell.isValid() || cell.column() == 0) return;
  const QString hint = S(StrId::GridColumnTipFirst, cell.column() - 1);
  grid->setToolTip(hint);
  // A tooltip already open follows the mouse into the new column at once; otherwise it
  // comes up after the delay with the text just set.
  if (QToolTip::isVisible() && QToolTip::text() != hint) {
    QToolTip::showText(grid->viewport()->mapToGlobal(pos), hint, grid->viewport(),
                       grid->visualRect(cell));
  }
}

// ---- MainView ----

int TMain::FileCount() const { return ui_->filesList->count(); }

std::string TMain::FileAt(int index) const {
  const QListWidgetItem* item = ui_->filesList->item(index);
  return item ? NativeFromPath(PathOf(item)) : std::string();
}

std::string TMain::SerialNumber() const { return ui_->SN->text().toStdString(); }

char TMain::DecimalSeparator() const { return valdix::DecimalSeparator(); }

std::string TMain::FileTimeText(const std::string& path) const {
  return valdix::FileTimeText(path);
}

void TMain::ShowMessage(const std::string& text) {
  // Above the progress dialog while that is up.
  QWidget* parent = progress_.visibleDialog() ? progress_.visibleDialog() : this;
  Dialogs::message(parent, QApplication::applicationName(), QString::fromStdString(text));
}

void TMain::SetNoiseFileLabel(const std::string& text) {
  ui_->lblNoiseFile->setText(QString::fromStdString(text));
  // A long path is cut by its frame; the tooltip shows all of it.
  ui_->lblNoiseFile->setToolTip(text.empty() ? QString()
                                             : PathToolTip(QString::fromStdString(text)));
}

void TMain::SetDriftRtf(const std::string& rtf) { ui_->R_Drift->setHtml(RichBoxHtml(rtf)); }

void TMain::SetNoiseRtf(const std::string& rtf) { ui_->R_Noise->setHtml(RichBoxHtml(rtf)); }

void TMain::SetDriftResult(const std::string& text, std::uint32_t colour) {
  ui_->lblDriftResult->setText(QString::fromStdString(text));
  SetTextColour(ui_->lblDriftResult, FromRgb(colour));
}

void TMain::SetNoiseResult(const std::string& text, std::uint32_t colour) {
  ui_->lblNoiseResult->setText(QString::fromStdString(text));
  SetTextColour(ui_->lblNoiseResult, FromRgb(colour));
}

void TMain::SetResultCell(int row, int column, const std::string& text) {
  if (row < 1 || row > 4 || column < 1 || column > 4) return;  // the fixed cells stay as designed
  ui_->ResultsTable->setCellText(row, column, QString::fromStdString(text));
  FormResize();  // the columns follow their texts
}

void TMain::SetUsedChrs(const std::string& text) {
  ui_->lblUsedChrs->setText(QString::fromStdString(text));
}

void TMain::SetTimeResult(const std::string& text, std::uint32_t colour) {
  ui_->lblTimeResult->setText(QString::fromStdString(text));
  SetTextColour(ui_->lblTimeResult, FromRgb(colour));
  FormResize();  // the verdicts take the lines they need
}

void TMain::SetSignalResult(const std::string& text, std::uint32_t colour) {
  ui_->lblSignalResult->setText(QString::fromStdString(text));
  SetTextColour(ui_->lblSignalResult, FromRgb(colour));
  FormResize();
}

}  // namespace valdix
