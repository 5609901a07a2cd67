// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chrom_view.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <utility>

#include "base/format.h"
#include "calc/run.h"
#include "platform/dialogs.h"
#include "platform/native_path.h"
#include "platform/regional.h"
#include "platform/window_place.h"
#include "ui/verdict_colours.h"

namespace valdix {
namespace {

// Shows one inspected chromatogram as a plot beside a rich-text panel of figures. showFor inspects
// the file and opens the window; the constructor keeps the result, derives the status message from
// it, lends it to the plot and has buildPanel turn it into HTML. That HTML is made once, so the
// panel does not follow later changes to the inspection. While the window is open, the plot's
// cursorMoved signal refills the cursor label. Figures in both places use the separator given at
// construction.
QString HintColourName() { return FromRgb(kColourHint).name(); }

}  // namespace

// The inspection is moved into the member, so the body has to read inspection_ and not the emptied
// argument. Qt::Window makes this a window of its own even when it has a parent.
TChromView::TChromView(ChromatogramInspection inspection, char decimalSeparator, QWidget* parent)
    : QWidget(parent, Qt::Window),
      inspection_(std::move(inspection)),
      separator_(decimalSeparator) {
  setObjectName("ChromView");
  const QString name = QFileInfo(QString::fromStdString(inspection_.fileName)).fileName();
  setWindowTitle(tr("Chromatogram - %1").arg(name));
  // Must be set before buildPanel runs below, because the panel starts with this message.
  statusMessage_ = ChromStatusMessage(inspection_);

  plot_ = new ChromPlot(this);
  plot_->setObjectName("plot");
  // The plot keeps this address, so it has to be the member's: the constructor's argument is gone
  // once construction ends.
  plot_->setInspection(&inspection_, separator_);

  reset_ = new QPushButton(tr("Reset"), this);
  reset_->setObjectName("btnReset");
  reset_->setToolTip(tr("Show the whole record"));
  connect(reset_, &QPushButton::clicked, plot_, &ChromPlot::resetView);
  auto* hint = new QLabel(
      tr("Wheel: zoom time \u00B7 Ctrl+wheel: zoom AU \u00B7 drag: pan \u00B7 double-click: all"),
      this);
  hint->setStyleSheet("color: " + HintColourName());
  cursor_ = new QLabel(this);
  cursor_->setObjectName("lblCursor");
  connect(plot_, &ChromPlot::cursorMoved, this, [this](double minutes, double au) {
    cursor_->setText(tr("%1 min   %2 AU").arg(number(minutes, 15, 3), number(au, 15, 5)));
  });

  auto* bar = new QHBoxLayout;
  bar->addWidget(reset_);
  bar->addWidget(hint);
  bar->addStretch(1);
  bar->addWidget(cursor_);

  auto* left = new QVBoxLayout;
  left->addLayout(bar);
  left->addWidget(plot_, 1);

  panel_ = new QLabel(this);
  panel_->setObjectName("lblEvidence");
  panel_->setTextFormat(Qt::RichText);
  panel_->setWordWrap(true);
  panel_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  panel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  panel_->setText(buildPanel());
  panel_->setMargin(6);
  auto* scroll = new QScrollArea(this);
  scroll->setWidget(panel_);
  // The label takes the width of the scroll area, so its text wraps within the fixed 340 pixels
  // and only a long panel scrolls downwards.
  scroll->setWidgetResizable(true);
  scroll->setFixedWidth(340);
  scroll->setFrameShape(QFrame::NoFrame);

  auto* layout = new QHBoxLayout(this);
  // Only the plot side has a stretch factor, so it takes the width gained when the window grows.
  layout->addLayout(left, 1);
  layout->addWidget(scroll);
  resize(1120, 620);
  AddCloseKeys(this);
}

TChromView::~TChromView() = default;

// The inspection runs to its end before the window is built. Its outcome is not tested here: a
// record that cannot be used still gets a window, with the status message in the panel.
TChromView* TChromView::showFor(const QString& path, const AppSettings& settings, QWidget* parent,
                                const RunDescription* description, bool detector) {
  auto* view = new TChromView(InspectChromatogram(NativeFromPath(path), settings.detection,
                                                  settings.measureStart, description, detector),
                              DecimalSeparator(), parent);
  // Closing deletes the view, so the returned pointer must not be used after that.
  view->setAttribute(Qt::WA_DeleteOnClose);
  // Over the window it was opened from, inside that window's screen.
  PlaceWindow(view, parent);
  view->show();
  view->raise();
  view->activateWindow();
  return view;
}

QString TChromView::panelText() const { return panel_->text(); }

QString TChromView::number(double value, int precision, int decimals) const {
  return QString::fromStdString(FormatFixed(value, precision, decimals, separator_));
}

// The result is HTML, not plain text: it belongs in rich text and must not be escaped again.
QString TChromView::exponent(double value) const {
  return QString::fromStdString(ExponentToHtml(FormatExponent(value, 3, 1, separator_)));
}

// Appends the sections in display order, each under its own condition. Some paragraphs are opened
// in one block and closed in a later one, so moving a block can unbalance the tags.
QString TChromView::buildPanel() const {
  const ChromatogramInspection& in = inspection_;
  const auto integer = [](long long v) { return QString::fromStdString(FormatInteger(v)); };
  const QString warnStyle = QStringLiteral("color:#ff0000");
  QString html;
  html += "<p><b>" + QString::fromStdString(in.fileName).toHtmlEscaped() + "</b></p>";
  if (!statusMessage_.isEmpty()) {
    // Escaping comes first; done after the replacement, it would show the inserted line breaks as
    // literal text.
    html += "<p style='" + warnStyle + "'>" + statusMessage_.toHtmlEscaped().replace("\n", "<br>") +
            "</p>";
  }
  // Without samples the file name and the message are all there is to report.
  if (in.samples.empty()) return html;

  html += "<p>";
  if (in.isDetector) html += tr("Detector record") + "<br>";
  // Channels count from 0 in the record and from 1 on screen: channel 0 reads as channel 1.
  html += tr("Wavelength %1 nm (channel %2)").arg(integer(in.wavelength), integer(in.channel + 1)) +
          "<br>";
  // The time step is in minutes, so a step of 0.01 is shown as 0.6 s.
  html +=
      tr("%1 scans, one every %2 s").arg(integer(in.sampleCount), number(in.timeStep * 60, 6, 3));
  if (in.peaksSearched) {
    // One AU is 65536 units: a threshold of 4096 reads as 0.0625 AU. The floating-point divisor
    // keeps the fraction.
    html += "<br>" + tr("Level %1 AU (%2 units), minimal width %3 scans")
                         .arg(number(in.threshold / 65536.0, 15, 6), integer(in.threshold),
                              integer(in.minWidth));
  }
  html += "</p>";

  if (in.peaksSearched) {
    html += "<p>" +
            tr("%1 peaks found; %2 of %3 selected")
                .arg(integer(static_cast<long long>(in.peaks.size())), integer(in.selectedCount),
                     integer(in.numberOfPeaks)) +
            "</p>";
    html += "<table cellspacing='0' cellpadding='2'><tr><th align='left'>" + tr("No.") +
            "</th><th align='right'>" + tr("Time, min") + "</th><th align='right'>" +
            tr("Area, AU\u00B7\u00B5l") + "</th><th align='right'>" + tr("Height, AU") +
            "</th></tr>";
    for (const InspectedPeak& p : in.peaks) {
      // These are the plot's kSelectedFill, kSkippedFill and kOtherFill written as text; change
      // both places together. The number is tested first, so a peak with number 0 that is among
      // the highest gets orange and a dash.
      const QString colour = p.number > 0 ? "#bfd7f5" : p.highest ? "#f5d5a8" : "#e2e2e2";
      html += "<tr style='background-color:" + colour + "'><td>" +
              (p.number > 0 ? integer(p.number) : QStringLiteral("-")) + "</td><td align='right'>" +
              number(p.entry.retentionTime, 5, 3) + "</td><td align='right'>" +
              number(p.entry.area, 6, 3) + "</td><td align='right'>" +
              number(p.entry.height, 5, 4) + "</td></tr>";
    }
    html += "</table>";
    // The file's own peak table, beside Valdix's: a reviewer compares, nothing uses it.
    if (!in.filePeaks.empty()) {
      // Nested in the peak search block, so the file's table appears only when peaks were searched
      // as well.
      html += "<p>" + tr("Peak table of the file (not used for any figure)") + "</p>";
      html += "<table cellspacing='0' cellpadding='2'><tr><th align='right'>" + tr("t, min") +
              "</th><th align='right'>" + tr("Area (file units)") + "</th></tr>";
      for (const FilePeak& p : in.filePeaks) {
        html += "<tr><td align='right'>" + number(p.retentionTime, 5, 3) +
                "</td><td align='right'>" + number(p.area, 6, 3) + "</td></tr>";
      }
      html += "</table>";
    }
    html += "<p style='color:" + HintColourName() + "'>" +
            tr("Shaded: the area, the signal integrated from zero. Blue: selected, numbered "
               "as in the results grid. Orange: among the %1 highest but not above the "
               "minimal area. Grey: not used. Dashed: the level.")
                .arg(integer(in.numberOfPeaks)) +
            "</p>";
  }

  if (in.isDetector) {
    const DetectorEvidence& e = in.evidence;
    // Used for the labels only. The drift and noise figures are printed as the evidence holds
    // them; multiplying them here would change the values the labels describe.
    const double scale = kSignalScaleFactor;
    html += "<p><b>" + tr("Detector evidence") + "</b><br>";
    if (!e.fitDefined) {
      html += "<span style='" + warnStyle + "'>" +
              tr("Too few samples after the measure start for a line fit.") + "</span>";
    } else {
      // fitStart is a scan index: scan 300 at 0.01 min per scan gives 3 min.
      html += tr("Fit from %1 min over %2 scans (%3 min)")
                  .arg(number(e.fitStart * in.timeStep, 15, 3), integer(e.fitCount),
                       number(e.fitMinutes, 15, 2)) +
              "<br>";
      html += tr("Drift (slope \u00D7 %1): %2 AU/h").arg(number(scale, 4, 3), exponent(e.drift));
      html += "</p><table cellspacing='0' cellpadding='2'>";
      // Builds one table row. A judged figure is set in bold and gets the word in the third
      // column; the other rows leave that cell empty, so the columns stay aligned.
      const auto row = [&](const QString& label, double value, bool judged) {
        const QString open = judged ? QStringLiteral("<b>") : QString();
        const QString close = judged ? QStringLiteral("</b>") : QString();
        return "<tr><td>" + open + label + close + "</td><td align='right'>" + open +
               exponent(value) + " AU" + close + "</td><td>" +
               (judged ? "<b>" + tr("judged") + "</b>" : QString()) + "</td></tr>";
      };
      html += "<tr><th align='left' colspan='3'>" +
              tr("Noise, all \u00D7 %1").arg(number(scale, 4, 3)) + "</th></tr>";
      html += row(tr("4 \u00D7 residual SD"), e.noise4SD, true);
      html += row(tr("6 \u00D7 residual SD"), e.noise6SD, false);
      html += row(tr("RMS of residuals"), e.noiseRMS, false);
      html += row(tr("peak-to-peak, mean of %1 \u00D7 %2 min (ASTM E685 style)")
                      .arg(integer(e.segmentCount), number(kNoiseSegmentMinutes, 2, 1)),
                  e.noisePeakToPeak, false);
      html += "</table><p>";
      // The warning comes on top of the figures and does not replace them: the rows above are
      // written either way.
      if (e.flatWarning) {
        html += "<span style='" + warnStyle + "'><b>" +
                tr("Flat record: the signal stays at one value for %1 min (%2 scans) from "
                   "%3 min. A working detector's noise moves the signal well within %4 min; "
                   "over this stretch drift and noise are understated.")
                    .arg(number(e.constantMinutes, 15, 2), integer(e.constantCount),
                         number(e.constantFromMinutes, 15, 2), number(kFlatStretchMinutes, 4, 0)) +
                "</b></span><br>";
      }
      // This SD is the one without the factor named in the table heading, so four times it need
      // not equal the first row.
      html += tr("Residual SD before scaling: %1 AU").arg(exponent(e.fit.residualSD)) + "<br>";
      html += "<span style='color:" + HintColourName() + "'>" +
              tr("Red: the fitted line over the measured window (dotted edges). Pink band: "
                 "the line \u00B1 %1 residual SD, before scaling.")
                  .arg(number(ChromPlot::kBandSDs, 1, 0)) +
              "</span>";
    }
    // Closes the paragraph that either branch left open: the one with the heading when there is no
    // fit, the one with the legend otherwise. The recording time is shown in both cases.
    html += "</p><p>" + tr("Recording %1 min").arg(number(e.durationMinutes, 15, 2));
    if (e.shorterThanOneHour) {
      html += "<br><span style='" + warnStyle + "'><b>" +
              tr("Shorter than one hour, the span over which drift is conventionally "
                 "defined.") +
              "</b></span>";
    }
    html += "</p>";
  }
  return html;
}

}  // namespace valdix
