// SPDX-License-Identifier: GPL-3.0-or-later
// The files the whole-run tests of the core and of the desktop program calculate over.
#pragma once

#include <cstddef>

#include "support/chrom_writer.h"

namespace valdix::testsupport {

// Three peaks of 0.5 AU on two channels (250 and 300 nm), 10 scans per second for 5 minutes,
// with a complete description; `shift` moves the peaks a little so that repeated injections
// differ.
InstrumentFile RunChromatogramFile(int vial, double shift = 0, int peakCount = 3);

// A detector record on 250 nm, 10 scans per second, two beams, lower cell.
InstrumentFile RunDetectorFile(double driftPerHour, std::size_t scans = 6000, double noise = 1e-6);

}  // namespace valdix::testsupport
