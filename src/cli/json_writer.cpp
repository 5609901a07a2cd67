#include "cli/json_writer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace valdix::cli {
namespace {

// Printable ASCII without '"' and '\\' is written as it stands; nlohmann escapes nothing in it.
bool Plain(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte > 0x7E || c == '"' || c == '\\') return false;
  }
  return true;
}

void AppendString(std::string& out, std::string_view text) {
  if (Plain(text)) {
    out += '"';
    out += text;
    out += '"';
    return;
  }
  // Escapes, other UTF-8, and bytes that are not UTF-8 (replaced by U+FFFD) exactly as the
  // rest of the tool's JSON writes them: by nlohmann itself, for this one string.
  out += nlohmann::json(std::string(text))
             .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void JsonWriter::NewLine(Level& level) {
  out_ += level.empty ? "\n" : ",\n";
  level.empty = false;
  out_.append(2 * depth_, ' ');
}

void JsonWriter::BeforeValue() {
  if (depth_ == 0) {
    if (!out_.empty()) throw std::logic_error("JSON: a second value after the document");
    return;
  }
  Level& level = levels_[depth_ - 1];
  if (level.object) {
    if (!level.keyPending) throw std::logic_error("JSON: a member without its name");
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
  if (!level.empty && name.compare(level.lastKey) <= 0) {
    throw std::logic_error("JSON: member \"" + std::string(name) + "\" after \"" + level.lastKey +
                           "\"; names go in ascending byte order, once each");
  }
  level.lastKey.assign(name);
  NewLine(level);
  AppendString(out_, name);
  out_ += ": ";
  level.keyPending = true;
  return *this;
}

void JsonWriter::Begin(bool object, char open) {
  BeforeValue();
  out_ += open;
  if (levels_.size() == depth_) levels_.emplace_back();
  Level& level = levels_[depth_++];
  level.object = object;
  level.empty = true;
  level.keyPending = false;
}

void JsonWriter::End(bool object, char close) {
  if (depth_ == 0 || levels_[depth_ - 1].object != object || levels_[depth_ - 1].keyPending) {
    throw std::logic_error("JSON: an end that does not match its begin");
  }
  const bool empty = levels_[--depth_].empty;
  if (!empty) {
    out_ += '\n';
    out_.append(2 * depth_, ' ');
  }
  out_ += close;
}

void JsonWriter::BeginObject() { Begin(true, '{'); }
void JsonWriter::EndObject() { End(true, '}'); }
void JsonWriter::BeginArray() { Begin(false, '['); }
void JsonWriter::EndArray() { End(false, ']'); }

void JsonWriter::Null() {
  BeforeValue();
  out_ += "null";
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  out_ += value ? "true" : "false";
}

void JsonWriter::Int(std::int64_t value) {
  BeforeValue();
  std::array<char, 24> buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  out_.append(buffer.data(), result.ptr);
}

void JsonWriter::UInt(std::uint64_t value) {
  BeforeValue();
  std::array<char, 24> buffer;
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  out_.append(buffer.data(), result.ptr);
}

void JsonWriter::Number(double value) {
  BeforeValue();
  if (!std::isfinite(value)) {
    out_ += "null";
    return;
  }
  // nlohmann's own shortest round-trip digits and layout (1.0, 1e-05, 1e+21, -0.0), so that the
  // text is the one its dump gives.
  std::array<char, 64> buffer;
  char* end = nlohmann::detail::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  out_.append(buffer.data(), end);
}

void JsonWriter::String(std::string_view text) {
  BeforeValue();
  AppendString(out_, text);
}

}  // namespace valdix::cli
