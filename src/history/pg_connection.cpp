// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/pg_connection.h"

#include <algorithm>
#include <cctype>

namespace valdix::history {
namespace {

bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// libpq reads a setting as an address only when it begins as one.
bool IsAddress(const std::string& conninfo) {
  return conninfo.rfind("postgresql://", 0) == 0 || conninfo.rfind("postgres://", 0) == 0;
}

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

std::string PercentDecoded(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() &&
        std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string Unescaped(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

void Add(std::vector<std::string>& secrets, const std::string& secret) {
  if (!secret.empty()) secrets.push_back(secret);
}

// password = value, in keyword=value texts and in an address's parameters alike.
void KeywordSecrets(const std::string& s, std::vector<std::string>& secrets) {
  std::string lower = s;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (std::size_t k = lower.find("password"); k != std::string::npos;
       k = lower.find("password", k + 1)) {
    std::size_t i = k + 8;
    while (i < s.size() && IsSpace(s[i])) ++i;
    if (i >= s.size() || s[i] != '=') continue;
    ++i;
    while (i < s.size() && IsSpace(s[i])) ++i;
    if (i < s.size() && s[i] == '\'') {
      // Quoted: up to the closing quote, or to the end where it is missing.
      std::size_t end = ++i;
      while (end < s.size() && s[end] != '\'') end += s[end] == '\\' ? 2U : 1U;
      const std::string value = s.substr(i, std::min(end, s.size()) - i);
      Add(secrets, value);
      Add(secrets, Unescaped(value));
      continue;
    }
    // Bare: up to a blank that no backslash escapes, as libpq reads it.
    std::size_t end = i;
    while (end < s.size() && !IsSpace(s[end])) end += s[end] == '\\' ? 2U : 1U;
    end = std::min(end, s.size());
    const std::string value = s.substr(i, end - i);
    for (const std::string& v : {value, Unescaped(value)}) {
      Add(secrets, v);
      // An address's parameter ends at the next '&'; a quote inside the word may start a
      // quoted value where the setting is read otherwise.
      const std::string parameter = v.substr(0, v.find('&'));
      Add(secrets, parameter);
      Add(secrets, PercentDecoded(parameter));
      Add(secrets, v.substr(0, v.find('\'')));
    }
    // "password=my secret": the bare words up to the next keyword were meant as the password
    // too, and libpq's complaint quotes them.
    std::size_t wordStart = end;
    std::string whole = value;
    while (true) {
      while (wordStart < s.size() && IsSpace(s[wordStart])) ++wordStart;
      std::size_t wordEnd = wordStart;
      while (wordEnd < s.size() && !IsSpace(s[wordEnd]) && s[wordEnd] != '=') ++wordEnd;
      if (wordEnd == wordStart) break;
      std::size_t after = wordEnd;
      while (after < s.size() && IsSpace(s[after])) ++after;
      if (after < s.size() && s[after] == '=') break;  // the next keyword
      Add(secrets, s.substr(wordStart, wordEnd - wordStart));
      whole = s.substr(i, wordEnd - i);
      wordStart = wordEnd;
    }
    Add(secrets, whole);
  }
}

// postgresql://user:password@host: the user part ends at the first '@' before the path (as
// libpq reads it), or, in a text that does not parse, at the last '@' of all.
void AddressSecrets(const std::string& s, std::vector<std::string>& secrets) {
  if (!IsAddress(s)) return;
  const std::size_t scheme = s.find("://");
  const std::size_t start = scheme + 3;
  const std::size_t pathStart = s.find_first_of("/?", start);
  std::vector<std::size_t> ends;
  const std::size_t first = s.find('@', start);
  if (first != std::string::npos && (pathStart == std::string::npos || first < pathStart)) {
    ends.push_back(first);
  }
  const std::size_t last = s.rfind('@');
  if (last != std::string::npos && last >= start) ends.push_back(last);
  for (const std::size_t end : ends) {
    const std::size_t colon = s.find(':', start);
    if (colon == std::string::npos || colon >= end) continue;
    const std::string value = s.substr(colon + 1, end - colon - 1);
    Add(secrets, value);
    Add(secrets, PercentDecoded(value));
  }
}

}  // namespace

namespace {

std::string Description(const std::string& conninfo) {
  if (IsAddress(conninfo)) return "PostgreSQL (" + AddressWithoutPassword(conninfo) + ")";
  std::string text;
  std::size_t i = 0;
  const auto skipSpace = [&] {
    while (i < conninfo.size() && IsSpace(conninfo[i])) ++i;
  };
  while (true) {
    skipSpace();
    if (i >= conninfo.size()) break;
    std::string keyword;
    while (i < conninfo.size() && conninfo[i] != '=' && !IsSpace(conninfo[i])) {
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
      while (i < conninfo.size() && !IsSpace(conninfo[i])) {
        if (conninfo[i] == '\\' && i + 1 < conninfo.size()) ++i;
        value += conninfo[i++];
      }
    }
    if (value.empty() || keyword == "password") continue;
    if (!text.empty()) text += ' ';
    text.append(keyword).append("=").append(value);
  }
  return "PostgreSQL (" + text + ")";
}

}  // namespace

// The password keyword is left out as the setting is read; what a malformed setting hides in
// other words is taken out by the secrets' filter as well.
std::string DescribeConnection(const std::string& conninfo) {
  return WithoutSecrets(Description(conninfo), ConnectionSecrets(conninfo));
}

std::vector<std::string> ConnectionSecrets(const std::string& conninfo) {
  std::vector<std::string> secrets;
  KeywordSecrets(conninfo, secrets);
  AddressSecrets(conninfo, secrets);
  // Longest first, so that a password is hidden whole before a word of it is.
  std::sort(secrets.begin(), secrets.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  secrets.erase(std::unique(secrets.begin(), secrets.end()), secrets.end());
  return secrets;
}

std::string WithoutSecrets(std::string text, const std::vector<std::string>& secrets) {
  // Every place of every secret is found in the text as it is, then each stretch they cover is
  // masked once: hiding one secret first could break up the place of another.
  std::vector<bool> hidden(text.size(), false);
  for (const std::string& secret : secrets) {
    // A word of one or two letters is hidden only where it stands alone: inside other words
    // it tells nothing, and hiding it there would garble the message.
    const bool wordOnly = secret.size() < 3;
    for (std::size_t at = text.find(secret); at != std::string::npos;
         at = text.find(secret, at + 1)) {
      const std::size_t end = at + secret.size();
      if (wordOnly &&
          ((at > 0 && IsWordChar(text[at - 1])) || (end < text.size() && IsWordChar(text[end])))) {
        continue;
      }
      std::fill(hidden.begin() + static_cast<std::ptrdiff_t>(at),
                hidden.begin() + static_cast<std::ptrdiff_t>(end), true);
    }
  }
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!hidden[i]) {
      out += text[i];
    } else if (i == 0 || !hidden[i - 1]) {
      out += "*****";
    }
  }
  return out;
}

}  // namespace valdix::history
