// SPDX-License-Identifier: GPL-3.0-or-later
// The chromatogram view: a window over one file as loading sees it - the plot (ChromPlot) and
// a side panel with the file's figures: the peaks the search finds and which of them are
// selected, and for a detector record the noise figures beside the judged one.
#pragma once

#include <QString>
#include <QWidget>

#include "calc/examine.h"
#include "calc/settings.h"
#include "ui/chrom_plot.h"

class QLabel;
class QPushButton;

namespace valdix {

class TChromView : public QWidget {
  Q_OBJECT

 public:
  // A top-level, non-modal window over one inspected file.
  explicit TChromView(ChromatogramInspection inspection, char decimalSeparator,
                      QWidget* parent = nullptr);
  ~TChromView() override;

  // Inspects the file at path with the current settings (detection settings and measure
  // start) and shows the window; it deletes itself when closed. The caller does not own it.
  // description and detector: the run description and detector mark the run applies.
  static TChromView* showFor(const QString& path, const AppSettings& settings,
                             QWidget* parent = nullptr, const RunDescription* description = nullptr,
                             bool detector = false);

  const ChromatogramInspection& inspection() const { return inspection_; }
  ChromPlot* plot() const { return plot_; }
  // The side panel's text (rich text), and the message shown when the file did not load.
  QString panelText() const;
  QString statusMessage() const { return statusMessage_; }

 private:
  QString buildPanel() const;
  QString number(double value, int precision, int decimals) const;
  QString exponent(double value) const;

  ChromatogramInspection inspection_;
  char separator_;
  QString statusMessage_;
  ChromPlot* plot_ = nullptr;
  QLabel* panel_ = nullptr;
  QLabel* cursor_ = nullptr;
  QPushButton* reset_ = nullptr;
};

}  // namespace valdix
