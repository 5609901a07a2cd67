// SPDX-License-Identifier: GPL-3.0-or-later
// JSON text appended straight into one string, laid out exactly as nlohmann::json's
// dump(2, ' ', false, error_handler_t::replace) lays out the same document: two-space indent,
// "name": value, [] and {} when empty, numbers and strings as nlohmann writes them. The
// command-line tool's output is several megabytes; building a tree of it first, then its text,
// took a third of a run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace valdix::cli {

class JsonWriter {
 public:
  // baseDepth: the depth at which the value written will stand in a larger document (see
  // Raw); every line is indented for it. 0 for a document of its own.
  explicit JsonWriter(std::size_t baseDepth = 0) : base_(baseDepth) {}

  // The members of every object come in ascending byte order of their names, the order
  // nlohmann::json keeps them in; each name is checked against the one before it, and a name
  // out of order or repeated throws std::logic_error, as do a value without its name in an
  // object, a name in an array, and an end that does not match its begin.
  JsonWriter& Key(std::string_view name);

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();

  void Null();
  void Bool(bool value);
  void Int(std::int64_t value);
  void UInt(std::uint64_t value);
  // The shortest text that reads back as the same double (at most 17 significant digits);
  // null for NaN and infinities.
  void Number(double value);
  void String(std::string_view text);
  // A whole value as another writer wrote it, with Depth() of this one as its baseDepth, so
  // that parts of one document can be written on several threads and joined.
  void Raw(std::string_view value);
  // The same, kept as a piece of the document of its own rather than copied into the text:
  // the parts of a long run's text are megabytes.
  void Raw(std::string&& value);
  // Array elements that a fragment writer (Elements below) wrote for the depth given, as a
  // piece of their own; the array stays open. Throws std::logic_error outside an array, or
  // when depth is not that of this array's elements.
  void Elements(std::string&& fragment, std::size_t depth);
  // A whole value given later (Fill) with the index returned, as a piece of its own: the text
  // around it need not wait for it.
  std::size_t Hole();
  void Fill(std::size_t hole, std::string value) { pieces_.at(hole) = std::move(value); }
  // A writer of consecutive elements of an array whose elements stand at depth, to be put in
  // with Elements: each value is one element; continues tells whether elements come before
  // the first of them.
  static JsonWriter ElementsWriter(std::size_t depth, bool continues) {
    JsonWriter w(depth);
    w.fragment_ = true;
    w.fragmentEmpty_ = !continues;
    return w;
  }
  // Open objects and arrays (the base depth not counted).
  std::size_t Depth() const { return depth_; }

  // One value by its C++ type, typed as nlohmann::json types it: bool, signed and unsigned
  // integers, floating point, text, nullptr.
  template <typename T>
  void Value(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
      Bool(value);
    } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
      Null();
    } else if constexpr (std::is_floating_point_v<T>) {
      Number(static_cast<double>(value));
    } else if constexpr (std::is_integral_v<T>) {
      static_assert(!std::is_same_v<T, char>, "a char is no number here");
      if constexpr (std::is_signed_v<T>) {
        Int(value);
      } else {
        UInt(value);
      }
    } else {
      String(std::string_view(value));
    }
  }
  template <typename T>
  void Member(std::string_view name, const T& value) {
    Key(name);
    Value(value);
  }

  // The text so far, when nothing was kept as a piece of its own; a whole document once every
  // object and array is closed.
  std::string_view Text() const { return {out_.data(), used_}; }
  // The whole text, the pieces joined.
  std::string Take();
  // The text in pieces, in order, to be written one after the other.
  std::vector<std::string> TakePieces();
  void Reserve(std::size_t bytes) {
    if (out_.size() < bytes) out_.resize(bytes);
  }

 private:
  struct Level {
    bool object = false;
    bool empty = true;
    bool keyPending = false;
    std::string lastKey;
  };
  void BeforeValue();
  void NewLine(Level& level);
  void Begin(bool object, char open);
  void End(bool object, char close);
  void PutString(std::string_view text);
  // Room for n more bytes at the end of the text; the caller writes them and counts them in used_.
  char* Room(std::size_t n) {
    if (out_.size() - used_ < n) Grow(n);
    return out_.data() + used_;
  }
  void Grow(std::size_t n);
  void Put(std::string_view text);
  // Ends the text written so far as a piece, so that the next one can follow it.
  void EndPiece();

  // Written through a cursor rather than by std::string's appends, whose calls cost more than
  // the few bytes each writes: out_ is sized ahead, its first used_ bytes are the text.
  std::string out_;
  std::size_t used_ = 0;
  // Levels stay allocated when closed so that their lastKey buffers are reused.
  std::vector<Level> levels_;
  std::size_t depth_ = 0;
  std::size_t base_ = 0;
  // The text before the current one, in order; holes stay empty until filled.
  std::vector<std::string> pieces_;
  // Writing elements for Elements: values at depth 0 are elements, none written yet when
  // fragmentEmpty_.
  bool fragment_ = false;
  bool fragmentEmpty_ = true;
};

}  // namespace valdix::cli
