// SPDX-License-Identifier: GPL-3.0-or-later
// A text of the layers below Qt kept as what it says rather than as finished words: the
// designed English, its translation id and its arguments. The run's reasons and messages are
// made once and shown by outputs of different languages (the window and the summary in the
// program's, the pages in theirs, the JSON and the history in the designed English); each
// output renders the same value, so none of them reads another's words.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/string_table.h"

namespace valdix {

class TypedText {
 public:
  TypedText() = default;
  // The words of the data (a path, a name from a file, a number already formatted), never
  // translated. Implicit, so that such words stand wherever a text is expected.
  TypedText(std::string words);  // NOLINT(google-explicit-constructor)
  TypedText(const char* words) : TypedText(std::string(words)) {}  // NOLINT

  // A text under its own id ("valdix-<area>-<name>"), %1, %2, ... standing for args. Both
  // first arguments are literals: scripts/text_ids.py reads them from the sources.
  static TypedText Translated(std::string_view id, std::string_view english,
                              std::initializer_list<TypedText> args = {});
  // An entry of the string table.
  static TypedText Entry(StrId id);

  // The text in the designed English, whatever the language.
  std::string English() const;
  // The text in the current language (the thread's ScopedTextLanguage, or the program's).
  std::string Render() const;

  bool empty() const { return parts_.empty(); }
  // Followed by another text.
  TypedText& operator+=(const TypedText& next);
  friend TypedText operator+(TypedText a, const TypedText& b) { return a += b; }
  // The same words in English: the same reason, whichever output shows it.
  friend bool operator==(const TypedText& a, const TypedText& b) {
    return a.English() == b.English();
  }

 private:
  struct Part {
    std::string id;  // empty: words of the data
    std::string english;
    std::vector<TypedText> args;
  };
  std::string Text(bool english) const;
  std::vector<Part> parts_;
};

// Every text of the list rendered in the current language, or in English.
std::vector<std::string> RenderAll(const std::vector<TypedText>& texts);
std::vector<std::string> EnglishAll(const std::vector<TypedText>& texts);

}  // namespace valdix
