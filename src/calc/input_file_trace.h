// SPDX-License-Identifier: GPL-3.0-or-later
// One listed file as a run loaded it, for the trace of the run's inputs (report/trace.h).
#pragma once

#include <cstdint>
#include <string>

namespace valdix {

struct InputFileTrace {
  std::string path;  // as the file list holds it
  // Of the bytes the run calculated with; empty for a file the run did not use (it could not
  // be read or loaded), so that no digest vouches for bytes nobody calculated with.
  std::string sha256Hex;
  std::uint64_t sizeBytes = 0;
};

}  // namespace valdix
