// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/suitability_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "base/format.h"
#include "calc/detector_evidence.h"
#include "calc/run.h"
#include "report/suitability_text.h"
#include "ui/verdict_colours.h"

namespace valdix {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }
QString Integer(long long value) { return Q(FormatInteger(value)); }

// A read-only cell, coloured by its verdict like the grid's verdict labels.
QTableWidgetItem* Cell(const QString& text, Verdict verdict = Verdict::NotJudged) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  if (verdict == Verdict::Passed) item->setForeground(FromRgb(kColourGreen));
  if (verdict == Verdict::Failed) item->setForeground(FromRgb(kColourRed));
  if (verdict != Verdict::NotJudged) item->setToolTip(QString::fromLatin1(VerdictName(verdict)));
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
  clearResult();
}

void TSuitability::clearResult() {
  while (tabs_->count() > 0) {
    QWidget* page = tabs_->widget(0);
    tabs_->removeTab(0);
    delete page;
  }
  header_->setText(tr("No figures: calculate first."));
  footer_->clear();
}

QTableWidget* TSuitability::peakTable(int k) const {
  return qobject_cast<QTableWidget*>(tabs_->widget(k));
}

QString TSuitability::headerText() const { return header_->text(); }
QString TSuitability::footerText() const { return footer_->text(); }

void TSuitability::showResult(const SuitabilityResult& r, char sep) {
  clearResult();
  if (!r.computed && r.reason.empty()) return;  // no run yet
  QStringList header;
  header << QString::fromLatin1(kSuitabilityReference);
  if (!r.computed) {
    header << tr("No figures: %1.").arg(Q(r.reason));
    header_->setText(header.join('\n'));
    return;
  }
  header << tr("%1 injections. Height above the %2; widths by linear interpolation.")
                .arg(Integer(static_cast<long long>(r.injections.size())))
                .arg(QString::fromLatin1(kSuitabilityBaseline));
  header << tr("Noise h: %1").arg(Q(SuitabilityNoiseText(r)));
  header << tr("Requirements: %1").arg(Q(SuitabilityLimitsText(r.settings, sep)));
  header_->setText(header.join('\n'));

  const QStringList columns{tr("Vial"),      tr("tR, min"), tr("Area, AU*ul"), tr("H, AU"),
                            tr("W1/2, min"), tr("N"),       tr("As"),          tr("Rs"),
                            tr("S/N"),       tr("h, AU"),   tr("h from")};
  for (std::size_t k = 0; k < r.peaks.size(); ++k) {
    const PeakSuitability& p = r.peaks[k];
    const int n = static_cast<int>(p.shapes.size());
    auto* table = new QTableWidget(n + 3, kColumnCount);
    table->setObjectName(QString("peakTable") + Integer(static_cast<long long>(k) + 1));
    table->setHorizontalHeaderLabels(columns);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setVisible(false);
    for (int i = 0; i < n; ++i) {
      const auto u = static_cast<std::size_t>(i);
      const PeakShape& shape = p.shapes[u];
      const bool hasNext = u < p.resolution.size();
      table->setItem(i, kVial, Cell(Q(FormatInteger(r.injections[u].vial))));
      table->setItem(i, kTime, Cell(Q(FormatFixed(shape.retentionTime, 5, 3, sep))));
      table->setItem(i, kArea, Cell(Q(FormatFixed(shape.area, 6, 3, sep))));
      table->setItem(i, kHeight, Cell(Q(FormatFixed(shape.height, 4, 4, sep))));
      table->setItem(i, kHalfWidth, Cell(Q(FormatFixed(shape.halfWidth, 4, 4, sep))));
      table->setItem(i, kPlates, Cell(Q(FormatFixed(shape.plates, 7, 0, sep)), p.platesVerdict[u]));
      table->setItem(i, kSymmetry,
                     Cell(Q(FormatFixed(shape.symmetry, 3, 2, sep)), p.symmetryVerdict[u]));
      table->setItem(i, kResolution,
                     hasNext
                         ? Cell(Q(FormatFixed(p.resolution[u], 3, 2, sep)), p.resolutionVerdict[u])
                         : Cell("-"));
      table->setItem(
          i, kSignalToNoise,
          Cell(Q(FormatFixed(p.signalToNoise[u], 6, 1, sep)), p.signalToNoiseVerdict[u]));
      table->setItem(i, kNoise, Cell(Q(FormatExponent(p.noiseRange[u], 3, 1, sep))));
      QTableWidgetItem* source = Cell(QString::fromLatin1(NoiseSourceName(p.noiseSource[u])));
      source->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      if (p.noiseCut[u]) source->setText(source->text() + tr(" (window cut)"));
      table->setItem(i, kNoiseSource, source);
      if (!shape.problem.empty()) table->item(i, kVial)->setToolTip(Q(shape.problem));
    }
    const int mean = n;
    const int rsd = n + 1;
    const int rsdMax = n + 2;
    table->setItem(mean, kVial, Cell(tr("Mean")));
    table->setItem(rsd, kVial, Cell(tr("RSD, %")));
    table->setItem(rsdMax, kVial, Cell(tr("RSDmax, %")));
    const auto summary = [&](int column, const FigureSummary& f, int precision, int decimals,
                             Verdict rsdVerdict = Verdict::NotJudged) {
      table->setItem(mean, column, Cell(Q(FormatFixed(f.mean, precision, decimals, sep))));
      table->setItem(rsd, column, Cell(Q(FormatFixed(f.rsd, 4, 3, sep)), rsdVerdict));
    };
    summary(kTime, p.retentionTime, 5, 3, p.rsdTimeVerdict);
    summary(kArea, p.area, 6, 3, p.rsdAreaVerdict);
    summary(kHeight, p.height, 4, 4);
    summary(kHalfWidth, p.halfWidth, 4, 4);
    summary(kPlates, p.plates, 7, 0);
    summary(kSymmetry, p.symmetry, 3, 2);
    if (!p.resolution.empty()) summary(kResolution, p.resolutionSummary, 3, 2);
    summary(kSignalToNoise, p.signalToNoiseSummary, 6, 1);
    const QString rsdMaxText =
        std::isfinite(p.rsdMax) ? Q(FormatFixed(p.rsdMax, 3, 2, sep)) : QString("-");
    table->setItem(rsdMax, kTime, Cell(rsdMaxText));
    table->setItem(rsdMax, kArea, Cell(rsdMaxText, p.rsdAreaMaxVerdict));
    table->resizeColumnsToContents();
    tabs_->addTab(table, tr("Peak %1").arg(Integer(static_cast<long long>(k) + 1)));
  }

  QStringList footer;
  footer << Q(RsdMaxNote(r));
  if (r.detector.present) {
    footer << tr("Detector: %1")
                  .arg(Q(SuitabilityDetectorText(
                      r.detector, sep, [](std::string_view text) { return std::string(text); })));
  }
  footer << Q(SuitabilityConclusion(r));
  footer_->setText(footer.join('\n'));
}

}  // namespace valdix
