// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/record.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <future>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <system_error>
#include <thread>

#include "base/sha256.h"

namespace valdix::history {
namespace {

using nlohmann::json;

// Written as "v" and compared for equality on reading. Raising it alone would make ParseCanonical
// refuse the payloads already stored.
constexpr int kPayloadVersion = 1;

double NumberOf(const json& value) { return value.is_number() ? value.get<double>() : kNoValue; }

Figure FigureOf(const json& j) {
  Figure f;
  if (!j.is_object()) return f;
  f.present = true;
  f.value = NumberOf(j.at("value"));
  f.limit = NumberOf(j.at("limit"));
  f.failed = j.at("failed").get<bool>();
  if (const auto it = j.find("notJudged"); it != j.end()) {
    f.notJudged = true;
    f.notJudgedReason = it->get<std::string>();
  }
  return f;
}

SuitabilityEntry SuitabilityOf(const json& j) {
  SuitabilityEntry s;
  s.present = true;
  const json& l = j.at("limits");
  s.limits.minPlates = NumberOf(l.at("minPlates"));
  s.limits.minSymmetry = NumberOf(l.at("minSymmetry"));
  s.limits.maxSymmetry = NumberOf(l.at("maxSymmetry"));
  s.limits.minResolution = NumberOf(l.at("minResolution"));
  s.limits.minSignalToNoise = NumberOf(l.at("minSignalToNoise"));
  s.limits.maxRsdTime = NumberOf(l.at("maxRsdTime"));
  s.limits.maxRsdArea = NumberOf(l.at("maxRsdArea"));
  s.limits.assayUpperLimit = NumberOf(l.at("assayUpperLimit"));
  s.limits.noiseWindowFactor = l.at("noiseWindowFactor").get<int>();
  const auto figure = [](const json& f) {
    return SuitabilityFigure{NumberOf(f.at("value")), f.at("verdict").get<std::string>()};
  };
  for (const json& p : j.at("peaks")) {
    s.peaks.push_back({figure(p.at("plates")), figure(p.at("symmetry")), figure(p.at("resolution")),
                       figure(p.at("signalToNoise")), figure(p.at("rsdRetentionTime")),
                       figure(p.at("rsdArea"))});
  }
  s.verdict = j.at("verdict").get<std::string>();
  return s;
}

// NaN is not equal to itself, so without the first half two figures without a value would count as
// different.
bool SameNumber(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

// These keys lie at the top level of the payload, beside those the payload functions add, so a new
// name must not clash with theirs.
json ContextJson(const RecordContext& c) {
  return {{"recordedUtc", c.recordedUtc},
          {"utcOffsetMinutes", c.utcOffsetMinutes},
          {"user", c.user},
          {"host", c.host},
          {"programVersion", c.programVersion}};
}

RecordContext ContextOf(const json& j) {
  RecordContext c;
  c.recordedUtc = j.at("recordedUtc").get<std::string>();
  c.utcOffsetMinutes = j.at("utcOffsetMinutes").get<int>();
  c.user = j.at("user").get<std::string>();
  c.host = j.at("host").get<std::string>();
  c.programVersion = j.at("programVersion").get<std::string>();
  return c;
}

// Texts that are not valid UTF-8 (a path from the command line) are replaced, never fatal;
// the replaced text is what is kept and hashed.
std::string Canonical(const json& j) {
  // One line without spaces, with non-ASCII characters kept as UTF-8. The library's json type
  // sorts object keys, so the order in which they are set does not affect the bytes or the hash.
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Well-formed UTF-8 as the library decodes it: no overlong form, no surrogate, nothing above
// U+10FFFF.
bool WellFormedUtf8(std::string_view s) {
  const auto byte = [&s](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  std::size_t i = 0;
  while (i < s.size()) {
    const unsigned char c = byte(i);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the second byte's range
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (s.size() - i < length || byte(i + 1) < low || byte(i + 1) > high) return false;
    for (std::size_t k = 2; k < length; ++k) {
      if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return false;
    }
    i += length;
  }
  return true;
}

// The canonical text of a value, written without a tree: no blanks, and every string and
// number exactly as Canonical would write it.
class CanonicalText {
 public:
  // first: whether the next value is the first of its array or object (no comma before it).
  explicit CanonicalText(std::string text = {}, bool first = true)
      : text_(std::move(text)), first_(first) {}
  void Open(char bracket) {
    Separate();
    text_ += bracket;
    first_ = true;
  }
  void Close(char bracket) {
    text_ += bracket;
    first_ = false;
  }
  void Key(std::string_view key) {
    String(key);
    text_ += ':';
    first_ = true;
  }
  void String(std::string_view s) {
    Separate();
    // UTF-8 stands as it is but for the quote, the backslash and the control characters; a
    // text that is not UTF-8 is written by the library itself, with its replacements.
    if (!WellFormedUtf8(s)) {
      text_ += Canonical(json(std::string(s)));
      return;
    }
    text_ += '"';
    std::size_t from = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      const auto c = static_cast<unsigned char>(s[i]);
      if (c >= 0x20 && c != '"' && c != '\\') continue;
      text_.append(s.substr(from, i - from));
      from = i + 1;
      switch (c) {
        case '"':
          text_ += "\\\"";
          break;
        case '\\':
          text_ += "\\\\";
          break;
        case '\b':
          text_ += "\\b";
          break;
        case '\t':
          text_ += "\\t";
          break;
        case '\n':
          text_ += "\\n";
          break;
        case '\f':
          text_ += "\\f";
          break;
        case '\r':
          text_ += "\\r";
          break;
        default: {
          constexpr char kHex[] = "0123456789abcdef";
          text_ += "\\u00";
          text_ += kHex[c >> 4];
          text_ += kHex[c & 0xF];
        }
      }
    }
    text_.append(s.substr(from));
    text_ += '"';
  }
  void Reserve(std::size_t bytes) { text_.reserve(bytes); }
  template <typename Int>
  void Integer(Int value) {
    Separate();
    char digits[24];
    const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), value);
    text_.append(digits, end);
  }
  // A number, or null when it is not one; the library's own shortest form.
  void Number(double value) {
    Separate();
    text_ += std::isfinite(value) ? Canonical(json(value)) : std::string("null");
  }
  void Bool(bool value) {
    Separate();
    text_ += value ? "true" : "false";
  }
  void Null() {
    Separate();
    text_ += "null";
  }
  // Values already written as canonical text, the separator before them included.
  void Append(std::string_view written) {
    text_.append(written);
    first_ = false;
  }
  std::string_view View() const { return text_; }
  std::string Take() { return std::move(text_); }

 private:
  // A comma before every value but the first of its array or object, none after a key.
  void Separate() {
    if (!first_) text_ += ',';
    first_ = false;
  }
  std::string text_;
  bool first_ = true;
};

void FigureText(CanonicalText& out, const Figure& f) {
  if (!f.present) return out.Null();
  out.Open('{');
  out.Key("failed");
  out.Bool(f.failed);
  out.Key("limit");
  out.Number(f.limit);
  // Only where it applies, so that the contents of every judged figure stay as they were.
  if (f.notJudged) {
    out.Key("notJudged");
    out.String(f.notJudgedReason);
  }
  out.Key("value");
  out.Number(f.value);
  out.Close('}');
}

void SuitabilityText(CanonicalText& out, const SuitabilityEntry& s) {
  const SuitabilityLimits& l = s.limits;
  out.Open('{');
  out.Key("limits");
  out.Open('{');
  for (const auto& [key, value] :
       {std::pair{"assayUpperLimit", l.assayUpperLimit}, std::pair{"maxRsdArea", l.maxRsdArea},
        std::pair{"maxRsdTime", l.maxRsdTime}, std::pair{"maxSymmetry", l.maxSymmetry},
        std::pair{"minPlates", l.minPlates}, std::pair{"minResolution", l.minResolution},
        std::pair{"minSignalToNoise", l.minSignalToNoise},
        std::pair{"minSymmetry", l.minSymmetry}}) {
    out.Key(key);
    out.Number(value);
  }
  out.Key("noiseWindowFactor");
  out.Integer(l.noiseWindowFactor);
  out.Close('}');
  out.Key("peaks");
  out.Open('[');
  const auto figure = [&out](const char* key, const SuitabilityFigure& f) {
    out.Key(key);
    out.Open('{');
    out.Key("value");
    out.Number(f.value);
    out.Key("verdict");
    out.String(f.verdict);
    out.Close('}');
  };
  for (const PeakSuitabilityEntry& p : s.peaks) {
    out.Open('{');
    figure("plates", p.plates);
    figure("resolution", p.resolution);
    figure("rsdArea", p.rsdArea);
    figure("rsdRetentionTime", p.rsdRetentionTime);
    figure("signalToNoise", p.signalToNoise);
    figure("symmetry", p.symmetry);
    out.Close('}');
  }
  out.Close(']');
  out.Key("verdict");
  out.String(s.verdict);
  out.Close('}');
}

// Parses a payload that must be in its canonical form.
std::optional<json> ParseCanonical(const std::string& payload) {
  json j = json::parse(payload, nullptr, false);
  // Writing the parsed value again and comparing catches differences that parsing forgives: {"v":
  // 1} with a space comes back as {"v":1} and is refused, as are reordered or repeated keys.
  if (j.is_discarded() || !j.is_object() || Canonical(j) != payload) return std::nullopt;
  // contains comes first because [] on a non-const object would insert a missing key.
  if (!j.contains("v") || j["v"] != kPayloadVersion) return std::nullopt;
  return j;
}

}  // namespace

const std::string kGenesisHash(64, '0');

bool Figure::operator==(const Figure& other) const {
  return present == other.present && SameNumber(value, other.value) &&
         SameNumber(limit, other.limit) && failed == other.failed && notJudged == other.notJudged;
}

RunFiles FilesOf(const RunRecord& record) {
  // As the descriptions are kept by index: the last one for a file stands.
  std::vector<const FileDescription*> described(record.files.size(), nullptr);
  for (const auto& [index, d] : record.descriptions) {
    if (index < described.size()) described[index] = &d;
  }
  return {record.files.size(), [&record, described = std::move(described)](std::size_t i) {
            const FileEntry& f = record.files[i];
            FileView v;
            v.path = f.path;
            v.readable = f.readable;
            v.sizeBytes = f.sizeBytes;
            v.sha256Hex = f.sha256Hex;
            v.status = f.status;
            v.vial = f.vial;
            if (const FileDescription* d = described[i]) {
              v.described = true;
              v.format = d->format;
              v.origins = d->origins;
            }
            return v;
          }};
}

namespace {

void FileText(CanonicalText& out, const FileView& f) {
  out.Open('{');
  if (f.described) {
    out.Key("description");
    // An object's keys are sorted and unique; the last origin of a key stands.
    std::map<std::string_view, std::string_view> origins;
    for (const auto& [key, origin] : f.origins) origins[key] = origin;
    out.Open('{');
    for (const auto& [key, origin] : origins) {
      out.Key(key);
      out.String(origin);
    }
    out.Close('}');
    out.Key("format");
    out.String(f.format);
  }
  out.Key("path");
  out.String(f.path);
  out.Key("readable");
  out.Bool(f.readable);
  out.Key("sha256");
  if (f.readable) {
    out.String(f.sha256Hex);
  } else {
    out.Null();
  }
  out.Key("size");
  if (f.readable) {
    out.Integer(f.sizeBytes);
  } else {
    out.Null();
  }
  out.Key("status");
  out.Integer(f.status);
  out.Key("vial");
  out.Integer(f.vial);
  out.Close('}');
}

// A long list of files is written in pieces of this many on at most this many threads of its
// own, while the thread that drafts the entry hashes the pieces in their order as they come: the
// text of five thousand files takes a few milliseconds on one thread. A shorter list is written
// on the drafting thread: starting threads while the run frees its records' memory (which
// holds up every thread that maps memory) takes longer than the text of a thousand files.
constexpr std::size_t kFilesPerPiece = 256;
constexpr unsigned kMaxPieceThreads = 4;
constexpr std::size_t kMinPieces = 8;

// The files into out, each object after the one before; the hash takes what out holds as it
// grows. tail: about what the text takes after the files.
void FilesText(CanonicalText& out, const RunFiles& files, std::size_t tail, Sha256& hash,
               std::size_t& hashed) {
  const auto hashWritten = [&out, &hash, &hashed] {
    hash.Update(out.View().substr(hashed));
    hashed = out.View().size();
  };
  const std::size_t pieces = (files.count + kFilesPerPiece - 1) / kFilesPerPiece;
  const unsigned threads =
      std::min<unsigned>({kMaxPieceThreads, std::max(1U, std::thread::hardware_concurrency()),
                          static_cast<unsigned>(std::min<std::size_t>(pieces, kMaxPieceThreads))});
  if (pieces < kMinPieces || threads < 2) {
    // About what a file takes besides its path; a longer text grows as it must.
    out.Reserve(out.View().size() + files.count * 256 + tail);
    for (std::size_t i = 0; i < files.count; ++i) FileText(out, files.at(i));
    hashWritten();
    return;
  }
  hashWritten();
  // About what a file takes besides its path, by the longest of a few (the paths of one list are
  // about as long); a longer text grows as it must.
  std::size_t longest = 0;
  for (const std::size_t i : {std::size_t{0}, files.count / 2, files.count - 1}) {
    longest = std::max(longest, files.at(i).path.size());
  }
  const std::size_t perFile = 192 + longest;
  // The room for the whole text is made ready on a thread of its own while the pieces are
  // written: the system hands out the pages of a new megabyte slower than they are then filled.
  const std::size_t room = out.View().size() + files.count * perFile + tail;
  const auto makeRoom = [room] { return std::string(room, '\0'); };
  std::future<std::string> roomMade;
  try {
    roomMade = std::async(std::launch::async, makeRoom);
  } catch (const std::system_error&) {
    roomMade = std::async(std::launch::deferred, makeRoom);
  }
  // Each piece is taken by the next thread free, in the order of the pieces, and begins with
  // the comma after the piece before.
  std::vector<std::promise<std::string>> written(pieces);
  std::vector<std::future<std::string>> ready;
  ready.reserve(pieces);
  for (std::promise<std::string>& p : written) ready.push_back(p.get_future());
  std::atomic<std::size_t> next{0};
  const auto write = [&files, &written, &next, pieces, perFile] {
    for (std::size_t p = next++; p < pieces; p = next++) {
      try {
        CanonicalText piece({}, p == 0);
        piece.Reserve(kFilesPerPiece * perFile);
        const std::size_t first = p * kFilesPerPiece;
        const std::size_t last = std::min(files.count, first + kFilesPerPiece);
        for (std::size_t i = first; i < last; ++i) FileText(piece, files.at(i));
        written[p].set_value(piece.Take());
      } catch (...) {
        written[p].set_exception(std::current_exception());
      }
    }
  };
  // Joined before what they write to goes away, on every way out.
  std::vector<std::future<void>> writers;
  try {
    for (unsigned t = 0; t < threads; ++t) writers.push_back(std::async(std::launch::async, write));
  } catch (const std::system_error&) {
    // No thread to be had: the pieces no thread takes are written here.
    if (writers.empty()) write();
  }
  // Hashed as they come, put in their place once the room is ready.
  std::vector<std::string> texts(pieces);
  for (std::size_t p = 0; p < pieces; ++p) {
    texts[p] = ready[p].get();
    hash.Update(texts[p]);
  }
  std::string text = roomMade.get();
  text.assign(out.View());  // within the room made
  for (const std::string& piece : texts) text.append(piece);
  out = CanonicalText(std::move(text), false);
  hashed = out.View().size();
}

}  // namespace

RunEntryDraft::RunEntryDraft(const RunRecord& r, const RunFiles& files)
    : record_(r), hash_(std::make_unique<Sha256>()) {
  // Written straight as the canonical text: a tree of a few thousand files and its dump cost
  // more than the rest of recording a run. The members go in the order of their keys' bytes.
  CanonicalText out;
  // The members after the files: a few thousand bytes besides the settings' texts.
  std::size_t tail = 8192;
  for (const auto& [name, value] : r.settings) tail += name.size() + value.size() + 8;
  out.Open('{');
  out.Key("drift");
  FigureText(out, r.figures.drift);
  out.Key("driftUncertainty");
  out.Number(r.driftUncertainty);
  out.Key("files");
  out.Open('[');
  std::size_t hashed = 0;
  FilesText(out, files, tail, *hash_, hashed);
  out.Close(']');
  out.Key("host");
  out.String(r.context.host);
  out.Key("kind");
  out.String("run");
  out.Key("noise");
  FigureText(out, r.figures.noise);
  out.Key("perPeak");
  out.Open('[');
  for (const PeakEntry& p : r.perPeak) {
    out.Open('{');
    out.Key("meanArea");
    out.Number(p.meanArea);
    out.Key("meanRetentionTime");
    out.Number(p.meanRetentionTime);
    out.Key("rsdArea");
    out.Number(p.rsdArea);
    out.Key("rsdRetentionTime");
    out.Number(p.rsdRetentionTime);
    out.Key("sdArea");
    out.Number(p.sdArea);
    out.Key("sdRetentionTime");
    out.Number(p.sdRetentionTime);
    out.Close('}');
  }
  out.Close(']');
  out.Key("prev");
  hash_->Update(out.View().substr(hashed));
  text_ = out.Take();
}

RunEntryDraft::~RunEntryDraft() = default;

EntryText RunEntryDraft::Finish(std::int64_t seq, const std::string& prevHash) {
  const RunRecord& r = record_;
  const std::size_t hashed = text_.size();
  // The key "prev" is written; its value comes first.
  CanonicalText out(std::move(text_), true);
  out.String(prevHash);
  out.Key("programVersion");
  out.String(r.context.programVersion);
  out.Key("recordedUtc");
  out.String(r.context.recordedUtc);
  out.Key("rsdArea");
  FigureText(out, r.figures.rsdArea);
  out.Key("rsdRetentionTime");
  FigureText(out, r.figures.rsdRetentionTime);
  out.Key("seq");
  out.Integer(seq);
  out.Key("serialNumber");
  out.String(r.serialNumber);
  out.Key("settings");
  out.Open('[');
  for (const auto& [name, value] : r.settings) {
    out.Open('[');
    out.String(name);
    out.String(value);
    out.Close(']');
  }
  out.Close(']');
  // Only for a run that computed it, so that the contents of every other run stay as they were.
  if (r.suitability.present) {
    out.Key("suitability");
    SuitabilityText(out, r.suitability);
  }
  out.Key("user");
  out.String(r.context.user);
  out.Key("utcOffsetMinutes");
  out.Integer(r.context.utcOffsetMinutes);
  out.Key("v");
  out.Integer(kPayloadVersion);
  out.Key("wavelength");
  out.Integer(r.wavelength);
  out.Close('}');
  hash_->Update(out.View().substr(hashed));
  // The columns as the text has them: a figure that is absent has nothing else, and a value
  // that is not a number is none.
  const auto written = [](Figure f) {
    if (!f.present) return Figure{};
    if (!std::isfinite(f.value)) f.value = kNoValue;
    if (!std::isfinite(f.limit)) f.limit = kNoValue;
    return f;
  };
  EntryColumns columns;
  columns.serialNumber = r.serialNumber;
  columns.seq = seq;
  columns.kind = EntryKind::Run;
  columns.recordedUtc = r.context.recordedUtc;
  columns.user = r.context.user;
  columns.host = r.context.host;
  columns.figures = {written(r.figures.drift), written(r.figures.noise),
                     written(r.figures.rsdRetentionTime), written(r.figures.rsdArea)};
  columns.prevHash = prevHash;
  return {out.Take(), Sha256::Hex(hash_->Finish()), std::move(columns)};
}

std::string RunPayload(const RunRecord& r, std::int64_t seq, const std::string& prevHash) {
  return RunEntryDraft(r, FilesOf(r)).Finish(seq, prevHash).payload;
}

std::string ReportPayload(const ReportRecord& r, std::int64_t seq, const std::string& prevHash) {
  json j = ContextJson(r.context);
  j["v"] = kPayloadVersion;
  j["kind"] = "report";
  j["seq"] = seq;
  j["prev"] = prevHash;
  j["serialNumber"] = r.serialNumber;
  j["run"] = r.runHash;
  j["runSeq"] = r.runSeq;
  j["path"] = r.path;
  j["format"] = r.format;
  j["size"] = r.sizeBytes;
  j["sha256"] = r.sha256Hex;
  return Canonical(j);
}

std::string SignaturePayload(const SignatureRecord& r, std::int64_t seq,
                             const std::string& prevHash) {
  json j = ContextJson(r.context);
  j["v"] = kPayloadVersion;
  j["kind"] = "signature";
  j["seq"] = seq;
  j["prev"] = prevHash;
  j["serialNumber"] = r.serialNumber;
  j["run"] = r.runHash;
  j["runSeq"] = r.runSeq;
  j["path"] = r.path;
  j["unsignedSha256"] = r.unsignedSha256;
  j["beforeSha256"] = r.beforeSha256;
  j["size"] = r.sizeBytes;
  j["sha256"] = r.sha256Hex;
  j["meaning"] = r.meaning;
  j["signer"] = r.signerSubject;
  j["certSha256"] = r.certSha256;
  j["signingTime"] = r.signingTime;
  return Canonical(j);
}

std::optional<EntryColumns> ColumnsOfPayload(const std::string& payload) {
  const std::optional<json> parsed = ParseCanonical(payload);
  if (!parsed) return std::nullopt;
  const json& j = *parsed;
  try {
    EntryColumns c;
    const std::string kind = j.at("kind").get<std::string>();
    if (kind == "run") {
      c.kind = EntryKind::Run;
      c.figures.drift = FigureOf(j.at("drift"));
      c.figures.noise = FigureOf(j.at("noise"));
      c.figures.rsdRetentionTime = FigureOf(j.at("rsdRetentionTime"));
      c.figures.rsdArea = FigureOf(j.at("rsdArea"));
    } else if (kind == "report") {
      c.kind = EntryKind::Report;
      c.refHash = j.at("run").get<std::string>();
      c.reportSha256 = j.at("sha256").get<std::string>();
    } else if (kind == "signature") {
      c.kind = EntryKind::Signature;
      c.refHash = j.at("run").get<std::string>();
      c.reportSha256 = j.at("sha256").get<std::string>();
    } else {
      return std::nullopt;
    }
    c.serialNumber = j.at("serialNumber").get<std::string>();
    c.seq = j.at("seq").get<std::int64_t>();
    c.prevHash = j.at("prev").get<std::string>();
    c.recordedUtc = j.at("recordedUtc").get<std::string>();
    c.user = j.at("user").get<std::string>();
    c.host = j.at("host").get<std::string>();
    return c;
  } catch (const json::exception&) {
    return std::nullopt;
  }
}

namespace {

// A reader of the canonical text, one value at a time; any fault makes it fail for good.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}
  bool ok() const { return ok_; }
  bool AtEnd() const { return ok_ && pos_ == text_.size(); }
  bool Take(char c) {
    if (ok_ && pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  bool Peek(char c) const { return ok_ && pos_ < text_.size() && text_[pos_] == c; }
  bool Fail() { return ok_ = false; }

  // A string, its escapes undone.
  bool String(std::string& out) {
    out.clear();
    if (!Take('"')) return Fail();
    while (pos_ < text_.size()) {
      const std::size_t run = StringStop(pos_);
      if (run == std::string_view::npos) break;
      out.append(text_.substr(pos_, run - pos_));
      pos_ = run + 1;
      if (text_[run] == '"') return true;
      if (pos_ >= text_.size()) break;
      const char e = text_[pos_++];
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          unsigned code = 0;
          if (!Hex4(code)) return Fail();
          if (code >= 0xD800 && code <= 0xDBFF) {
            unsigned low = 0;
            if (!Take('\\') || !Take('u') || !Hex4(low) || low < 0xDC00 || low > 0xDFFF) {
              return Fail();
            }
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          } else if (code >= 0xDC00 && code <= 0xDFFF) {
            return Fail();
          }
          Utf8(code, out);
          break;
        }
        default:
          return Fail();
      }
    }
    return Fail();
  }
  // A key: a string without escapes (no key of an entry has any), as it stands in the text.
  bool Key(std::string_view& out) {
    if (!Take('"')) return Fail();
    const std::size_t end = StringStop(pos_);
    if (end == std::string_view::npos || text_[end] != '"') return Fail();
    out = text_.substr(pos_, end - pos_);
    pos_ = end + 1;
    return true;
  }
  // A number, or null (not a number).
  bool Number(double& out) {
    if (Literal("null")) {
      out = kNoValue;
      return true;
    }
    const char* begin = text_.data() + pos_;
    const char* end = text_.data() + text_.size();
    const auto [next, error] = std::from_chars(begin, end, out);
    if (error != std::errc() || !std::isfinite(out)) return Fail();
    pos_ += static_cast<std::size_t>(next - begin);
    return true;
  }
  bool Integer(std::int64_t& out) {
    const char* begin = text_.data() + pos_;
    const char* end = text_.data() + text_.size();
    const auto [next, error] = std::from_chars(begin, end, out);
    if (error != std::errc() || (next < end && (*next == '.' || *next == 'e' || *next == 'E'))) {
      return Fail();
    }
    pos_ += static_cast<std::size_t>(next - begin);
    return true;
  }
  bool Bool(bool& out) {
    if (Literal("true")) return out = true, true;
    if (Literal("false")) return out = false, true;
    return Fail();
  }
  bool Literal(std::string_view word) {
    if (!ok_ || text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }
  // Any value, skipped over: strings with their escapes, brackets matched, everything else
  // left to the hash (the value is not read).
  bool Skip() {
    if (!ok_ || pos_ >= text_.size()) return Fail();
    std::size_t depth = 0;
    do {
      if (pos_ >= text_.size()) return Fail();
      const char c = text_[pos_];
      if (c == '"') {
        ++pos_;
        for (;;) {
          const std::size_t stop = StringStop(pos_);
          if (stop == std::string_view::npos) return Fail();
          pos_ = stop + 1;
          if (text_[stop] == '"') break;
          ++pos_;  // the escaped character; \uXXXX's digits are plain characters
        }
      } else if (c == '{' || c == '[') {
        ++depth;
        ++pos_;
      } else if (c == '}' || c == ']') {
        if (depth == 0) return true;  // the end of the object the value is in
        --depth;
        ++pos_;
      } else if (c == ',' || c == ':') {
        if (depth == 0) return true;
        ++pos_;
      } else if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' ||
                 c == 'E' || (c >= 'a' && c <= 'z')) {
        ++pos_;
      } else {
        return Fail();
      }
    } while (depth > 0 || (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '}' &&
                           text_[pos_] != ']'));
    return true;
  }

 private:
  bool Hex4(unsigned& out) {
    if (pos_ + 4 > text_.size()) return false;
    const auto [next, error] =
        std::from_chars(text_.data() + pos_, text_.data() + pos_ + 4, out, 16);
    if (error != std::errc() || next != text_.data() + pos_ + 4) return false;
    pos_ += 4;
    return true;
  }
  static void Utf8(unsigned code, std::string& out) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  // The next quote or backslash from pos on.
  std::size_t StringStop(std::size_t pos) const {
    for (; pos < text_.size(); ++pos) {
      const char c = text_[pos];
      if (c == '"' || c == '\\') return pos;
    }
    return std::string_view::npos;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

// The members of an object in their sorted order, each handed to member(key) to read its value
// (or skip it); false when the object is malformed or its keys are not in order.
template <typename Member>
bool Members(Scanner& in, Member member) {
  if (!in.Take('{')) return in.Fail();
  if (in.Take('}')) return true;
  std::string_view key;
  std::string_view previous;
  bool first = true;
  do {
    if (!in.Key(key) || !in.Take(':')) return in.Fail();
    if (!first && !(previous < key)) return in.Fail();
    if (!member(key)) return in.Fail();
    previous = key;
    first = false;
  } while (in.Take(','));
  return in.Take('}') || in.Fail();
}

// A figure as FigureOf reads it: null for none; value and limit numbers (anything else not a
// number), failed a truth value, notJudged a reason where given.
bool FigureFrom(Scanner& in, Figure& f) {
  f = Figure{};
  if (in.Literal("null")) return true;
  if (!in.Peek('{')) return in.Skip();  // not an object: absent, as FigureOf has it
  f.present = true;
  bool failed = false;
  bool hasValue = false, hasLimit = false, hasFailed = false;
  const bool ok = Members(in, [&](std::string_view key) {
    if (key == "value" || key == "limit") {
      double& target = key == "value" ? f.value : f.limit;
      (key == "value" ? hasValue : hasLimit) = true;
      if (in.Peek('"') || in.Peek('{') || in.Peek('[') || in.Peek('t') || in.Peek('f')) {
        target = kNoValue;
        return in.Skip();
      }
      return in.Number(target);
    }
    if (key == "failed") {
      hasFailed = true;
      return in.Bool(failed);
    }
    if (key == "notJudged") {
      f.notJudged = true;
      return in.String(f.notJudgedReason);
    }
    return in.Skip();
  });
  f.failed = failed;
  return ok && hasValue && hasLimit && hasFailed;
}

}  // namespace

std::optional<EntryColumns> ChainColumnsOfPayload(std::string_view payload) {
  Scanner in(payload);
  EntryColumns c;
  std::string kind;
  std::int64_t version = 0;
  Figure drift, noise, rsdRt, rsdArea;
  unsigned seen = 0;  // one bit per column read
  const auto mark = [&seen](unsigned bit) { return seen |= bit, true; };
  const bool ok = Members(in, [&](std::string_view key) {
    if (key == "kind") return in.String(kind) && mark(1);
    if (key == "seq") return in.Integer(c.seq) && mark(2);
    if (key == "prev") return in.String(c.prevHash) && mark(4);
    if (key == "serialNumber") return in.String(c.serialNumber) && mark(8);
    if (key == "recordedUtc") return in.String(c.recordedUtc) && mark(16);
    if (key == "user") return in.String(c.user) && mark(32);
    if (key == "host") return in.String(c.host) && mark(64);
    if (key == "v") return in.Integer(version) && mark(128);
    if (key == "run") return in.String(c.refHash) && mark(256);
    if (key == "sha256" && in.Peek('"')) return in.String(c.reportSha256) && mark(512);
    if (key == "drift") return FigureFrom(in, drift) && mark(1024);
    if (key == "noise") return FigureFrom(in, noise) && mark(2048);
    if (key == "rsdRetentionTime") return FigureFrom(in, rsdRt) && mark(4096);
    if (key == "rsdArea") return FigureFrom(in, rsdArea) && mark(8192);
    return in.Skip();
  });
  if (!ok || !in.AtEnd() || version != kPayloadVersion) return std::nullopt;
  constexpr unsigned kCommon = 1 | 2 | 4 | 8 | 16 | 32 | 64 | 128;
  if ((seen & kCommon) != kCommon) return std::nullopt;
  if (kind == "run") {
    constexpr unsigned kFigures = 1024 | 2048 | 4096 | 8192;
    if ((seen & kFigures) != kFigures) return std::nullopt;
    c.kind = EntryKind::Run;
    c.figures = {drift, noise, rsdRt, rsdArea};
    // A run's columns hold no report's references.
    c.refHash.clear();
    c.reportSha256.clear();
  } else if (kind == "report" || kind == "signature") {
    if ((seen & (256 | 512)) != (256 | 512)) return std::nullopt;
    c.kind = kind == "report" ? EntryKind::Report : EntryKind::Signature;
    c.figures = {};
  } else {
    return std::nullopt;
  }
  return c;
}

std::optional<RunRecord> RunOfPayload(const std::string& payload) {
  const std::optional<json> parsed = ParseCanonical(payload);
  if (!parsed || parsed->value("kind", "") != "run") return std::nullopt;
  const json& j = *parsed;
  try {
    RunRecord r;
    r.context = ContextOf(j);
    r.serialNumber = j.at("serialNumber").get<std::string>();
    for (const json& s : j.at("settings")) {
      r.settings.emplace_back(s.at(0).get<std::string>(), s.at(1).get<std::string>());
    }
    for (const json& f : j.at("files")) {
      FileEntry e;
      e.path = f.at("path").get<std::string>();
      e.readable = f.at("readable").get<bool>();
      if (e.readable) {
        e.sizeBytes = f.at("size").get<std::uint64_t>();
        e.sha256Hex = f.at("sha256").get<std::string>();
      }
      e.status = f.at("status").get<std::int32_t>();
      e.vial = f.at("vial").get<std::int32_t>();
      if (f.contains("format")) {
        FileDescription d;
        d.format = f.at("format").get<std::string>();
        for (const auto& [key, origin] : f.at("description").items()) {
          d.origins.emplace_back(key, origin.get<std::string>());
        }
        r.descriptions.emplace_back(r.files.size(), std::move(d));
      }
      r.files.push_back(std::move(e));
    }
    for (const json& p : j.at("perPeak")) {
      r.perPeak.push_back({NumberOf(p.at("meanRetentionTime")), NumberOf(p.at("sdRetentionTime")),
                           NumberOf(p.at("rsdRetentionTime")), NumberOf(p.at("meanArea")),
                           NumberOf(p.at("sdArea")), NumberOf(p.at("rsdArea"))});
    }
    r.figures.drift = FigureOf(j.at("drift"));
    r.figures.noise = FigureOf(j.at("noise"));
    r.figures.rsdRetentionTime = FigureOf(j.at("rsdRetentionTime"));
    r.figures.rsdArea = FigureOf(j.at("rsdArea"));
    r.driftUncertainty = NumberOf(j.at("driftUncertainty"));
    r.wavelength = j.at("wavelength").get<std::int32_t>();
    if (const auto it = j.find("suitability"); it != j.end()) r.suitability = SuitabilityOf(*it);
    return r;
  } catch (const json::exception&) {
    return std::nullopt;
  }
}

std::optional<ReportRecord> ReportOfPayload(const std::string& payload) {
  const std::optional<json> parsed = ParseCanonical(payload);
  if (!parsed || parsed->value("kind", "") != "report") return std::nullopt;
  const json& j = *parsed;
  try {
    ReportRecord r;
    r.context = ContextOf(j);
    r.serialNumber = j.at("serialNumber").get<std::string>();
    r.runHash = j.at("run").get<std::string>();
    r.runSeq = j.at("runSeq").get<std::int64_t>();
    r.path = j.at("path").get<std::string>();
    r.format = j.at("format").get<std::string>();
    r.sizeBytes = j.at("size").get<std::uint64_t>();
    r.sha256Hex = j.at("sha256").get<std::string>();
    return r;
  } catch (const json::exception&) {
    return std::nullopt;
  }
}

std::optional<SignatureRecord> SignatureOfPayload(const std::string& payload) {
  const std::optional<json> parsed = ParseCanonical(payload);
  if (!parsed || parsed->value("kind", "") != "signature") return std::nullopt;
  const json& j = *parsed;
  try {
    SignatureRecord r;
    r.context = ContextOf(j);
    r.serialNumber = j.at("serialNumber").get<std::string>();
    r.runHash = j.at("run").get<std::string>();
    r.runSeq = j.at("runSeq").get<std::int64_t>();
    r.path = j.at("path").get<std::string>();
    r.unsignedSha256 = j.at("unsignedSha256").get<std::string>();
    r.beforeSha256 = j.at("beforeSha256").get<std::string>();
    r.sizeBytes = j.at("size").get<std::uint64_t>();
    r.sha256Hex = j.at("sha256").get<std::string>();
    r.meaning = j.at("meaning").get<std::string>();
    r.signerSubject = j.at("signer").get<std::string>();
    r.certSha256 = j.at("certSha256").get<std::string>();
    r.signingTime = j.at("signingTime").get<std::string>();
    return r;
  } catch (const json::exception&) {
    return std::nullopt;
  }
}

}  // namespace valdix::history
