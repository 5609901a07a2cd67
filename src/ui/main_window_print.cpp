// SPDX-License-Identifier: GPL-3.0-or-later
// The print command: checks, a fresh calculation, the pages it marked as shown, and the
// preview window beside the main window.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

#include "base/string_table.h"
#include "history/after_run.h"
#include "platform/dialogs.h"
#include "platform/window_place.h"
#include "report/page_fill.h"
#include "report/qt/preview.h"
#include "report/trace.h"
#include "ui/history_link.h"
#include "ui/main_window.h"
#include "ui/sign_dialog.h"
#include "ui_TMain.h"

namespace valdix {
namespace {

QString S(StrId id) { return QString::fromStdString(Str(id)); }

// Said when the run marked neither page as shown (for instance one chromatogram and no
// detector file): an empty preview would tell the operator nothing.
const char* const kNoPageText =
    QT_TRANSLATE_NOOP("valdix::TMain", "There is no report page to show");

}  // namespace

void TMain::AttachPreview(TPreview* preview) {
  preview_ = preview;
  report_ = preview ? &preview->report() : nullptr;
  // The optional page exists only when asked for: the default report is the designed one.
  if (preview && settings_.suitability.page) preview->report().AddSuitabilityPage();
  if (preview) {
    connect(preview, &TPreview::reportSaved, history_.get(), &HistoryLink::RecordReport);
#ifdef VALDIX_SIGNING
    InstallSigning(this, preview, *store_, [this] { return history_->Where(); });
#endif
  }
}

void TMain::PrintButtonClick() {
  if (!preview_) return;
  preview_->refillPrinterList();

  if (ui_->filesList->count() == 0) {
    Dialogs::message(this, S(StrId::Warning), S(StrId::SelectAndCalculateFirst));
    return;
  }
  const bool resultsShown =
      !ui_->lblNoiseFile->text().isEmpty() || !ui_->lblUsedChrs->text().isEmpty();
  if (resultsShown && ui_->SN->text().isEmpty()) {
    Dialogs::message(this, S(StrId::Warning), S(StrId::InputSerialNumber));
    // Where the operator's next typing belongs.
    ui_->SN->setFocus(Qt::OtherFocusReason);
    return;
  }

  RunResult& run = RunAndShow();
  // What a saved report and the history record of its inputs: the listed files with the
  // digests of the bytes the run calculated with, and the settings and serial number it used.
  ReportTrace trace = history::TraceOfRun(run, settings_, SerialNumber(), DecimalSeparator());
  const PagesShown pages = PagesOf(run, settings_);
  // Reports saved from the preview belong to the run it shows; without a page it keeps
  // showing the earlier one.
  // The pages name the entry on every page and a saved PDF in its keywords, once the history
  // has written it: the report is prepared again then.
  HistoryLink::Recorded named;
  if (pages.any()) {
    // The preview has the trace before the entry can come back.
    preview_->setTrace(trace);
    named = [preview = QPointer<TPreview>(preview_)](const history::StoredEntry& entry) {
      if (!preview) return;
      ReportTrace anchored;
      history::AnchorTrace(anchored, entry);
      preview->setHistoryEntry(anchored.historyHash, anchored.historySeq, anchored.historyHead);
    };
  }
  history_->RecordRun(run, SerialNumber(), DecimalSeparator(), settings_, &trace,
                      pages.any() ? HistoryLink::Kind::Printed : HistoryLink::Kind::Calculated,
                      std::move(named));
  for (const auto& [name, visible] : PageVisibility(pages)) {
    preview_->setPageVisible(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
                             visible);
  }
  if (!pages.any()) {
    run.ReleaseRecords();
    Dialogs::message(this, S(StrId::Warning), tr(kNoPageText));
    return;
  }
  // The window paints once more before the preview lays the report out (a tenth of a second
  // over a thousand files); input waits, as during the run.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  preview_->setZoomMode(pages.count() > 1 ? TPreview::ZoomMode::ManyPages
                                          : TPreview::ZoomMode::WholePage);
  // On the main window's screen; it opens maximised there.
  if (!preview_->isVisible()) PlaceWindow(preview_, this);
  preview_->show();
  preview_->raise();
  preview_->activateWindow();
  preview_->prepareReport();
  run.ReleaseRecords();
}

}  // namespace valdix
