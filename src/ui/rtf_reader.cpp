// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/rtf_reader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/cp1251.h"
#include "base/utf8.h"
#include "report/export.h"

namespace valdix {
namespace {

// The formatting state that an opening brace saves and a closing brace brings back. Each Run also
// keeps a copy, of which only the look matters to RtfToHtml.
struct Format {
  int script = 0;  // 1 superscript, -1 subscript
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool skip = false;  // inside a destination whose text is not shown
  int unicodeSkip = 1;

  bool SameLook(const Format& o) const {
    return script == o.script && bold == o.bold && italic == o.italic && underline == o.underline;
  }
};

// A break is a run of its own with default formatting. Emit never appends to it, since RtfToHtml
// recognises it by comparing the whole text with "\n".
struct Run {
  Format format;
  std::string text;  // UTF-8; "\n" is a line or paragraph break
};

// Destinations whose text belongs to the document's tables, not to its body.
bool IsHiddenDestination(std::string_view word) {
  static constexpr std::string_view kHidden[] = {"fonttbl",
                                                 "colortbl",
                                                 "stylesheet",
                                                 "info",
                                                 "pict",
                                                 "header",
                                                 "footer",
                                                 "headerl",
                                                 "headerr",
                                                 "footerl",
                                                 "footerr",
                                                 "object",
                                                 "themedata",
                                                 "datastore",
                                                 "latentstyles",
                                                 "listtable",
                                                 "listoverridetable",
                                                 "generator"};
  for (std::string_view h : kHidden) {
    if (word == h) return true;
  }
  return false;
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value of one hex digit, or -1, on which ControlSymbol leaves the characters unread.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads the text once from front to back, with pos_ on the next unread byte. It keeps only a view,
// so the caller's bytes must outlive it, and Read() moves the runs out, so a Reader serves for one
// call.
class Reader {
 public:
  explicit Reader(std::string_view rtf) : in_(rtf) {}

  std::vector<Run> Read() {
    while (pos_ < in_.size()) {
      const char c = in_[pos_++];
      switch (c) {
        case '{':
          stack_.push_back(format_);
          pendingSkip_ = 0;
          break;
        case '}':
          // A surplus closing brace is ignored and the current format stays.
          if (!stack_.empty()) {
            format_ = stack_.back();
            stack_.pop_back();
          }
          pendingSkip_ = 0;
          break;
        case '\\':
          ControlSequence();
          break;
        case '\r':
        case '\n':
          break;  // line ends in RTF source carry no meaning
        default:
          Text(Cp1251CodePoint(static_cast<unsigned char>(c)));
          break;
      }
    }
    return std::move(runs_);
  }

 private:
  // Called with pos_ just after the backslash. A backslash that ends the input is dropped.
  void ControlSequence() {
    if (pos_ >= in_.size()) return;
    const char c = in_[pos_];
    if (!IsLetter(c)) {
      ++pos_;
      ControlSymbol(c);
      return;
    }
    const std::size_t start = pos_;
    while (pos_ < in_.size() && IsLetter(in_[pos_])) ++pos_;
    // Words are at most 32 letters; a longer one is no word we know.
    const std::string_view word = in_.substr(start, std::min<std::size_t>(pos_ - start, 33));
    bool hasParam = false;
    long param = 0;
    bool negative = false;
    // A minus belongs to the word only when it follows directly and a digit comes next. In "\super
    // -4" the blank ends the word first, so "-4" is text to be raised.
    if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() && IsDigit(in_[pos_ + 1])) {
      negative = true;
      ++pos_;
    }
    int digits = 0;
    while (pos_ < in_.size() && IsDigit(in_[pos_])) {
      if (digits < 10) param = param * 10 + (in_[pos_] - '0');
      ++digits;
      ++pos_;
    }
    hasParam = digits > 0;
    if (negative) param = -param;
    // One blank ends a control word and is part of it.
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
    ControlWord(word, hasParam, param);
  }

  void ControlSymbol(char c) {
    switch (c) {
      case '\\':
      case '{':
      case '}':
        Text(static_cast<unsigned char>(c));
        break;
      case '~':
        Text(0x00A0);
        break;
      case '_':
        Text(0x2011);
        break;
      case '\'': {
        // Both digits are needed: \'b1 gives 11 * 16 + 1 = 177, the plus-minus sign of
        // Windows-1251. With a bad digit pos_ stays, and what follows is read as ordinary input.
        if (pos_ + 1 < in_.size()) {
          const int hi = HexValue(in_[pos_]);
          const int lo = HexValue(in_[pos_ + 1]);
          if (hi >= 0 && lo >= 0) {
            pos_ += 2;
            Text(Cp1251CodePoint(static_cast<unsigned char>(hi * 16 + lo)));
          }
        }
        break;
      }
      case '*':
        // Hides the rest of the group, whatever destination word follows; the closing brace
        // restores the outer format.
        format_.skip = true;
        break;
      case '\r':
      case '\n':
        // Before CR LF the backslash takes the CR and breaks the line once; Read() then passes
        // over the LF.
        Break();
        break;
      default:
        break;  // optional hyphen and other symbols: nothing to show
    }
  }

  void ControlWord(std::string_view word, bool hasParam, long param) {
    // A toggle without a number, or with one other than 0, switches on: \b and \b1 start bold, \b0
    // ends it.
    const bool on = !hasParam || param != 0;
    if (word == "par" || word == "line") {
      Break();
    } else if (word == "tab") {
      Text(' ');
    } else if (word == "super") {
      format_.script = 1;
    } else if (word == "sub") {
      format_.script = -1;
    } else if (word == "nosupersub") {
      format_.script = 0;
    } else if (word == "b") {
      format_.bold = on;
    } else if (word == "i") {
      format_.italic = on;
    } else if (word == "ul") {
      format_.underline = on;
    } else if (word == "ulnone") {
      format_.underline = false;
    } else if (word == "plain") {
      // Only the look is reset. Clearing skip here would bring out the text of a hidden
      // destination.
      format_.script = 0;
      format_.bold = format_.italic = format_.underline = false;
    } else if (word == "uc") {
      if (hasParam && param >= 0 && param <= 8) format_.unicodeSkip = static_cast<int>(param);
    } else if (word == "u") {
      if (hasParam) {
        const long cp = param < 0 ? param + 65536 : param;
        Emit(cp >= 0 ? static_cast<char32_t>(cp) : char32_t{0xFFFD});
        pendingSkip_ = format_.unicodeSkip;
      }
    } else if (IsHiddenDestination(word)) {
      // No word switches this off again. Inner groups inherit it, and it ends when the brace
      // closing the destination's group restores the saved format.
      format_.skip = true;
    }
  }

  // A character of the text; the fallback characters after \uN are dropped.
  void Text(char32_t c) {
    if (pendingSkip_ > 0) {
      --pendingSkip_;
      return;
    }
    if (c < 0x20 && c != '\t') return;
    Emit(c);
  }

  // Appends to the last run while the look stays the same; a changed look or a preceding break
  // starts a new run.
  void Emit(char32_t c) {
    if (format_.skip) return;
    if (runs_.empty() || !runs_.back().format.SameLook(format_) || runs_.back().text == "\n") {
      runs_.push_back({format_, {}});
    }
    AppendUtf8(runs_.back().text, c);
  }

  // Two breaks in a row stay two runs, and so give two <br>.
  void Break() {
    if (format_.skip) return;
    runs_.push_back({Format{}, "\n"});
  }

  std::string_view in_;
  std::size_t pos_ = 0;
  Format format_;
  // The formats of the groups still open, the innermost last.
  std::vector<Format> stack_;
  int pendingSkip_ = 0;
  std::vector<Run> runs_;
};

}  // namespace

std::string Cp1251ToUtf8(unsigned char byte) {
  std::string s;
  AppendUtf8(s, Cp1251CodePoint(byte));
  return s;
}

// The runs are flat, so each one opens and closes its own tags. "{\rtf 1.53*10\super -4 \par}"
// gives two text runs and a break; the break is dropped, leaving 1.53*10<sup>-4 </sup>.
std::string RtfToHtml(std::string_view rtf) {
  std::vector<Run> runs = Reader(rtf).Read();
  // The closing \par of a document ends its last paragraph; it is not an empty line.
  while (!runs.empty() && runs.back().text == "\n") runs.pop_back();

  std::string html;
  for (const Run& run : runs) {
    if (run.text == "\n") {
      html += "<br>";
      continue;
    }
    const Format& f = run.format;
    if (f.bold) html += "<b>";
    if (f.italic) html += "<i>";
    if (f.underline) html += "<u>";
    if (f.script > 0) html += "<sup>";
    if (f.script < 0) html += "<sub>";
    AppendHtmlEscaped(html, run.text);
    // The tags close in the reverse order of their opening, so that they nest properly.
    if (f.script < 0) html += "</sub>";
    if (f.script > 0) html += "</sup>";
    if (f.underline) html += "</u>";
    if (f.italic) html += "</i>";
    if (f.bold) html += "</b>";
  }
  return html;
}

}  // namespace valdix
