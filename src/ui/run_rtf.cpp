// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/run_rtf.h"

#include "base/format.h"
#include "report/run_texts.h"

namespace valdix {
namespace {

// The plus-minus sign as the Windows-1251 byte, in which the RTF of the boxes is handed over.
constexpr char kRtfPlusMinus = static_cast<char>(0xB1);

std::string RtfDocument(const std::string& text) { return "{\\rtf " + text + " \\par}"; }

}  // namespace

std::string DriftRtf(const DetectorFigures& f, char sep) {
  std::string text = ExponentToRtf(DetectorFigureText(f.drift, sep));
  text.push_back(kRtfPlusMinus);
  text += ExponentToRtf(DetectorFigureText(f.driftUncertainty, sep));
  return RtfDocument(text);
}

std::string NoiseRtf(const DetectorFigures& f, char sep) {
  return RtfDocument(ExponentToRtf(DetectorFigureText(f.noise, sep)));
}

}  // namespace valdix
