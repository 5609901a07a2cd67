// SPDX-License-Identifier: GPL-3.0-or-later
// valdix-cli and the qualification history: recording each run and each saved report, and the
// "history" commands that list, verify and search it.
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string_view>
#include <system_error>

#include "base/file_io.h"
#include "base/format.h"
#include "base/string_table.h"
#include "base/utf8.h"
#include "cli/cli.h"
#include "history/after_run.h"
#include "history/anchor.h"
#include "history/file_digest.h"
#include "history/listing.h"
#include "history/run_pages.h"
#include "platform/app_data.h"
#include "platform/native_path.h"
#include "platform/qsettings_store.h"
#include "platform/regional.h"
#include "report/trace.h"

namespace valdix::cli {
namespace {

using nlohmann::json;

QString Text(const std::string& text) { return QString::fromStdString(text); }

// What one "history" command line asks for, filled by ParseHistoryArguments and then only read.
// serialNumber is optional because an empty serial number is a filter of its own, while an empty
// since means the option was not given.
struct HistoryOptions {
  std::optional<QString> settingsFile;
  std::optional<QString> serialNumber;
  QString since;
  bool json = false;
  bool csv = false;
  QString command;  // "", "verify", "anchor" or "find-report"
  // Set together with the find-report command and empty otherwise.
  QString reportFile;
  // verify: saved reports and a logbook of anchors to check the history against.
  QStringList anchorReports;
  std::optional<QString> anchorsFile;
};

// Parses what follows "history". Returns an error text, empty when the arguments are good.
QString ParseHistoryArguments(const QStringList& arguments, HistoryOptions& o) {
  // i also moves inside the body, when an option takes the next argument as its value, so a
  // consumed value is never looked at as an option or a command.
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const OptionArg option = SplitOption(arguments[i]);
    const QString& arg = option.name;
    const std::optional<QString>& inlineValue = option.inlineValue;
    // Captures i by reference and moves it on to the value, so it may be called only once for an
    // option.
    const auto value = [&] { return TakeOptionValue(option, arguments, i); };
    // A switch takes no value: "--json=1" fails this test, matches none of the value options and
    // ends as an unknown option.
    if ((arg == QLatin1String("--json") || arg == QLatin1String("--csv")) && !inlineValue) {
      (arg == QLatin1String("--json") ? o.json : o.csv) = true;
    } else if (arg == QLatin1String("--sn") || arg == QLatin1String("--since") ||
               arg == QLatin1String("--settings")) {
      const std::optional<QString> v = value();
      // Only --sn may be empty. An empty --since would read as no --since at all in the checks
      // below.
      if (!v || (arg != QLatin1String("--sn") && v->isEmpty())) {
        return Text(Translated("valdix-cli-needs-value", "%1 needs a value", {arg.toStdString()}));
      }
      if (arg == QLatin1String("--sn")) {
        o.serialNumber = *v;
      } else if (arg == QLatin1String("--since")) {
        o.since = *v;
      } else {
        o.settingsFile = *v;
      }
    } else if (arg == QLatin1String("--anchors") && o.command == QLatin1String("verify")) {
      // The command word has to come first: before "verify" has been read, o.command is still
      // empty and --anchors falls through to the unknown options.
      const std::optional<QString> v = value();
      if (!v || v->isEmpty()) {
        return Text(Translated("valdix-cli-needs-file", "%1 needs a file", {arg.toStdString()}));
      }
      o.anchorsFile = *v;
    } else if (arg == QLatin1String("--reports") && o.command == QLatin1String("verify") &&
               !inlineValue) {
      // Every argument up to the next option is a report.
      const qsizetype first = i + 1;
      // Stops with i on the last report, since the outer loop adds the next step. For "--reports
      // a.pdf b.pdf --anchors log", i ends on b.pdf and --anchors is read next.
      while (i + 1 < arguments.size() && !arguments[i + 1].startsWith(QLatin1String("--"))) {
        if (arguments[i + 1].isEmpty()) {
          return Text(Translated("valdix-cli-reports-empty-name", "--reports: an empty file name"));
        }
        o.anchorReports.append(arguments[++i]);
      }
      // first was i + 1 before the loop, so equality means that no file was taken.
      if (i + 1 == first) {
        return Text(
            Translated("valdix-cli-reports-none", "--reports needs at least one report file"));
      }
    } else if (arg.startsWith(QLatin1String("--"))) {
      // Quotes the argument as typed, with an inline value that arg no longer holds. i has not
      // moved here, because no branch that takes a value was entered.
      return Text(Translated("valdix-cli-unknown-option", "unknown option %1",
                             {arguments[i].toStdString()}));
    } else if (o.command.isEmpty() &&
               (arg == QLatin1String("verify") || arg == QLatin1String("anchor") ||
                arg == QLatin1String("find-report"))) {
      // Only the first such word becomes the command. In "verify anchor" the second word finds
      // o.command filled and is reported as unexpected.
      o.command = arg;
      if (arg == QLatin1String("find-report")) {
        // The next argument is taken as the file whatever it looks like, so a name that begins
        // with "--" works here, unlike after --reports.
        if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty()) {
          return Text(Translated("valdix-cli-find-report-file", "find-report needs a report file"));
        }
        o.reportFile = arguments[++i];
      }
    } else {
      return Text(Translated("valdix-cli-unexpected-argument", "unexpected argument %1",
                             {arg.toStdString()}));
    }
  }
  // Tested after the loop, so the order in which the options came does not matter.
  if (o.json && o.csv) {
    return Text(Translated("valdix-cli-json-and-csv", "--json and --csv exclude each other"));
  }
  // --settings is not in this test because it chooses the history itself, which the commands need
  // as much as the listing does.
  if (!o.command.isEmpty() && (o.json || o.csv || o.serialNumber || !o.since.isEmpty())) {
    return Text(Translated("valdix-cli-listing-options",
                           "--sn, --since, --json and --csv belong to the listing, not to %1",
                           {o.command.toStdString()}));
  }
  if (!o.since.isEmpty()) {
    // A date, or a date and time, in UTC; compared with the recorded UTC texts.
    const QDate date = QDate::fromString(o.since, Qt::ISODate);
    const QDateTime time = QDateTime::fromString(o.since, Qt::ISODate);
    if (date.isValid()) {
      o.since = date.toString(Qt::ISODate);
    } else if (time.isValid()) {
      o.since = time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    } else {
      return Text(Translated("valdix-cli-since-not-date",
                             "--since: not a date (YYYY-MM-DD or YYYY-MM-DDTHH:MM:SS, UTC): %1",
                             {o.since.toStdString()}));
    }
  }
  return QString();
}

// JSON has no spelling for NaN or an infinity, so they become null.
json Number(double value) { return std::isfinite(value) ? json(value) : json(nullptr); }

// A figure that is absent gives null instead of an object. notJudged appears only when it is true,
// so a reader has to take a missing key as false.
json FigureJson(const history::Figure& f) {
  if (!f.present) return nullptr;
  json j = {{"value", Number(f.value)}, {"limit", Number(f.limit)}, {"failed", f.failed}};
  if (f.notJudged) j["notJudged"] = true;
  return j;
}

// A canonical payload laid out as nlohmann::json's dump(2) lays out what it parses of it, at
// `level` steps of indentation, without parsing it into a tree (a tenth of the export's time).
// False, with out unchanged, for any text where the two could differ: blanks, keys out of order
// or twice, a number or a string spelt otherwise than the dump spells it, invalid UTF-8.
class PrettyCanonical {
 public:
  // Serves one text: pos_ starts at 0 and is never set back. The text is held as a view and out by
  // reference, so both have to outlive the object.
  PrettyCanonical(std::string_view text, std::string& out) : text_(text), out_(out) {}
  // Appends to out, starting with the value's first character: the caller has already written the
  // indentation and key before it. With level 1, members are indented by 4 blanks and the closing
  // bracket by 2.
  bool Write(int level) {
    const std::size_t kept = out_.size();
    // A complete value followed by more text is a failure too, so the position must have reached
    // the end.
    if (Value(level) && pos_ == text_.size()) return true;
    // The parts below append as they go, so a failure can leave half a record behind. Cutting back
    // to the old length lets the caller fall back to parsing.
    out_.resize(kept);
    return false;
  }

 private:
  // Chooses by the first character and leaves pos_ just behind the value. Container calls back
  // into it for each member, one level deeper.
  bool Value(int level) {
    if (pos_ >= text_.size()) return false;
    const char c = text_[pos_];
    if (c == '{' || c == '[') return Container(level, c == '{');
    if (c == '"') return String();
    // Only the beginning is compared. In "trueX" the word matches, and the X is then refused by
    // Container, which wants a comma or its bracket, or by Write, which wants the end.
    for (const std::string_view word : {"true", "false", "null"}) {
      if (text_.substr(pos_, word.size()) == word) {
        out_ += word;
        pos_ += word.size();
        return true;
      }
    }
    // Whatever is left must be a number. A blank or a stray character gives Number an empty token,
    // which it refuses.
    return Number();
  }
  // level is that of the line the bracket opens on: members go one step deeper, and the closing
  // bracket returns to level.
  bool Container(int level, bool object) {
    const char close = object ? '}' : ']';
    ++pos_;
    // The dump keeps an empty object or array on one line even when it indents, so this case must
    // not reach the line feed below.
    if (pos_ < text_.size() && text_[pos_] == close) {
      ++pos_;
      out_ += object ? "{}" : "[]";
      return true;
    }
    out_ += object ? "{\n" : "[\n";
    // A view into text_, not into out_, whose buffer may move as it grows.
    std::string_view previous;
    for (bool first = true;; first = false) {
      if (!first) out_ += ",\n";
      out_.append(2 * static_cast<std::size_t>(level + 1), ' ');
      if (object) {
        const std::size_t keyStart = pos_;
        if (!String()) return false;
        const std::string_view key = text_.substr(keyStart, pos_ - keyStart);
        // nlohmann::json keeps an object's keys sorted and unique, so they have to rise strictly
        // here. An equal key is refused as well, since parsing would fold the two into one member.
        if (!first && !(previous < key)) return false;
        previous = key;
        // The colon must follow the key directly. A blank before it would be lost in the dump, so
        // such text is left to the parser.
        if (pos_ >= text_.size() || text_[pos_] != ':') return false;
        ++pos_;
        out_ += ": ";
      }
      if (!Value(level + 1)) return false;
      if (pos_ >= text_.size()) return false;
      if (text_[pos_] == ',') {
        ++pos_;
        continue;
      }
      if (text_[pos_] != close) return false;
      ++pos_;
      out_ += '\n';
      out_.append(2 * static_cast<std::size_t>(level), ' ');
      out_ += close;
      return true;
    }
  }
  // As the dump escapes: the short escapes, \u00xx for the other control characters, all else
  // as valid UTF-8.
  bool String() {
    const std::size_t start = pos_++;
    while (pos_ < text_.size()) {
      const auto c = static_cast<unsigned char>(text_[pos_]);
      if (c == '"') {
        ++pos_;
        // Copied as spelt, both quotes included. That is right only because the checks below let
        // through no escape that the dump would write differently.
        out_.append(text_.substr(start, pos_ - start));
        return true;
      }
      // A raw control character is not allowed inside a JSON string; it has to be escaped.
      if (c < 0x20) return false;
      if (c == '\\') {
        if (pos_ + 1 >= text_.size()) return false;
        const char e = text_[pos_ + 1];
        if (e == 'u') {
          if (text_.substr(pos_ + 2, 2) != "00" || pos_ + 6 > text_.size()) return false;
          const auto hex = [](char h) { return (h >= '0' && h <= '9') || (h >= 'a' && h <= 'f'); };
          if (!hex(text_[pos_ + 4]) || !hex(text_[pos_ + 5])) return false;
          const int code = std::stoi(std::string(text_.substr(pos_ + 4, 2)), nullptr, 16);
          if (code >= 0x20 || code == '\b' || code == '\f' || code == '\n' || code == '\r' ||
              code == '\t') {
            return false;
          }
          pos_ += 6;
        } else if (e == '"' || e == '\\' || e == 'b' || e == 'f' || e == 'n' || e == 'r' ||
                   e == 't') {
          pos_ += 2;
        } else {
          // This also turns down "\/", which is valid JSON but which the dump writes as a plain
          // slash.
          return false;
        }
        continue;
      }
      if (c < 0x80) {
        ++pos_;
        continue;
      }
      // One UTF-8 sequence, checked as a decoder would.
      const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
      // Length 0 stands for a byte that cannot begin a sequence: a continuation byte, or C0 and
      // C1, which could only begin overlong forms. Above F4 the code would lie beyond U+10FFFF.
      if (length == 0 || c > 0xF4 || pos_ + static_cast<std::size_t>(length) > text_.size()) {
        return false;
      }
      // Keeps the payload bits of the lead byte: the mask is 0x1F for length 2, 0x0F for 3 and
      // 0x07 for 4. For C3 A9 this gives 3, and the loop makes it 3 << 6 | 0x29 = 0xE9.
      unsigned code = c & (0x7Fu >> length);
      for (int k = 1; k < length; ++k) {
        const auto t = static_cast<unsigned char>(text_[pos_ + static_cast<std::size_t>(k)]);
        if ((t & 0xC0) != 0x80) return false;
        code = code << 6 | (t & 0x3Fu);
      }
      // Refuses overlong forms, surrogates and codes beyond Unicode: E0 80 80 gives 0, and F4 90
      // 80 80 gives 0x110000. Length 2 needs no test, as a lead byte from C2 up gives at least
      // 0x80.
      if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
          (length == 4 && (code < 0x10000 || code > 0x10FFFF))) {
        return false;
      }
      pos_ += static_cast<std::size_t>(length);
    }
    // The text ended before the closing quote.
    return false;
  }
  // Only where the dump of what is parsed spells it the same.
  bool Number() {
    // First gathers the longest run of characters a number may hold, in whatever order. The two
    // branches below then decide whether it is one.
    const std::size_t start = pos_;
    while (pos_ < text_.size() &&
           std::string_view("0123456789+-.eE").find(text_[pos_]) != std::string_view::npos) {
      ++pos_;
    }
    const std::string_view token = text_.substr(start, pos_ - start);
    if (token.empty()) return false;
    if (token.find_first_of(".eE") == std::string_view::npos) {
      // An integer of at most 18 digits, without leading zeros or a minus zero.
      const std::string_view digits = token[0] == '-' ? token.substr(1) : token;
      // 18 digits always fit in 64 bits, so the parser would keep an integer and dump the same
      // digits. "0" passes; "-0" and "007" start with 0 and have a longer token, and a lone "-"
      // has no digits.
      if (digits.empty() || digits.size() > 18 || (digits[0] == '0' && token.size() > 1) ||
          digits.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
      }
    } else {
      double value = 0;
      const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
      // The sure test is the round trip: "1.5" comes back unchanged, while "1.50" and "1e5" come
      // back as "1.5" and "100000.0" and are refused.
      if (error != std::errc() || end != token.data() + token.size() || !std::isfinite(value) ||
          json(value).dump() != token) {
        return false;
      }
    }
    out_.append(token);
    return true;
  }

  std::string_view text_;
  std::string& out_;
  std::size_t pos_ = 0;
};

// The signings of a run's reports, oldest first, each with what its entry records.
json SignaturesJson(const std::vector<history::StoredEntry>& signatures) {
  json out = json::array();
  for (const history::StoredEntry& e : signatures) {
    // None when the payload cannot be read as a signature. The fields taken from it are then null,
    // while those from the columns are still given, so the signing does not vanish from the list.
    const std::optional<history::SignatureRecord> r = history::SignatureOfPayload(e.payload);
    // Takes a pointer to the member, so that the test for a missing record stands in one place for
    // all the fields below.
    const auto field = [&](const std::string history::SignatureRecord::*member) {
      return r ? json((*r).*member) : json(nullptr);
    };
    out.push_back({{"seq", e.columns.seq},
                   {"recordedUtc", e.columns.recordedUtc},
                   {"user", e.columns.user},
                   {"host", e.columns.host},
                   {"path", field(&history::SignatureRecord::path)},
                   {"unsignedSha256", field(&history::SignatureRecord::unsignedSha256)},
                   {"beforeSha256", field(&history::SignatureRecord::beforeSha256)},
                   {"sha256", e.columns.reportSha256},
                   {"meaning", field(&history::SignatureRecord::meaning)},
                   {"signerSubject", field(&history::SignatureRecord::signerSubject)},
                   {"certSha256", field(&history::SignatureRecord::certSha256)},
                   {"signingTime", field(&history::SignatureRecord::signingTime)},
                   {"runHash", e.columns.refHash},
                   {"hash", e.hash}});
  }
  return out;
}

// One run as a tree. Without withRecord, "record" is null, which RunElementJson uses as the place
// to put the text it has laid out itself.
json RunJson(const history::RunRow& row, bool withRecord) {
  const history::EntryColumns& c = row.run.columns;
  json reports = json::array();
  for (const history::StoredEntry& r : row.reports) {
    // Path and format exist only in the payload, so they are null when it cannot be read; digest,
    // time and hash come from the entry itself.
    const std::optional<history::ReportRecord> report = history::ReportOfPayload(r.payload);
    reports.push_back({{"sha256", r.columns.reportSha256},
                       {"recordedUtc", r.columns.recordedUtc},
                       {"path", report ? json(report->path) : json(nullptr)},
                       {"format", report ? json(report->format) : json(nullptr)},
                       {"hash", r.hash}});
  }
  // The whole record as it was written.
  json record = withRecord ? json::parse(row.run.payload, nullptr, false) : json(nullptr);
  // The payload was parsed with exceptions switched off, so text that is not JSON gives a
  // discarded value. It is written as null, because a discarded value has no place in the output.
  json element = {{"serialNumber", c.serialNumber},
                  {"seq", c.seq},
                  {"recordedUtc", c.recordedUtc},
                  {"user", c.user},
                  {"host", c.host},
                  {"drift", FigureJson(c.figures.drift)},
                  {"noise", FigureJson(c.figures.noise)},
                  {"rsdRetentionTime", FigureJson(c.figures.rsdRetentionTime)},
                  {"rsdArea", FigureJson(c.figures.rsdArea)},
                  {"reports", reports},
                  {"hash", row.run.hash},
                  {"record", record.is_discarded() ? json(nullptr) : record}};
  // Only a signed run has the key: every other run's element stays as it always was.
  if (!row.signatures.empty()) element["signatures"] = SignaturesJson(row.signatures);
  return element;
}

// One run as the array's element, dump(2): the record laid out from its canonical text where
// that gives the same, parsed and dumped otherwise.
std::string RunElementJson(const history::RunRow& row) {
  // Matches only the element's own key: deeper keys have more blanks before them, and a string
  // cannot hold a raw line feed. The comma is certain because keys are sorted and "recordedUtc"
  // follows.
  constexpr std::string_view kRecordNull = "\n  \"record\": null,\n";
  // With the replace handler, invalid UTF-8 in a name or path becomes U+FFFD; the default handler
  // would throw and end the listing.
  std::string element = RunJson(row, false).dump(2, ' ', false, json::error_handler_t::replace);
  const std::size_t at = element.find(kRecordNull);
  if (at != std::string::npos) {
    std::string record;
    // Level 1, because the record is a member of the element, whose own braces are at level 0.
    if (PrettyCanonical(row.run.payload, record).Write(1)) {
      // 13 is the length of the line feed, two blanks, the quoted key, the colon and a blank (1 +
      // 2 + 8 + 1 + 1), so the 4 characters replaced are exactly "null".
      element.replace(at + 13, 4, record);
      return element;
    }
  }
  return RunJson(row, true).dump(2, ' ', false, json::error_handler_t::replace);
}

// The runs as one JSON array, written a run at a time: the text is the array's dump(2), each
// element's own dump indented one level (no string holds a raw line feed).
class RunsJsonWriter {
 public:
  // May be called any number of times before Finish. count_ runs on across the calls, so the first
  // run of a later page still gets its comma.
  void Add(const std::vector<history::RunRow>& rows) {
    for (const history::RunRow& row : rows) {
      const std::string element = RunElementJson(row);
      buffer_ += count_++ == 0 ? "[\n  " : ",\n  ";
      for (std::size_t start = 0; start < element.size();) {
        // For the last line find gives npos, which min turns into the size. No line feed is added
        // then, and start moves past the end, which stops the loop.
        const std::size_t end = std::min(element.find('\n', start), element.size());
        buffer_.append(element, start, end - start);
        if (end < element.size()) buffer_ += "\n  ";
        start = end + 1;
      }
      // Tested after a whole element, so the buffer can exceed the limit by one run but does not
      // gather a whole page of large ones.
      if (buffer_.size() >= kFlushBytes) Flush();
    }
  }
  // Has to be called once, even when no run was added: the opening bracket is written with the
  // first run, so an empty list needs its "[]" from here.
  void Finish() {
    buffer_ += count_ == 0 ? "[]\n" : "\n]\n";
    Flush();
  }

 private:
  static constexpr std::size_t kFlushBytes = std::size_t{1} << 16;
  void Flush() {
    PrintOut(buffer_);
    buffer_.clear();
  }
  std::string buffer_;
  long long count_ = 0;
};

// The anchors the options name: each report's, and the logbook's lines. False with the problem
// printed when one cannot be read or carries none.
bool ReadAnchors(const HistoryOptions& o, std::vector<history::SourcedAnchor>& anchors) {
  // Reports and logbook are treated differently: a bad report is noted and the next one still
  // read, so one call shows the problems of them all, while a bad logbook ends the reading at
  // once.
  bool ok = true;
  const auto read = [](const QString& file, std::string& bytes) {
    std::ifstream in;
    if (!OpenForReading(PathFromUtf8(NativeFromPath(file)), in)) return false;
    // Stream buffer iterators take the bytes unformatted. The ordinary stream iterators would skip
    // blanks and spoil the PDF.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
  };
  for (const QString& file : o.anchorReports) {
    const std::string name = VisibleControls(QDir::toNativeSeparators(file).toStdString());
    std::string bytes;
    if (!read(file, bytes)) {
      PrintError("valdix-cli: " + Translated("valdix-cli-cannot-read", "cannot read %1", {name}));
      ok = false;
      continue;
    }
    const std::optional<HistoryAnchor> anchor = HistoryAnchorOfPdf(bytes);
    if (!anchor) {
      PrintError("valdix-cli: " + Translated("valdix-cli-no-anchor",
                                             "%1 carries no history anchor (only a PDF report "
                                             "saved from a recorded run does)",
                                             {name}));
      ok = false;
      continue;
    }
    // The name goes along as the anchor's source, already passed through VisibleControls, which is
    // why Verify prints the source without doing so again.
    anchors.push_back({*anchor, name});
  }
  if (o.anchorsFile) {
    const std::string name =
        VisibleControls(QDir::toNativeSeparators(*o.anchorsFile).toStdString());
    std::string text;
    std::string error;
    if (!read(*o.anchorsFile, text)) {
      PrintError("valdix-cli: " + Translated("valdix-cli-cannot-read", "cannot read %1", {name}));
      return false;
    }
    std::vector<history::SourcedAnchor> lines = history::ParseAnchorLines(text, name, error);
    if (!error.empty()) {
      PrintError("valdix-cli: " + error);
      return false;
    }
    // Without this, an empty logbook would leave nothing to compare, and verify would succeed
    // although no anchor was checked.
    if (lines.empty()) {
      PrintError("valdix-cli: " +
                 Translated("valdix-cli-anchors-none", "%1 holds no anchors", {name}));
      return false;
    }
    anchors.insert(anchors.end(), lines.begin(), lines.end());
  }
  return ok;
}

// Gathers the problems of the database, the chains and the anchors into one text before judging,
// so a broken history is reported in full and not only up to the first finding.
int Verify(history::HistoryStore& store, const HistoryOptions& o) {
  std::vector<history::SourcedAnchor> anchors;
  // Read before the store is checked: with an anchor file that cannot be used, the command fails
  // without giving a verdict on the history.
  if (!ReadAnchors(o, anchors)) return kExitFailed;
  const history::VerifyResult v = store.Verify();
  const std::vector<history::AnchorBreak> anchorBreaks = history::CheckAnchors(store, anchors);
  const std::string where = store.Where().Describe();
  std::string problems;
  for (const std::string& problem : v.storeProblems) {
    problems +=
        "  " +
        Translated("valdix-cli-verify-database", "the database: %1", {VisibleControls(problem)}) +
        "\n";
  }
  for (const history::VerifyResult::Break& b : v.breaks) {
    std::string entry = Translated("valdix-cli-verify-serial", "serial number \"%1\"",
                                   {VisibleControls(b.serialNumber)});
    // The place is built up by nesting: the serial number first, then the entry, then its time.
    // Without a positive seq or a recorded time, that part is left out.
    if (b.seq > 0) {
      entry = Translated("valdix-cli-verify-entry", "%1, entry %2", {entry, FormatInteger(b.seq)});
    }
    if (!b.recordedUtc.empty()) {
      entry = Translated("valdix-cli-verify-recorded", "%1 (recorded %2)", {entry, b.recordedUtc});
    }
    problems += "  " + entry + ": " + b.reason + "\n";
  }
  for (const history::AnchorBreak& b : anchorBreaks) {
    problems += "  " +
                Translated("valdix-cli-verify-anchor", "the anchor %1 of %2: %3",
                           {VisibleControls(HistoryAnchorText(b.anchor.anchor, kAnchorShortDigits)),
                            b.anchor.source, b.reason}) +
                "\n";
  }
  // An emptied store passes every chain check; it is no history to vouch for.
  if (v.breaks.empty() && v.entries == 0) {
    PrintOut(
        Translated("valdix-cli-history-empty", "No history at %1: it holds no entries.", {where}) +
        "\n" + problems);
    // Fails even when problems is empty, so a script does not take an emptied history for an
    // intact one.
    return kExitFailed;
  }
  if (!problems.empty()) {
    PrintOut(Translated("valdix-cli-history-broken", "History at %1: BROKEN.", {where}) + "\n" +
             problems);
    return kExitFailed;
  }
  const std::string entries = FormatInteger(v.entries);
  const std::string chains = FormatInteger(v.chains);
  std::string text =
      v.chains == 1
          ? Translated("valdix-cli-history-intact-one",
                       "History at %1: %2 entries of %3 serial number, every chain intact",
                       {where, entries, chains})
          : Translated("valdix-cli-history-intact",
                       "History at %1: %2 entries of %3 serial numbers, every chain "
                       "intact",
                       {where, entries, chains});
  // Anchors that did not match have put lines into problems and ended the function above, so the
  // ones counted here agree. With none given, the sentence makes no mention of anchors.
  if (anchors.size() == 1) {
    text = Translated("valdix-cli-anchor-matches", "%1, the anchor matches", {text});
  } else if (!anchors.empty()) {
    text = Translated("valdix-cli-anchors-match", "%1, all %2 anchors match",
                      {text, FormatInteger(static_cast<long long>(anchors.size()))});
  }
  PrintOut(text + ".\n");
  return kExitCompleted;
}

// The heads for a logbook, once the history verifies: a broken one has nothing to vouch for.
int Anchor(history::HistoryStore& store) {
  const history::VerifyResult v = store.Verify();
  const std::string where = store.Where().Describe();
  // No entries is a case of its own, since there are no heads to write down then. The message
  // tests it first, so it wins when both conditions hold.
  if (!v.ok() || v.entries == 0) {
    PrintOut((v.entries == 0
                  ? Translated("valdix-cli-anchor-empty",
                               "History at %1: it holds no entries; no anchor is given (history "
                               "verify says more).",
                               {where})
                  : Translated("valdix-cli-anchor-broken",
                               "History at %1: BROKEN; no anchor is given (history verify says "
                               "more).",
                               {where})) +
             "\n");
    return kExitFailed;
  }
  PrintOut(history::AnchorLines(v.heads, where,
                                QDateTime::currentDateTimeUtc()
                                    .toString(QStringLiteral("yyyy-MM-dd HH:mm'Z'"))
                                    .toStdString()));
  return kExitCompleted;
}

// Searches by content, not by name: a renamed or moved copy of a report is still found, while one
// whose bytes have changed is not.
int FindReport(history::HistoryStore& store, const QString& file) {
  const std::string path = VisibleControls(QDir::toNativeSeparators(file).toStdString());
  const history::FileDigest digest = history::DigestOfFile(NativeFromPath(file));
  if (!digest.readable) {
    PrintError("valdix-cli: " + Translated("valdix-cli-cannot-read", "cannot read %1", {path}));
    return kExitFailed;
  }
  const std::vector<history::StoredEntry> reports = store.ReportsWithDigest(digest.sha256Hex);
  if (reports.empty()) {
    PrintOut(Translated("valdix-cli-report-unknown", "No recorded run saved %1 (SHA-256 %2).",
                        {path, digest.sha256Hex}) +
             "\n");
    return kExitFailed;
  }
  std::string text;
  // The same bytes may have been recorded more than once, so each entry gets its own line.
  for (const history::StoredEntry& r : reports) {
    const std::optional<history::ReportRecord> report = history::ReportOfPayload(r.payload);
    // The report's entry names its run by hash. If no such entry exists, the text gives that hash
    // instead, and the command still succeeds because the saving itself is on record.
    const std::optional<history::StoredEntry> run = store.EntryWithHash(r.columns.refHash);
    const std::string who = VisibleControls(r.columns.user) + "@" + VisibleControls(r.columns.host);
    text += (report ? Translated("valdix-cli-report-saved-as", "%1 was saved as %2 on %3 by %4",
                                 {path, VisibleControls(report->path), r.columns.recordedUtc, who})
                    : Translated("valdix-cli-report-saved", "%1 was saved on %2 by %3",
                                 {path, r.columns.recordedUtc, who})) +
            "\n";
    if (run) {
      const std::vector<history::RunRow> rows = history::GroupRuns({*run});
      text += "  " + Translated("valdix-cli-report-from-run", "from the run %1",
                                {history::RunsText(rows, valdix::DecimalSeparator())});
    } else {
      text += "  " +
              Translated("valdix-cli-report-run-unknown",
                         "from a run that is not in the history (run %1)", {r.columns.refHash}) +
              "\n";
    }
  }
  PrintOut(text);
  return kExitCompleted;
}

// Nothing is recorded there: the listing shows nothing, as for an empty history; verify and
// find-report have nothing to vouch for, a failure.
int NoHistory(const HistoryOptions& o, const history::Location& where) {
  const std::string text =
      Translated("valdix-cli-no-history", "No history at %1.", {where.Describe()});
  if (o.command == QLatin1String("find-report")) {
    PrintOut(text + " " +
             Translated("valdix-cli-no-run-saved", "No recorded run saved %1.",
                        {VisibleControls(QDir::toNativeSeparators(o.reportFile).toStdString())}) +
             "\n");
    return kExitFailed;
  }
  if (!o.command.isEmpty()) {
    PrintOut(text + "\n");
    return kExitFailed;
  }
  if (o.json) {
    // A writer that was given no runs prints "[]", so the caller still gets a valid JSON document.
    RunsJsonWriter().Finish();
  } else if (o.csv) {
    PrintOut(history::RunsCsv({}));
  }
  // With --json or --csv, stdout is read by a program, so the sentence goes to stderr.
  if (o.json || o.csv) {
    PrintError("valdix-cli: " + text);
  } else {
    PrintOut(text + "\n");
  }
  return kExitCompleted;
}

}  // namespace

history::Location HistoryLocationOf(SettingsStore& store) {
  return history::LocationFromSettings(store, DefaultHistoryFile());
}

// Parses, opens the settings, then the store, and runs one command. Wrong arguments give
// kExitUsage; settings or a store that cannot be used give kExitFailed.
int RunHistoryCommand(const QStringList& arguments) {
  HistoryOptions o;
  const QString error = ParseHistoryArguments(arguments, o);
  if (!error.isEmpty()) {
    PrintError(("valdix-cli history: " + error + "\n" + UsageText()).toStdString());
    return kExitUsage;
  }
  const std::unique_ptr<QSettingsStore> settings = OpenSettingsOption(o.settingsFile);
  if (!settings) return kExitFailed;
  try {
    const history::Location where = HistoryLocationOf(*settings);
    std::unique_ptr<history::HistoryStore> store;
    try {
      // Read only, as none of the commands here adds to the history. A history that does not exist
      // is caught on its own, because for the listing that is a normal, empty result.
      store = history::OpenStore(where, history::OpenMode::ReadOnly);
    } catch (const history::NoHistoryError&) {
      return NoHistory(o, where);
    }
    for (const std::string& warning : store->Warnings()) {
      // Sent to stderr, which keeps the JSON and CSV on stdout free of it.
      PrintError("valdix-cli: " + Translated("valdix-cli-warning", "warning: %1", {warning}));
    }
    if (o.command == QLatin1String("verify")) return Verify(*store, o);
    if (o.command == QLatin1String("anchor")) return Anchor(*store);
    if (o.command == QLatin1String("find-report")) return FindReport(*store, o.reportFile);

    history::Query query;
    // Set even when the text is empty: "--sn" with an empty value asks for runs without a serial
    // number, which differs from asking for no particular one.
    if (o.serialNumber) query.serialNumber = o.serialNumber->toStdString();
    query.sinceUtc = o.since.toStdString();
    // RunJson writes the payload out as "record"; the text and CSV listings are asked for without
    // it.
    query.withPayload = o.json;
    // A page at a time, each run written as soon as it is complete: the memory the listing
    // takes does not grow with the history.
    RunsJsonWriter json;
    // The table's opening is printed once, before any page, and so appears even when there are no
    // runs. The pages pass false so as not to repeat it.
    if (o.csv) PrintOut(history::RunsCsv({}));
    const char separator = valdix::DecimalSeparator();
    bool any = false;
    history::ForEachRunPage(*store, query, [&](const std::vector<history::RunRow>& rows) {
      any = true;
      if (o.json) {
        json.Add(rows);
      } else if (o.csv) {
        PrintOut(history::RunsCsv(rows, false));
      } else {
        PrintOut(history::RunsText(rows, separator));
      }
    });
    if (o.json) {
      // Closes the array, or writes "[]" if no page came. Only the plain listing needs a sentence
      // for that case, since an empty array or a bare CSV heading already says it.
      json.Finish();
    } else if (!o.csv && !any) {
      PrintOut(Translated("valdix-cli-no-runs", "No recorded runs in the history at %1.",
                          {where.Describe()}) +
               "\n");
    }
    return kExitCompleted;
  } catch (const std::exception& e) {
    // Pages already printed stay on stdout, so the exit status is what tells a script that the
    // listing is not complete.
    PrintError(std::string("valdix-cli: ") + e.what());
    return kExitFailed;
  }
}

}  // namespace valdix::cli
