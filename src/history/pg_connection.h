// SPDX-License-Identifier: GPL-3.0-or-later
// A PostgreSQL connection setting as text, read without libpq (which may not be there, or not
// loaded yet): how messages name it, and the passwords it holds, which no message may show.
#pragma once

#include <string>
#include <vector>

namespace valdix::history {

// "PostgreSQL (host=db dbname=qc)": the setting without its passwords; "PostgreSQL" alone for
// a keyword=value text that does not parse.
std::string DescribeConnection(const std::string& conninfo);

// Every text of the setting that may be a password, the setting well formed or not: the value
// of each password keyword (quoted or bare, with the bare words after it that a forgotten quote
// left over) and of a postgresql:// address's user part or password parameter, as written and
// percent-decoded.
std::vector<std::string> ConnectionSecrets(const std::string& conninfo);

// The text with every secret replaced by asterisks.
std::string WithoutSecrets(std::string text, const std::vector<std::string>& secrets);

}  // namespace valdix::history
