// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: toolbar with the six commands and the serial number, the file list, the
// repeatability results and the detector's noise and drift. It is the calculation's view
// while a run goes on (MainView: progress and messages), owns the file list and the settings,
// and shows the result of the last run.
//
// Besides the designed commands the file list takes files dropped from a file manager, and an
// entry opens its chromatogram view on a double-click, from its context menu or with Enter.
#pragma once

#include <QPoint>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/run.h"
#include "calc/settings.h"
#include "chrom/description.h"
#include "report/page_fill.h"
#include "ui/anchor_layout.h"
#include "ui/run_progress.h"
#include "ui/verdict_colours.h"

namespace Ui {
class TMain;
}

class QLabel;
class QListWidget;
class QListWidgetItem;
class QMimeData;
class QTextEdit;

namespace valdix {

class TPreview;
class TAboutBox;
class TChromView;
class StatusNote;
class HistoryLink;
class TSuitability;

class TMain : public QWidget, public MainView {
  Q_OBJECT

 public:
  // Builds the window from its design and reads the settings from store (the user's own
  // store when null). Throws what reading throws, e.g. SettingsError for a value that does
  // not parse: the window is then never shown.
  explicit TMain(std::unique_ptr<SettingsStore> store = nullptr, QWidget* parent = nullptr);
  ~TMain() override;

  // The windows that start-up creates after this one. The calculation writes into the
  // preview's report document.
  void AttachPreview(TPreview* preview);
  void AttachAboutBox(TAboutBox* aboutBox);

  AppSettings& settings() { return settings_; }
  const std::string& versionText() const { return versionText_; }
  // Runs the calculation over the file list with the input digests computed on the way
  // (history, trace), shows its result in the window and fills the preview's report.
  RunResult& RunAndShow();
  // The last run's result; null before the first run. Its records are released once the
  // print command has shown the reports.
  const RunResult* lastRun() const { return lastRun_ ? &*lastRun_ : nullptr; }
  // The pages the last run gives (before the first run the two designed pages).
  PagesShown lastPages() const;
  // The qualification history: every completed run is recorded there.
  HistoryLink& history() { return *history_; }

  // Commands and operations, by the names the rest of the program knows them by. Errors are
  // thrown to the caller; the toolbar and the window's events route them to the error box.
  void SelectButtonClick();
  void CalculateButtonClick();
  void PrintButtonClick();
  void ClearButtonClick();
  void ExitButtonClick();
  void AboutClick();
  void ClearResults();
  int CountDetectorFiles() const;
  void ResultsTableMouseMove(QPoint pos);
  // Puts back the entries that the last clear removed, as long as the list has not changed
  // since (Ctrl+Z, or "Undo" in the note the clear shows). False when there is nothing to undo.
  bool UndoClear();
  // Files dropped on the list: the results are cleared as by the select command, then the
  // paths go into the list by the file dialog's rules. Nothing happens for an empty list.
  void filesListDragDrop(const QStringList& paths);
  // Files named on the command line (a file manager's "Open with" names them so too): into
  // the list as a drop puts them. Nothing happens when none of them is an existing file.
  void OpenArguments(const QStringList& arguments);
  // The paths that arguments name: relative ones taken from dir, file: addresses understood,
  // only existing regular files, in the given order. skipped, when given, receives a line
  // per argument left out: the argument and why.
  static QStringList ArgumentFiles(const QStringList& arguments, const QString& dir,
                                   QStringList* skipped = nullptr);
  // Moves entry row by delta places (-1 up, 1 down) as far as the list goes. The first
  // chromatogram's description decides the verdicts, so the order is the operator's to set;
  // the results on show belong to the old order and are cleared.
  void MoveEntry(int row, int delta);
  // Opens the chromatogram view of entry row with the current settings; null without such an
  // entry. The view is a window of its own that closes with the program.
  TChromView* ShowChromatogram(int row);
  // The system-suitability window with the last run's figures (results grid's context menu,
  // Ctrl+U). It follows every later run while it is open.
  TSuitability* ShowSuitability();
  // Marks entry row as the blank run, or unmarks it; at most one entry is marked. The mark
  // stays with the entry and only tells the suitability where to read the noise.
  void SetBlankEntry(int row, bool blank);
  // Marks entry row as the detector's zero-signal record, or unmarks it; at most one entry is
  // marked. For formats that carry no detector flag (AIA/ANDI files).
  void SetDetectorEntry(int row, bool detector);
  // Writes entry row as an AIA/ANDI file, asking where; its peaks are the last run's.
  void ExportEntry(int row);
  // The run description the operator entered for exchange files (asked when such a file is
  // added and lacks what the run needs, or from the file list's context menu); none: none.
  const RunDescription* Description() const { return description_ ? &*description_ : nullptr; }
  void AskDescription(int row, bool force);

  // The paths a drop offers: local files that exist and are regular files, in the drop's
  // order. Folders, remote addresses and anything else are left out.
  static QStringList DroppedFiles(const QMimeData& data);
  // The path a file-list entry stands for (its text shows it with U+FFFD for bytes that are
  // not UTF-8).
  static QString PathOf(const QListWidgetItem* item);
  // How long a run goes before its progress dialog comes up (500 ms; tests use 0).
  void SetProgressDelay(int ms) { progress_.setDelay(ms); }

  // The file list, the SN box and the regional forms, as the run and the pages take them.
  int FileCount() const;
  std::string FileAt(int index) const;
  std::string SerialNumber() const;
  char DecimalSeparator() const;
  std::string FileTimeText(const std::string& path) const;
  // The entry marked as the blank run, or -1.
  int BlankIndex() const;
  // The entry marked as the detector's zero-signal record, or -1.
  int DetectorIndex() const;

  // The result displays, as ShowRunResult sets them. The RTF texts put the plus-minus sign as
  // the Windows-1251 byte 0xB1; colours are 0xRRGGBB.
  void SetNoiseFileLabel(const std::string& text);
  void SetDriftRtf(const std::string& rtf);
  void SetNoiseRtf(const std::string& rtf);
  void SetDriftResult(const std::string& text, std::uint32_t colour);
  void SetNoiseResult(const std::string& text, std::uint32_t colour);
  // One cell of the results grid (rows 1..4, columns 1..4; the fixed cells stay as designed).
  void SetResultCell(int row, int column, const std::string& text);
  void SetUsedChrs(const std::string& text);
  void SetTimeResult(const std::string& text, std::uint32_t colour);
  void SetSignalResult(const std::string& text, std::uint32_t colour);

  // MainView.
  void ShowMessage(const std::string& text) override;
  void Progress(int done, int total) override;
  void StillLoading() override;

  // The folder part of a path as the file selection stores it: without the last separator
  // and the name, a root folder with its separator ("D:\" for "D:\a.chr", "/" for "/a.chr").
  static QString FolderOf(const QString& path);
  // A filter list of description|pattern pairs in the file dialog's form.
  static QString DialogFilter(const QString& pairs);
  static bool IsDetectorFile(const QString& path);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Drags and drops on the file list's viewport.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void FormResize();
  // The frames on the right and the file list beside them: every text of the results shown
  // in full (see the file list's yielding and the verdicts' wrapping in the definition).
  void LayOutResults();
  // The client size that gives the designed outer size.
  QSize InitialSize() const;
  void UpdateFrame();
  // The quit question and the save; true when the window may close.
  bool FormClose();
  void LoadSettings();
  // Steps 3 to 6 of a selection, shared by the file dialog and a drop: the refusals, the one
  // warning, the folder of the first chosen file.
  void AddFiles(const QStringList& chosen);
  void FilesListContextMenu(QPoint pos);
  // Copies of the list's entries, and the offer to put them back after a clear removed some.
  std::vector<std::unique_ptr<QListWidgetItem>> ListSnapshot() const;
  void OfferUndo(std::vector<std::unique_ptr<QListWidgetItem>> before);
  void ForgetUndo();
  // After a run: its figures and verdicts in the window. What the run did not compute (no
  // detector record, no statistics) stays as it was.
  void ShowRunResult(const RunResult& run);
  // After a run: why the verdicts are empty, when the run left them so.
  void UpdateVerdictHint();
  void SerialNumberContextMenu(QPoint pos);
  void ResultsTableContextMenu(QPoint pos);
  void ShowSelectedChromatogram();
  // Closes the progress dialog, if any, and marks the run as over.
  void EndProgress();
  void ApplyDesignLook();
  // Runs a command; an error that escapes it goes to the error box and the program goes on.
  void Guarded(const std::function<void()>& command);

  std::unique_ptr<Ui::TMain> ui_;
  std::unique_ptr<SettingsStore> store_;
  AppSettings settings_;
  std::string versionText_;
  QString fileFilter_;
  QString fileDialogTitle_;

  TPreview* preview_ = nullptr;
  TAboutBox* aboutBox_ = nullptr;
  MemoWriter* report_ = nullptr;
  std::optional<RunResult> lastRun_;
  std::optional<RunDescription> description_;
  std::unique_ptr<HistoryLink> history_;
  TSuitability* suitability_ = nullptr;  // a window of its own, owned as a child

  RunProgress progress_;
  StatusNote* note_ = nullptr;                              // a child of the window
  QLabel* verdictHint_ = nullptr;                           // a child of GroupBox2
  std::vector<std::unique_ptr<QListWidgetItem>> undoList_;  // the list before the last clear
  bool restoringList_ = false;
  // Whether the SN box was edited since the last clear offered its undo: from then on Ctrl+Z
  // in the box is the box's own.
  bool serialEditedSinceClear_ = false;
  AnchorLayout anchors_;       // the window's own controls
  AnchorLayout frameAnchors_;  // the controls inside the two frames
  // Geometry of the design that the results' layout starts from.
  struct ResultsDesign {
    int listWidth = 0;      // the file list
    int frameLeft = 0;      // both frames
    int upperHeight = 0;    // the repeatability frame
    int gridMargin = 0;     // its width beyond the grid's
    int frameOverlap = 0;   // of the detector frame over the one above it
    int verdictGap = 0;     // between the two verdict lines
    int signalTop = 0;      // the lower verdict line
    int verdictHeight = 0;  // one verdict line
  } design_;
  std::vector<QWidget*> toolbarOrder_;  // the toolbar's controls from left to right
  QSize frameExtra_;                    // outer minus inner size, once known
  QSize initialSize_;                   // the size given when the window was placed
  bool placed_ = false;
};

}  // namespace valdix
