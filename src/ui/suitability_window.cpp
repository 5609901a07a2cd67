// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/suitability_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "base/format.h"
#include "base/string_table.h"
#include "calc/detector_evidence.h"
#include "calc/run.h"
#include "platform/dialogs.h"
#include "report/suitability_text.h"
#include "ui/verdict_colours.h"

namespace valdix {
namespace {

// Turns the suitability figures of one run into a tab per peak, with a header above and a footer
// below. showResult starts from clearResult, so nothing of an earlier run is left, and it stops
// early when the result holds no figures. Otherwise it fills each table with a row per injection
// and three summary rows, then writes the footer. Cells are made by Cell, or by FigureCell where a
// figure may be undetermined, so colours and tooltips follow one rule in all columns.
QString Q(const std::string& text) { return QString::fromStdString(text); }
QString Integer(long long value) { return Q(FormatInteger(value)); }

// A read-only cell, coloured by its verdict like the grid's verdict labels.
QTableWidgetItem* Cell(const QString& text, Verdict verdict = Verdict::NotJudged) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  if (verdict == Verdict::Passed) item->setForeground(FromRgb(kColourGreen));
  if (verdict == Verdict::Failed) item->setForeground(FromRgb(kColourRed));
  // A figure that was judged but not determined keeps the normal text colour; this tooltip is what
  // tells it from one that was not judged.
  if (verdict != Verdict::NotJudged) item->setToolTip(QString::fromLatin1(VerdictName(verdict)));
  return item;
}

// A figure's cell; where it is not determined, the reason is its tooltip.
// Where h was taken, in the window's language (NoiseSourceName is the JSON's word).
QString NoiseSourceText(NoiseSource source) {
  switch (source) {
    case NoiseSource::Blank:
      return TSuitability::tr("blank");
    case NoiseSource::SameChromatogram:
      return TSuitability::tr("same chromatogram");
    case NoiseSource::None:
      break;
  }
  return TSuitability::tr("none");
}

QTableWidgetItem* FigureCell(SuitabilityFigure figure, double value, char sep,
                             Verdict verdict = Verdict::NotJudged,
                             const std::string& problem = {}) {
  QTableWidgetItem* item = Cell(Q(SuitabilityFigureText(figure, value, sep)), verdict);
  // The reason replaces the tooltip set by Cell, and only for a value that is not finite: a finite
  // figure keeps its verdict there even when the caller passes a problem.
  if (!std::isfinite(value) && !problem.empty()) {
    item->setToolTip(QString::fromLatin1(VerdictName(Verdict::NotDetermined)) + ": " + Q(problem));
  }
  return item;
}

}  // namespace

TSuitability::TSuitability(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("Suitability");
  setWindowTitle(tr("System suitability"));
  auto* layout = new QVBoxLayout(this);
  header_ = new QLabel(this);
  header_->setObjectName("suitabilityHeader");
  header_->setTextFormat(Qt::PlainText);  // paths from the file list are shown as they are
  header_->setWordWrap(true);
  header_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("suitabilityPeaks");
  footer_ = new QLabel(this);
  footer_->setObjectName("suitabilityFooter");
  footer_->setTextFormat(Qt::PlainText);
  footer_->setWordWrap(true);
  footer_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  layout->addWidget(header_);
  layout->addWidget(tabs_, 1);
  layout->addWidget(footer_);
  resize(980, 560);
  AddCloseKeys(this);
  clearResult();
}

void TSuitability::clearResult() {
  while (tabs_->count() > 0) {
    QWidget* page = tabs_->widget(0);
    // removeTab only takes the page out of the tab widget and does not destroy it, so the pointer
    // is fetched first and the page deleted afterwards.
    tabs_->removeTab(0);
    delete page;
  }
  header_->setText(tr("No figures: calculate first."));
  footer_->clear();
}

// An index without a tab gives a null widget, and the cast passes the null on, so callers must
// check the result.
QTableWidget* TSuitability::peakTable(int k) const {
  return qobject_cast<QTableWidget*>(tabs_->widget(k));
}

QString TSuitability::headerText() const { return header_->text(); }
QString TSuitability::footerText() const { return footer_->text(); }

// For each peak the verdict, noise and signal-to-noise lists are read with the index of the shape,
// as is the list of injections. They must be at least as long as p.shapes; only p.resolution may
// be shorter.
void TSuitability::showResult(const SuitabilityResult& r, char sep) {
  clearResult();
  // Without a reason the text set by clearResult stays.
  if (!r.computed && r.reason.empty()) return;  // no run yet
  QStringList header;
  header << QString::fromStdString(Translated("valdix-sst-reference", kSuitabilityReference));
  // A run that could not be computed shows the reference and the reason, with no tabs and an empty
  // footer.
  if (!r.computed) {
    header << tr("No figures: %1.").arg(Q(r.reason.Render()));
    header_->setText(header.join('\n'));
    return;
  }
  header << tr("%1 injections. Height above the %2; widths by linear interpolation.")
                .arg(Integer(static_cast<long long>(r.injections.size())))
                .arg(QString::fromStdString(
                    Translated("valdix-sst-baseline", kSuitabilityBaseline)));
  header << tr("Noise h: %1").arg(Q(SuitabilityNoiseText(r)));
  header << tr("Requirements: %1").arg(Q(SuitabilityLimitsText(r.settings, sep)));
  header_->setText(header.join('\n'));

  const QStringList columns{tr("Vial"),      tr("tR, min"), tr("Area, AU*ul"), tr("H, AU"),
                            tr("W1/2, min"), tr("N"),       tr("As"),          tr("Rs"),
                            tr("S/N"),       tr("h, AU"),   tr("h from")};
  for (std::size_t k = 0; k < r.peaks.size(); ++k) {
    const PeakSuitability& p = r.peaks[k];
    const int n = static_cast<int>(p.shapes.size());
    // The three extra rows are the mean, RSD and RSDmax. Six injections give nine rows, with the
    // summaries in rows 6, 7 and 8.
    auto* table = new QTableWidget(n + 3, kColumnCount);
    table->setObjectName(QString("peakTable") + Integer(static_cast<long long>(k) + 1));
    table->setHorizontalHeaderLabels(columns);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setVisible(false);
    for (int i = 0; i < n; ++i) {
      const auto u = static_cast<std::size_t>(i);
      const PeakShape& shape = p.shapes[u];
      // Resolution is taken between this peak and the next one. Where the list has no entry the
      // cell gets a dash, which differs from a resolution that exists but could not be determined.
      const bool hasNext = u < p.resolution.size();
      table->setItem(i, kVial, Cell(Q(FormatInteger(r.injections[u].vial))));
      table->item(i, kVial)->setToolTip(Q(r.injections[u].path));
      using F = SuitabilityFigure;
      const std::string problem = shape.problem.Render();
      table->setItem(i, kTime, FigureCell(F::RetentionTime, shape.retentionTime, sep));
      table->setItem(i, kArea, FigureCell(F::Area, shape.area, sep));
      table->setItem(i, kHeight, FigureCell(F::Height, shape.height, sep, {}, problem));
      table->setItem(i, kHalfWidth, FigureCell(F::HalfWidth, shape.halfWidth, sep, {}, problem));
      table->setItem(i, kPlates,
                     FigureCell(F::Plates, shape.plates, sep, p.platesVerdict[u], problem));
      table->setItem(i, kSymmetry,
                     FigureCell(F::Symmetry, shape.symmetry, sep, p.symmetryVerdict[u], problem));
      table->setItem(i, kResolution,
                     hasNext
                         ? FigureCell(F::Resolution, p.resolution[u], sep, p.resolutionVerdict[u],
                                      tr("not determined for this or the next peak").toStdString())
                         : Cell("-"));
      table->setItem(i, kSignalToNoise,
                     FigureCell(F::SignalToNoise, p.signalToNoise[u], sep,
                                p.signalToNoiseVerdict[u], p.signalToNoiseProblem[u].Render()));
      table->setItem(i, kNoise, Cell(Q(FormatExponent(p.noiseRange[u], 3, 1, sep))));
      QTableWidgetItem* source = Cell(NoiseSourceText(p.noiseSource[u]));
      source->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      if (p.noiseCut[u]) source->setText(source->text() + tr(" (window cut)"));
      table->setItem(i, kNoiseSource, source);
      if (!shape.problem.empty()) {
        // When the shape has a problem, the vial's tooltip is replaced so that it gives the reason
        // after the path.
        table->item(i, kVial)->setToolTip(Q(r.injections[u].path + ": " + problem));
      }
    }
    const int mean = n;
    const int rsd = n + 1;
    const int rsdMax = n + 2;
    table->setItem(mean, kVial, Cell(tr("Mean")));
    table->setItem(rsd, kVial, Cell(tr("RSD, %")));
    table->setItem(rsdMax, kVial, Cell(tr("RSDmax, %")));
    // Fills the mean and RSD cells of one column. The mean is formatted as the figure itself, the
    // RSD as a figure of its own kind. Only retention time and area pass a verdict, so the other
    // RSDs are shown without judgement.
    const auto summary = [&](int column, const FigureSummary& f, SuitabilityFigure figure,
                             Verdict rsdVerdict = Verdict::NotJudged) {
      table->setItem(mean, column, FigureCell(figure, f.mean, sep));
      table->setItem(rsd, column, FigureCell(SuitabilityFigure::Rsd, f.rsd, sep, rsdVerdict));
    };
    using F = SuitabilityFigure;
    summary(kTime, p.retentionTime, F::RetentionTime, p.rsdTimeVerdict);
    summary(kArea, p.area, F::Area, p.rsdAreaVerdict);
    summary(kHeight, p.height, F::Height);
    summary(kHalfWidth, p.halfWidth, F::HalfWidth);
    summary(kPlates, p.plates, F::Plates);
    summary(kSymmetry, p.symmetry, F::Symmetry);
    if (!p.resolution.empty()) summary(kResolution, p.resolutionSummary, F::Resolution);
    summary(kSignalToNoise, p.signalToNoiseSummary, F::SignalToNoise);
    const QString rsdMaxText =
        std::isfinite(p.rsdMax) ? Q(SuitabilityFigureText(F::RsdMax, p.rsdMax, sep)) : QString("-");
    // The same RSDmax stands under time and area, but only the area's cell carries a verdict and,
    // if undetermined, the reason.
    table->setItem(rsdMax, kTime, Cell(rsdMaxText));
    table->setItem(rsdMax, kArea, Cell(rsdMaxText, p.rsdAreaMaxVerdict));
    if (p.rsdAreaMaxVerdict == Verdict::NotDetermined) {
      table->item(rsdMax, kArea)->setToolTip(Q(r.rsdMaxReason.Render()));
    }
    table->resizeColumnsToContents();
    // The tab widget becomes the table's parent here, which is why the table was created without
    // one.
    tabs_->addTab(table, tr("Peak %1").arg(Integer(static_cast<long long>(k) + 1)));
  }

  QStringList footer;
  footer << Q(RsdMaxNote(r));
  if (r.detector.present) {
    footer << tr("Detector: %1")
                  .arg(Q(SuitabilityDetectorText(
                      r.detector, sep, [](std::string_view text) { return std::string(text); })));
  }
  // The line on what was not judged appears only when there is something to say; the conclusion
  // comes last in either case.
  const std::string unjudged = SuitabilityUnjudgedText(r, sep);
  if (!unjudged.empty()) footer << Q(unjudged);
  footer << Q(SuitabilityConclusion(r));
  footer_->setText(footer.join('\n'));
}

}  // namespace valdix
