// SPDX-License-Identifier: GPL-3.0-or-later
// The RTF texts of the main window's drift and noise boxes. The plus-minus sign is the
// Windows-1251 byte 0xB1, the code page in which the boxes take their RTF.
#pragma once

#include <string>

#include "calc/stats.h"

namespace valdix {

// "{\rtf 1.53*10\super -4\nosupersub \xB1...  \par}": drift and its uncertainty.
std::string DriftRtf(const DetectorFigures& f, char sep);
std::string NoiseRtf(const DetectorFigures& f, char sep);

}  // namespace valdix
