// SPDX-License-Identifier: GPL-3.0-or-later
// A report document filled with texts as long as real laboratories write them: long serial
// numbers, sample names, eluents and columns, 250-character paths, fifteen used files.
#pragma once

#include <string>

#include "report/document.h"

namespace valdix::testsupport {

// A path of exactly `length` bytes ending in `name`, in folders as a laboratory names them.
std::string LongPath(const std::string& name, std::size_t length = 250);

ReportDocument LongTextDocument();

// The footer time as an en_US system writes it.
inline constexpr const char* kLongTimeText = "5:13:46 AM";

}  // namespace valdix::testsupport
