// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/typed_text.h"

#include <utility>

namespace valdix {

// Holds a message as a list of parts, so that its language can be chosen when it is shown and not
// when it is built. A part without an id is plain words, the same in every language; one with an
// id carries its English and its arguments, which are messages themselves. Text walks the parts in
// order and joins the results.
TypedText::TypedText(std::string words) {
  if (!words.empty()) parts_.push_back({std::string(), std::move(words), {}});
}

TypedText TypedText::Translated(std::string_view id, std::string_view english,
                                std::initializer_list<TypedText> args) {
  TypedText text;
  text.parts_.push_back({std::string(id), std::string(english), args});
  return text;
}

TypedText TypedText::Entry(StrId id) {
  const int number = static_cast<int>(id);
  TypedText text;
  // The English is copied here; a translation is looked up by the id at each Render.
  text.parts_.push_back({StrIdText(number), EnglishStr(number), {}});
  return text;
}

TypedText& TypedText::operator+=(const TypedText& next) {
  parts_.insert(parts_.end(), next.parts_.begin(), next.parts_.end());
  return *this;
}

std::string TypedText::Text(bool english) const {
  std::string out;
  for (const Part& part : parts_) {
    if (part.id.empty()) {
      out += part.english;
      continue;
    }
    std::vector<std::string> args;
    args.reserve(part.args.size());
    // Arguments are rendered first and in the same language choice as the text around them, to any
    // depth; their order decides which of %1, %2 they fill.
    for (const TypedText& arg : part.args) args.push_back(arg.Text(english));
    out += english ? EnglishWith(part.english, args) : TranslatedWith(part.id, part.english, args);
  }
  return out;
}

std::string TypedText::English() const { return Text(true); }
std::string TypedText::Render() const { return Text(false); }

std::vector<std::string> RenderAll(const std::vector<TypedText>& texts) {
  std::vector<std::string> out;
  out.reserve(texts.size());
  for (const TypedText& t : texts) out.push_back(t.Render());
  return out;
}

std::vector<std::string> EnglishAll(const std::vector<TypedText>& texts) {
  std::vector<std::string> out;
  out.reserve(texts.size());
  for (const TypedText& t : texts) out.push_back(t.English());
  return out;
}

}  // namespace valdix
