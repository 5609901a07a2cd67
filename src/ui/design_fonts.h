// SPDX-License-Identifier: GPL-3.0-or-later
// The fonts of the window designs. The designs name Windows fonts at pixel sizes; where a
// family is missing, metric-compatible free fonts stand in, so that the captions still fit the
// designed boxes.
#pragma once

#include <QColor>
#include <QFont>

namespace valdix {

inline constexpr const char* kTahoma = "Tahoma";
inline constexpr const char* kMsSansSerif = "MS Sans Serif";

inline const QColor kNavy(0, 0, 128);

// A design font: family at a pixel size (never points: the designs are laid out in pixels).
QFont DesignFont(const char* family, int pixelSize, bool bold = false, bool underline = false);

// Registers the stand-ins for the design families; call once, before any window is built.
void InstallFontSubstitutes();

}  // namespace valdix
