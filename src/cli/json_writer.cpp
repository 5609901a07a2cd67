// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/json_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace valdix::cli {
namespace {

// Printable ASCII without '"' and '\\': nlohmann escapes none of it.
constexpr std::array<bool, 256> kPlain = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c <= 0x7E; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
  return plain;
}();

bool Plain(std::string_view text) {
  for (const char c : text) {
    // Without the cast, a byte of 0x80 or more would be a negative index where char is signed.
    if (!kPlain[static_cast<unsigned char>(c)]) return false;
  }
  return true;
}

bool Ascii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// nlohmann's escape of one ASCII byte (\b \t \n \f \r \" \\, \u00xx for the other control
// characters, DEL as it is) into p; returns the end.
char* EscapedAscii(char* p, char c) {
  static constexpr char kHex[] = "0123456789abcdef";
  const auto u = static_cast<unsigned char>(c);
  if (kPlain[u] || u == 0x7F) {
    *p++ = c;
    return p;
  }
  *p++ = '\\';
  switch (c) {
    case '\b':
      *p++ = 'b';
      break;
    case '\t':
      *p++ = 't';
      break;
    case '\n':
      *p++ = 'n';
      break;
    case '\f':
      *p++ = 'f';
      break;
    case '\r':
      *p++ = 'r';
      break;
    case '"':
    case '\\':
      *p++ = c;
      break;
    default:
      *p++ = 'u';
      *p++ = '0';
      *p++ = '0';
      *p++ = kHex[u >> 4];
      *p++ = kHex[u & 0xF];
  }
  return p;
}

}  // namespace

// Doubling keeps the copying of old text rare; the second term covers a request larger than that.
// An empty buffer asked for 2 bytes becomes 4098 long. Growing can move the buffer, so a pointer
// from an earlier Room is void afterwards.
void JsonWriter::Grow(std::size_t n) { out_.resize(std::max(2 * out_.size(), used_ + n + 4096)); }

// The text must not point into out_, which Room may reallocate before the copy.
void JsonWriter::Put(std::string_view text) {
  std::memcpy(Room(text.size()), text.data(), text.size());
  used_ += text.size();
}

void JsonWriter::PutString(std::string_view text) {
  if (Plain(text)) {
    char* p = Room(text.size() + 2);
    *p++ = '"';
    std::memcpy(p, text.data(), text.size());
    p[text.size()] = '"';
    used_ += text.size() + 2;
    return;
  }
  // Texts of many lines (the list of used files of a long run) are ASCII with line feeds.
  if (Ascii(text)) {
    // The longest escape turns one byte into six, and the quotes add two. Three bytes a, line
    // feed, b reserve 20 and use 6, quotes included.
    char* p = Room(6 * text.size() + 2);
    *p++ = '"';
    for (const char c : text) p = EscapedAscii(p, c);
    *p++ = '"';
    used_ = static_cast<std::size_t>(p - out_.data());
    return;
  }
  // Other UTF-8, and bytes that are not UTF-8 (replaced by U+FFFD) exactly as nlohmann writes
  // them: by nlohmann itself, for this one string.
  Put(nlohmann::json(std::string(text))
          .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void JsonWriter::NewLine(Level& level) {
  // The indent is that of the open level's contents: with one level open and base_ 0 it is two
  // spaces.
  const std::size_t indent = 2 * (depth_ + base_);
  char* p = Room(indent + 2);
  if (!level.empty) *p++ = ',';
  *p++ = '\n';
  std::memset(p, ' ', indent);
  used_ = static_cast<std::size_t>(p + indent - out_.data());
  level.empty = false;
}

void JsonWriter::BeforeValue() {
  if (depth_ == 0) {
    if (fragment_) {
      const std::size_t indent = 2 * base_;
      char* p = Room(indent + 2);
      if (!fragmentEmpty_) *p++ = ',';
      *p++ = '\n';
      std::memset(p, ' ', indent);
      used_ = static_cast<std::size_t>(p + indent - out_.data());
      fragmentEmpty_ = false;
      return;
    }
    // used_ returns to 0 whenever a piece is ended, so pieces_ must be checked too to notice an
    // earlier value.
    if (used_ != 0 || !pieces_.empty()) {
      throw std::logic_error("JSON: a second value after the document");
    }
    return;
  }
  Level& level = levels_[depth_ - 1];
  if (level.object) {
    if (!level.keyPending) throw std::logic_error("JSON: a member without its name");
    // Key has already written the separator, the line break and the name, so the value follows on
    // the same line.
    level.keyPending = false;
  } else {
    NewLine(level);
  }
}

JsonWriter& JsonWriter::Key(std::string_view name) {
  if (depth_ == 0 || !levels_[depth_ - 1].object || levels_[depth_ - 1].keyPending) {
    throw std::logic_error("JSON: a name outside an object, or two names in a row");
  }
  Level& level = levels_[depth_ - 1];
  // The empty test comes first because a reused level still holds the last name of an object
  // closed earlier. Byte order puts "a10" before "a2" and "B" before "a".
  if (!level.empty && name.compare(level.lastKey) <= 0) {
    throw std::logic_error("JSON: member \"" + std::string(name) + "\" after \"" + level.lastKey +
                           "\"; names go in ascending byte order, once each");
  }
  level.lastKey.assign(name);
  NewLine(level);
  PutString(name);
  Put(": ");
  level.keyPending = true;
  return *this;
}

void JsonWriter::Begin(bool object, char open) {
  // Must run before depth_ rises, so that the bracket is placed as a value of the enclosing level.
  BeforeValue();
  *Room(1) = open;
  ++used_;
  if (levels_.size() == depth_) levels_.emplace_back();
  // Taken only after emplace_back, which can move the levels and leave older references dangling.
  Level& level = levels_[depth_++];
  level.object = object;
  level.empty = true;
  level.keyPending = false;
}

void JsonWriter::End(bool object, char close) {
  if (depth_ == 0 || levels_[depth_ - 1].object != object || levels_[depth_ - 1].keyPending) {
    throw std::logic_error("JSON: an end that does not match its begin");
  }
  // Lowering depth_ first gives the closing bracket the indent of the line that opened it. An
  // empty level gets no line break, which yields {} or [].
  const bool empty = levels_[--depth_].empty;
  const std::size_t indent = 2 * (depth_ + base_);
  char* p = Room(indent + 2);
  if (!empty) {
    *p++ = '\n';
    std::memset(p, ' ', indent);
    p += indent;
  }
  *p++ = close;
  used_ = static_cast<std::size_t>(p - out_.data());
}

void JsonWriter::BeginObject() { Begin(true, '{'); }
void JsonWriter::EndObject() { End(true, '}'); }
void JsonWriter::BeginArray() { Begin(false, '['); }
void JsonWriter::EndArray() { End(false, ']'); }

void JsonWriter::Null() {
  BeforeValue();
  Put("null");
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  Put(value ? "true" : "false");
}

void JsonWriter::Int(std::int64_t value) {
  BeforeValue();
  // The longest 64-bit integer takes 20 characters, sign included, so to_chars cannot run out of
  // space.
  char* p = Room(24);
  used_ = static_cast<std::size_t>(std::to_chars(p, p + 24, value).ptr - out_.data());
}

void JsonWriter::UInt(std::uint64_t value) {
  BeforeValue();
  char* p = Room(24);
  used_ = static_cast<std::size_t>(std::to_chars(p, p + 24, value).ptr - out_.data());
}

void JsonWriter::Number(double value) {
  BeforeValue();
  if (!std::isfinite(value)) {
    Put("null");
    return;
  }
  // nlohmann's own shortest round-trip digits and layout (1.0, 1e-05, 1e+21, -0.0), so that the
  // text is the one its dump gives; it needs at most 24 of the 64 bytes its serializer gives it.
  char* p = Room(64);
  used_ = static_cast<std::size_t>(nlohmann::detail::to_chars(p, p + 64, value) - out_.data());
}

void JsonWriter::String(std::string_view text) {
  BeforeValue();
  PutString(text);
}

void JsonWriter::Raw(std::string_view value) {
  BeforeValue();
  // Copied as given, with no check that it is one well-formed value.
  Put(value);
}

void JsonWriter::EndPiece() {
  // Cuts off the unused space beyond used_, which would otherwise become part of the piece.
  out_.resize(used_);
  pieces_.push_back(std::move(out_));
  out_ = std::string();
  used_ = 0;
}

void JsonWriter::Raw(std::string&& value) {
  // The comma and indent for this value must go into the text before EndPiece closes it, so that
  // they precede the new piece.
  BeforeValue();
  EndPiece();
  pieces_.push_back(std::move(value));
}

void JsonWriter::Elements(std::string&& fragment, std::size_t depth) {
  // The fragment carries its own commas and indents, so BeforeValue is not called, and the depth
  // must match. In an array opened at the top with base_ 0, elements stand at depth 1.
  if (depth_ == 0 || levels_[depth_ - 1].object || depth != depth_ + base_) {
    throw std::logic_error("JSON: elements outside an array, or for another depth");
  }
  if (fragment.empty()) return;
  // Makes End put the bracket on a line of its own, and a later element start with a comma. An
  // empty fragment returns earlier and leaves the array as it was.
  levels_[depth_ - 1].empty = false;
  EndPiece();
  pieces_.push_back(std::move(fragment));
}

std::size_t JsonWriter::Hole() {
  BeforeValue();
  EndPiece();
  pieces_.emplace_back();
  // EndPiece adds the preceding text first: with no pieces yet, that text is piece 0 and the hole
  // is 1. Later pieces are only appended, so the index holds until the pieces are taken.
  return pieces_.size() - 1;
}

std::string JsonWriter::Take() {
  out_.resize(used_);
  used_ = 0;
  // Without pieces the buffer itself is handed over, with no copy.
  if (pieces_.empty()) return std::move(out_);
  // Adding up the sizes first lets the joined text be allocated once. Holes must be filled by now,
  // or they add nothing.
  std::size_t size = out_.size();
  for (const std::string& piece : pieces_) size += piece.size();
  std::string text;
  text.reserve(size);
  for (const std::string& piece : pieces_) text += piece;
  text += out_;
  pieces_.clear();
  out_.clear();
  return text;
}

std::vector<std::string> JsonWriter::TakePieces() {
  // The remaining text becomes the last piece, even when empty. Hole indexes stay valid in the
  // returned vector.
  EndPiece();
  std::vector<std::string> pieces = std::move(pieces_);
  pieces_.clear();
  return pieces;
}

}  // namespace valdix::cli
