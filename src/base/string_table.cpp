// SPDX-License-Identifier: GPL-3.0-or-later
// The string table is embedded from resources/strings.txt and parsed on first use. Each line is
// "<number><TAB><text>"; the text is everything after the tab, taken verbatim (trailing blanks
// matter), with "\n" standing for a line feed and "\\" for a backslash. Lines that begin with
// '#' and blank lines are comments.
#include "base/string_table.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace valdix::resources {
std::string_view StringTableText();
}

namespace valdix {
namespace {

std::string Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      if (text[i + 1] == 'n') {
        out.push_back('\n');
        ++i;
        continue;
      }
      if (text[i + 1] == '\\') {
        out.push_back('\\');
        ++i;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

std::unordered_map<int, std::string> Parse(std::string_view data) {
  std::unordered_map<int, std::string> table;
  while (!data.empty()) {
    const std::size_t end = data.find('\n');
    std::string_view line = data.substr(0, end);
    data.remove_prefix(end == std::string_view::npos ? data.size() : end + 1);
    // A file saved with Windows line ends must not gain a CR at the end of every text.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) continue;
    int number = 0;
    const auto res = std::from_chars(line.data(), line.data() + tab, number);
    if (res.ec != std::errc() || res.ptr != line.data() + tab) continue;
    table.emplace(number, Unescape(line.substr(tab + 1)));
  }
  return table;
}

// One registered language: its texts, or what makes them on first use.
struct Registered {
  std::mutex making;
  std::atomic<bool> made{false};
  std::function<TextTranslation()> make;
  TextTranslation texts;
};

// Registered before threads start, the languages never changed after: read without a lock.
// A language registered again keeps its place, so that texts handed out stay where they are.
std::map<std::string, std::unique_ptr<Registered>>& Translations() {
  static std::map<std::string, std::unique_ptr<Registered>> translations;
  return translations;
}

Registered& Slot(const std::string& language) {
  std::unique_ptr<Registered>& slot = Translations()[language];
  if (!slot) slot = std::make_unique<Registered>();
  return *slot;
}

const TextTranslation* Find(const std::string& language) {
  const auto it = Translations().find(language);
  if (it == Translations().end()) return nullptr;
  Registered& r = *it->second;
  if (!r.made.load(std::memory_order_acquire)) {
    const std::lock_guard<std::mutex> lock(r.making);
    if (!r.made.load(std::memory_order_relaxed)) {
      if (r.make) r.texts = r.make();
      r.make = nullptr;
      r.made.store(true, std::memory_order_release);
    }
  }
  return &r.texts;
}

const TextTranslation* programLanguage = nullptr;
// Set by a scope: the scope's language, null for the designed English.
thread_local const TextTranslation* scopedLanguage = nullptr;
thread_local bool scoped = false;

const TextTranslation* Current() { return scoped ? scopedLanguage : programLanguage; }

}  // namespace

void RegisterTranslation(const std::string& language, TextTranslation texts) {
  Registered& r = Slot(language);
  const std::lock_guard<std::mutex> lock(r.making);
  r.texts = std::move(texts);
  r.make = nullptr;
  r.made.store(true, std::memory_order_release);
}

void RegisterTranslationOnDemand(const std::string& language,
                                 std::function<TextTranslation()> make) {
  Registered& r = Slot(language);
  const std::lock_guard<std::mutex> lock(r.making);
  r.texts.clear();
  r.make = std::move(make);
  r.made.store(false, std::memory_order_release);
}

const TextTranslation* RegisteredTranslation(const std::string& language) { return Find(language); }

void SetTextLanguage(const std::string& language) { programLanguage = Find(language); }

ScopedTextLanguage::ScopedTextLanguage(const std::string& language)
    : previous_(scopedLanguage), hadPrevious_(scoped) {
  scopedLanguage = Find(language);
  scoped = true;
}

ScopedTextLanguage::~ScopedTextLanguage() {
  scopedLanguage = previous_;
  scoped = hadPrevious_;
}

const std::string& TranslatedText(const std::string& id, const std::string& english) {
  if (const TextTranslation* texts = Current()) {
    const auto it = texts->find(id);
    if (it != texts->end()) return it->second;
  }
  return english;
}

namespace {
template <class Args>
std::string Substituted(std::string_view text, const Args& args) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    const auto n = static_cast<std::size_t>(next - '1');
    if (text[i] == '%' && next >= '1' && next <= '9' && n < args.size()) {
      out += *(args.begin() + static_cast<std::ptrdiff_t>(n));
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

std::string_view CurrentText(std::string_view id, std::string_view english) {
  if (const TextTranslation* texts = Current()) {
    const auto it = texts->find(std::string(id));
    if (it != texts->end()) return it->second;
  }
  return english;
}
}  // namespace

std::string Translated(std::string_view id, std::string_view english,
                       std::initializer_list<std::string_view> args) {
  return Substituted(CurrentText(id, english), args);
}

std::string TranslatedWith(std::string_view id, std::string_view english,
                           const std::vector<std::string>& args) {
  return Substituted(CurrentText(id, english), args);
}

std::string EnglishWith(std::string_view english, const std::vector<std::string>& args) {
  return Substituted(english, args);
}

std::string StrIdText(int number) { return "valdix-" + std::to_string(number); }

namespace {
const std::unordered_map<int, std::string>& Table() {
  static const std::unordered_map<int, std::string> table = Parse(resources::StringTableText());
  return table;
}
}  // namespace

std::vector<int> StrNumbers() {
  std::vector<int> numbers;
  for (const auto& entry : Table()) numbers.push_back(entry.first);
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

const std::string& EnglishStr(int number) {
  const auto& table = Table();
  static const std::string empty;
  const auto it = table.find(number);
  return it == table.end() ? empty : it->second;
}

const std::string& Str(int number) {
  const std::string& english = EnglishStr(number);
  if (Current() == nullptr) return english;
  return TranslatedText(StrIdText(number), english);
}

}  // namespace valdix
