// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProxyStyle>
#include <QShortcut>
#include <QStyleFactory>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>
#include <exception>
#include <string>
#include <utility>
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
#include "ui/main_window_parts.h"
#include "ui/results_grid.h"
#include "ui/rtf_reader.h"
#include "ui/run_progress.h"
#include "ui/status_note.h"
#include "ui/suitability_window.h"
#include "ui/widget_text.h"
#include "ui_TMain.h"

namespace valdix {

using namespace main_window;

namespace {

// The application-wide tooltip delay is a style hint in Qt. The style also marks the tool
// button that has the keyboard focus, which flat buttons on the grey toolbar otherwise do not
// show: a tool button takes the focus only from the keyboard.
class ToolTipDelayStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == QStyle::SH_ToolTip_WakeUpDelay) return kToolTipDelayMs;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control != CC_ToolButton || !option->state.testFlag(State_HasFocus)) return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(option->palette.color(QPalette::Highlight), 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option->rect.adjusted(1, 1, -2, -2));
    painter->restore();
  }
};

// A command's hint with the keys that give it, where people look for them.
QString HintWithKeys(const QString& hint, const QKeySequence& keys) {
  return TMain::tr("%1 (%2)").arg(hint, keys.toString(QKeySequence::NativeText));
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
  SetTextColour(verdictHint_, FromRgb(kColourHint));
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
  // Entries are reordered by dragging them within the list (drops from outside add files).
  ui_->filesList->setDragEnabled(true);
  ui_->filesList->setDragDropMode(QAbstractItemView::InternalMove);
  ui_->filesList->setDefaultDropAction(Qt::MoveAction);
  for (const auto& [keys, delta] : {std::pair{MoveUpKeys(), -1}, std::pair{MoveDownKeys(), 1}}) {
    auto* move = new QShortcut(keys, ui_->filesList);
    move->setContext(Qt::WidgetShortcut);
    connect(move, &QShortcut::activated, this, [this, delta = delta] {
      Guarded([this, delta] { MoveEntry(ui_->filesList->currentRow(), delta); });
    });
  }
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
  auto shortcut = [this](const QKeySequence& keys, QWidget* scope, QToolButton* button) {
    auto* s = new QShortcut(keys, scope);
    if (scope != this) s->setContext(Qt::WidgetShortcut);
    connect(s, &QShortcut::activated, button, &QToolButton::click);
  };
  shortcut(SelectKeys(), this, ui_->SelectButton);
  shortcut(CalculateKeys(), this, ui_->CalculateButton);
  shortcut(PrintKeys(), this, ui_->PrintButton);
  shortcut(ClearKeys(), ui_->filesList, ui_->ClearButton);
  shortcut(QuitKeys(), this, ui_->ExitButton);
  // The serial number box keeps its own undo while it has the focus, except while the note
  // of a clear is up and the box was not edited since (see eventFilter).
  ui_->SN->installEventFilter(this);
  connect(ui_->SN, &QLineEdit::textEdited, this, [this] { serialEditedSinceClear_ = true; });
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
  // A drag within the list: the results on show belong to the old order.
  connect(entries, &QAbstractItemModel::rowsMoved, this, [this] {
    ForgetUndo();
    ClearResults();
  });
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

  ui_->SelectButton->setToolTip(HintWithKeys(S(StrId::HintSelect), SelectKeys()));
  ui_->CalculateButton->setToolTip(HintWithKeys(S(StrId::HintCalculate), CalculateKeys()));
  ui_->PrintButton->setToolTip(HintWithKeys(S(StrId::HintPrint), PrintKeys()));
  ui_->ClearButton->setToolTip(HintWithKeys(S(StrId::HintClear), ClearKeys()));
  ui_->ExitButton->setToolTip(HintWithKeys(S(StrId::HintQuit), QuitKeys()));
  ui_->About->setToolTip(" " + S(StrId::ProductDate));

  fileFilter_ =
      DialogFilter(S(StrId::OpenDialogFilter) + "|" + tr("AIA/ANDI chromatograms") + "|*.cdf");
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
  const RunResult& run = RunAndShow();
  history_->RecordRun(run, SerialNumber(), DecimalSeparator(), settings_, nullptr,
                      HistoryLink::Kind::Calculated);
}

// ---- Progress of a run ----

void TMain::Progress(int done, int total) {
  progress_.Progress(
      done, total, [this](int index) { return FileNameOf(QString::fromStdString(FileAt(index))); });
}

void TMain::StillLoading() { progress_.StillLoading(); }

void TMain::EndProgress() { progress_.End(); }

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

}  // namespace valdix
