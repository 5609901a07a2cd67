// SPDX-License-Identifier: GPL-3.0-or-later
// The PostgreSQL history's stand-in for builds without libpq (the Windows build): a history
// set to a laboratory's server is refused with a message that says so, and the connection is
// still described without its password.
#include <cctype>
#include <memory>

#include "history/store.h"

namespace valdix::history {

std::unique_ptr<HistoryStore> OpenPostgresStore(const Location& location, OpenMode,
                                                const StoreOptions&) {
  throw HistoryError("The history at " + location.Describe() +
                     " cannot be opened: this build of Valdix keeps its history in SQLite only;"
                     " a PostgreSQL history needs the Linux build");
}

namespace {

// A postgresql:// address without the password of its user part or of its parameters.
std::string AddressWithoutPassword(std::string address) {
  const std::size_t scheme = address.find("://") + 3;
  const std::size_t hostEnd = address.find_first_of("/?", scheme);
  const std::size_t at =
      address.rfind('@', hostEnd == std::string::npos ? address.size() : hostEnd);
  if (at != std::string::npos && at >= scheme) {
    const std::size_t colon = address.find(':', scheme);
    if (colon != std::string::npos && colon < at) address.erase(colon, at - colon);
  }
  const std::size_t query = address.find('?');
  if (query == std::string::npos) return address;
  std::string kept;
  std::size_t start = query + 1;
  while (start <= address.size()) {
    std::size_t end = address.find('&', start);
    if (end == std::string::npos) end = address.size();
    const std::string parameter = address.substr(start, end - start);
    if (!parameter.empty() && parameter.rfind("password=", 0) != 0) {
      kept += (kept.empty() ? "?" : "&") + parameter;
    }
    start = end + 1;
  }
  return address.substr(0, query) + kept;
}

}  // namespace

// The connection string without a password, should somebody have put one in it; libpq's own
// parser is not there, so keyword=value pairs (values plain or in single quotes) are read here.
std::string DescribeConnection(const std::string& conninfo) {
  if (conninfo.find("://") != std::string::npos) {
    return "PostgreSQL (" + AddressWithoutPassword(conninfo) + ")";
  }
  std::string text;
  std::size_t i = 0;
  const auto skipSpace = [&] {
    while (i < conninfo.size() && std::isspace(static_cast<unsigned char>(conninfo[i]))) ++i;
  };
  while (true) {
    skipSpace();
    if (i >= conninfo.size()) break;
    std::string keyword;
    while (i < conninfo.size() && conninfo[i] != '=' &&
           !std::isspace(static_cast<unsigned char>(conninfo[i]))) {
      keyword += conninfo[i++];
    }
    skipSpace();
    if (i >= conninfo.size() || conninfo[i] != '=') return "PostgreSQL";
    ++i;
    skipSpace();
    std::string value;
    if (i < conninfo.size() && conninfo[i] == '\'') {
      ++i;
      while (i < conninfo.size() && conninfo[i] != '\'') {
        if (conninfo[i] == '\\' && i + 1 < conninfo.size()) ++i;
        value += conninfo[i++];
      }
      if (i >= conninfo.size()) return "PostgreSQL";
      ++i;
    } else {
      while (i < conninfo.size() && !std::isspace(static_cast<unsigned char>(conninfo[i]))) {
        if (conninfo[i] == '\\' && i + 1 < conninfo.size()) ++i;
        value += conninfo[i++];
      }
    }
    if (value.empty() || keyword == "password") continue;
    if (!text.empty()) text += ' ';
    text += keyword + "=" + value;
  }
  return "PostgreSQL (" + text + ")";
}

}  // namespace valdix::history
