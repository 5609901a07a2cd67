// SPDX-License-Identifier: GPL-3.0-or-later
// The visible manifestation of a signature: the signer's name, the time with its UTC offset
// and the meaning, on the signature line that the page's design draws for it.
#pragma once

#include <string>
#include <vector>

#include "sign/signing.h"

namespace valdix::sign {

// The placements on the pages of a report, given each page's design ("DR", "ADR", ... or
// empty for a page that names none): "performed" on the operator's line, "approved" on the
// authority's, "reviewed" on a line of its own below or above them; on every page that has
// such a line. Empty when no page has one, or when the outlines cannot be drawn (a build
// without FreeType): the signature is then invisible, as it is valid all the same.
std::vector<Placement> ManifestationPlacements(const std::vector<std::string>& pageDesigns,
                                               Meaning meaning, const std::string& name,
                                               const std::string& time);

}  // namespace valdix::sign
