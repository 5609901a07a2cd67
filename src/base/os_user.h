// SPDX-License-Identifier: GPL-3.0-or-later
// The platform seam for who runs the program: the name the history records with each entry
// and a saved PDF names as its author.
#pragma once

#include <string>

namespace valdix {

// The operating-system user this process runs as; empty when the system does not say.
std::string OperatingSystemUser();

}  // namespace valdix
