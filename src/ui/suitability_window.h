// SPDX-License-Identifier: GPL-3.0-or-later
// The system-suitability window: the pharmacopoeial figures of the last run, one table per
// selected peak (a row per injection, then the means, RSDs and RSDmax), verdicts coloured as
// in the results grid. It shows what the run computed and changes nothing.
#pragma once

#include <QWidget>

#include "calc/suitability.h"

class QLabel;
class QTabWidget;
class QTableWidget;

namespace valdix {

class TSuitability : public QWidget {
  Q_OBJECT

 public:
  explicit TSuitability(QWidget* parent = nullptr);

  // Shows a run's figures; numbers with the given decimal separator.
  void showResult(const SuitabilityResult& result, char separator);
  // Back to "no figures", as when the file list has changed since the run.
  void clearResult();

  // The table of peak k (0-based), or null; for the tests.
  QTableWidget* peakTable(int k) const;
  QString headerText() const;
  QString footerText() const;

  // Column order of every peak table.
  enum Column {
    kVial,
    kTime,
    kArea,
    kHeight,
    kHalfWidth,
    kPlates,
    kSymmetry,
    kResolution,
    kSignalToNoise,
    kNoise,
    kNoiseSource,
    kColumnCount
  };

 private:
  QLabel* header_;
  QTabWidget* tabs_;
  QLabel* footer_;
};

}  // namespace valdix
