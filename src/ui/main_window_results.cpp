// SPDX-License-Identifier: GPL-3.0-or-later
// The main window and the result of a run: running it over the file list, its figures and
// verdicts in the window's boxes, labels and grid, and the report it fills.
#include <QLabel>
#include <QTextEdit>

#include "base/format.h"
#include "base/string_table.h"
#include "report/run_texts.h"
#include "ui/main_window.h"
#include "ui/main_window_parts.h"
#include "ui/results_grid.h"
#include "ui/run_rtf.h"
#include "ui/status_note.h"
#include "ui/suitability_window.h"
#include "ui/widget_text.h"
#include "ui_TMain.h"

namespace valdix {

using namespace main_window;

RunResult& TMain::RunAndShow() {
  RunInput input;
  const int count = FileCount();
  input.files.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) input.files.push_back(FileAt(i));
  input.blankIndex = BlankIndex();
  input.detectorIndex = DetectorIndex();
  input.description = Description();
  RunOptions options;
  // The history and a saved report's trace keep the digest of every file the run uses; it is
  // computed while the run reads them.
  options.digestInputs = true;
  // The records of the run before are released before this one loads.
  lastRun_.reset();
  lastRun_ = RunCalculation(input, settings_, *this, options);
  ShowRunResult(*lastRun_);
  if (report_) {
    const PageContext context{DecimalSeparator(), SerialNumber(), versionText_,
                              [this](const std::string& path) { return FileTimeText(path); }};
    FillReport(*report_, *lastRun_, settings_, context);
  }
  if (suitability_ && suitability_->isVisible()) {
    suitability_->showResult(lastRun_->suitability, DecimalSeparator());
  }
  UpdateVerdictHint();
  return *lastRun_;
}

PagesShown TMain::lastPages() const {
  // Before the first run both designed pages count as shown, as the design sets them.
  return lastRun_ ? PagesOf(*lastRun_, settings_) : PagesShown{true, true, false};
}

void TMain::ShowRunResult(const RunResult& run) {
  const char sep = DecimalSeparator();
  if (run.detector) {
    const DetectorOutcome& d = *run.detector;
    SetNoiseFileLabel(d.fileName);
    SetDriftRtf(DriftRtf(d.figures, sep));
    SetNoiseRtf(NoiseRtf(d.figures, sep));
    SetDriftResult(VerdictWord(d.drift), VerdictColour(d.drift));
    SetNoiseResult(VerdictWord(d.noise), VerdictColour(d.noise));
  }
  if (run.repeatability) {
    const GridTexts grid = ResultsGridTexts(run, sep);
    for (const GridCellText& cell : grid.cells) SetResultCell(cell.row, cell.column, cell.text);
    SetUsedChrs(grid.usedChrs);
    SetTimeResult(grid.timeResult,
                  VerdictColour(grid.verdictsShown ? run.repeatability->time : Verdict::NotJudged));
    SetSignalResult(grid.signalResult, VerdictColour(grid.verdictsShown ? run.repeatability->signal
                                                                        : Verdict::NotJudged));
  }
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

void TMain::UpdateVerdictHint() {
  // The run leaves the verdicts empty when the first chromatogram has no complete description
  // (operator, eluents, column): the window says why, beside the figures it did fill.
  QString hint;
  if (lastRun_ && lastRun_->repeatability && !lastRun_->repeatability->notShownReason.empty() &&
      !lastRun_->chromatograms.empty()) {
    hint = tr("No verdict: the first chromatogram used, %1, has no complete run description "
              "(operator, eluents, column number). List a described chromatogram first.")
               .arg(FileNameOf(QString::fromStdString(lastRun_->chromatograms.front()->fileName)));
  }
  // The detector's verdicts stand as judged, but a flat record is named on them and in a note
  // after the run; the chromatogram view of the record shows it too.
  QString detectorHint;
  if (lastRun_ && lastRun_->detector && lastRun_->detector->evidence.flatWarning) {
    const DetectorEvidence& e = lastRun_->detector->evidence;
    detectorHint =
        tr("Flat detector record: %1 has one value for %2 min (%3 scans) from %4 min; its drift "
           "and noise are understated there.")
            .arg(FileNameOf(QString::fromStdString(lastRun_->detector->fileName)),
                 QString::fromStdString(FormatFixed(e.constantMinutes, 15, 2, DecimalSeparator())),
                 QString::fromStdString(FormatInteger(e.constantCount)),
                 QString::fromStdString(
                     FormatFixed(e.constantFromMinutes, 15, 2, DecimalSeparator())));
    note_->showNote(detectorHint, kFlatNoteMs);
  }
  for (QLabel* verdict : {ui_->lblDriftResult, ui_->lblNoiseResult}) {
    verdict->setToolTip(detectorHint);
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
  // A highlighted empty cell would look like a result still on show.
  ui_->ResultsTable->clearSelection();
  ui_->ResultsTable->setCurrentIndex(QModelIndex());
  for (QLabel* l : {ui_->lblTimeResult, ui_->lblSignalResult, ui_->lblUsedChrs, ui_->lblNoiseFile,
                    ui_->lblNoiseResult, ui_->lblDriftResult}) {
    l->clear();
  }
  ui_->R_Noise->clear();
  ui_->R_Drift->clear();
  verdictHint_->clear();
  verdictHint_->hide();
  for (QLabel* verdict :
       {ui_->lblTimeResult, ui_->lblSignalResult, ui_->lblDriftResult, ui_->lblNoiseResult}) {
    verdict->setToolTip({});
  }
  FormResize();
  if (suitability_) suitability_->clearResult();
}

}  // namespace valdix
