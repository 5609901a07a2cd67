// SPDX-License-Identifier: GPL-3.0-or-later
// The whole run on one input: a serial number, a detector file and chromatograms carved from
// the bytes, loaded from files, through selection, drift and noise, the detector evidence,
// the statistics, the page fills, the shared result texts, the chromatogram inspections and the
// HTML and RTF writers. Traps when a writer's output holds markup that the writer did not put there
// itself.
//
// Input: 16 setting bytes, then pieces separated by kSeparator: the serial number, the
// detector file (empty: none), then up to kMaxChromatograms chromatograms.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "calc/detector_evidence.h"
#include "calc/examine.h"
#include "calc/run.h"
#include "fuzz_common.h"
#include "report/document.h"
#include "report/export.h"
#include "report/memo_fit.h"
#include "report/page_fill.h"
#include "report/run_texts.h"
#include "report/trace.h"

namespace {

using valdix::fuzz::Check;

constexpr std::string_view kSeparator = "@@F@@";
constexpr std::size_t kSettingBytes = 16;
constexpr std::size_t kMaxChromatograms = 6;
constexpr std::size_t kMaxSerial = 300;

// Values a settings file can hold, sensible ones and the extremes the parser accepts.
constexpr double kInf = std::numeric_limits<double>::infinity();
const double kValues[16] = {0,  0.001, 0.01,   0.1,   0.5, 1,    2,     20,
                            60, 1e-5,  1e-300, 1e300, -1,  kInf, -kInf, std::nan("")};
constexpr std::int32_t kWavelengths[8] = {250, 250, 210, 300, 254, 0, -1, 360};

// The data files live in a folder whose name is markup in both languages, so that every path
// the report shows tests the escaping.
// The folder is in memory (tmpfs) where the system has one: every input writes its files
// anew, and the run reads them by path.
struct TempFolder {
  std::filesystem::path base;
  std::filesystem::path files;
  TempFolder() {
    std::error_code error;
    const bool shm = std::filesystem::is_directory("/dev/shm", error);
    std::string name = shm ? "/dev/shm/fuzz_run.XXXXXX" : "/tmp/fuzz_run.XXXXXX";
    Check(mkdtemp(name.data()) != nullptr);
    base = name;
    files = base / "<script>&\"'{\\par}";
    std::filesystem::create_directories(files);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(base, ignored);
  }
};

const std::filesystem::path& Folder() {
  static const TempFolder folder;
  return folder.files;
}

class FuzzView : public valdix::MainView {
 public:
  void ShowMessage(const std::string&) override {}
};

// The window's drift and noise boxes get numbers only: no data text may reach them.
void CheckFigureText(const std::string& text) {
  for (const char c : text) {
    Check(std::isdigit(static_cast<unsigned char>(c)) != 0 || c == '.' || c == ',' || c == '-' ||
          c == '+' || c == 'E' || c == 'N' || c == 'A' || c == 'I' || c == 'F');
  }
}

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-'; }

template <std::size_t N>
bool OneOf(std::string_view word, const std::array<std::string_view, N>& allowed) {
  return std::find(allowed.begin(), allowed.end(), word) != allowed.end();
}

// Every tag and attribute is one the writer writes, every attribute value is quoted and holds
// no markup: a data text that was not escaped cannot pass.
void CheckHtml(std::string_view html) {
  static constexpr std::array<std::string_view, 12> kTags = {
      "html", "head", "meta", "title", "style", "body", "div", "span", "sup", "sub", "b", "br"};
  static constexpr std::array<std::string_view, 7> kAttributes = {
      "lang", "charset", "name", "content", "class", "id", "style"};
  Check(html.starts_with("<!DOCTYPE html>\n"));
  std::size_t pos = html.find('<', 1);
  const std::size_t body = html.find("<body");
  while (pos != std::string_view::npos) {
    // The writer's own comment (the embedded fonts' licence) stands in the head, before any
    // data text.
    if (html.substr(pos).starts_with("<!--")) {
      Check(pos < body);
      const std::size_t end = html.find("-->", pos + 4);
      Check(end != std::string_view::npos);
      pos = html.find('<', end + 3);
      continue;
    }
    std::size_t i = pos + 1;
    const bool closing = i < html.size() && html[i] == '/';
    if (closing) ++i;
    const std::size_t nameStart = i;
    while (i < html.size() && IsWordChar(html[i])) ++i;
    const std::string_view tag = html.substr(nameStart, i - nameStart);
    Check(!tag.empty() && OneOf(tag, kTags));
    for (;;) {
      while (i < html.size() && html[i] == ' ') ++i;
      Check(i < html.size());
      if (html[i] == '>') break;
      const std::size_t attrStart = i;
      while (i < html.size() && IsWordChar(html[i])) ++i;
      Check(OneOf(html.substr(attrStart, i - attrStart), kAttributes) && i > attrStart);
      Check(i + 1 < html.size() && html[i] == '=' && html[i + 1] == '"');
      const std::size_t close = html.find('"', i + 2);
      Check(close != std::string_view::npos);
      const std::string_view value = html.substr(i + 2, close - i - 2);
      Check(value.find('<') == std::string_view::npos && value.find('>') == std::string_view::npos);
      i = close + 1;
    }
    if (tag == "style" && !closing) {
      const std::size_t end = html.find("</style>", i);
      Check(end != std::string_view::npos);
      Check(html.substr(i, end - i).find('<') == std::string_view::npos);
    }
    pos = html.find('<', i);
  }
  Check(html.find('\0') == std::string_view::npos);
}

// Groups balance, and every control word is one the writer writes (the list sorted).
void CheckRtf(std::string_view rtf) {
  static constexpr std::array<std::string_view, 84> kWords = {
      "absh",       "absw",      "ansi",        "ansicpg",   "author",      "b",
      "blue",       "cf",        "colortbl",    "deff",      "dfrmtxtx",    "dfrmtxty",
      "dxfrtext",   "f",         "falt",        "fcharset",  "fmodern",     "fnil",
      "fonttbl",    "fprq",      "froman",      "fs",        "fswiss",      "green",
      "i",          "info",      "line",        "margb",     "margbsxn",    "margl",
      "marglsxn",   "margr",     "margrsxn",    "margt",     "margtsxn",    "paperh",
      "paperw",     "par",       "pard",        "pghsxn",    "pgwsxn",      "phpg",
      "plain",      "posx",      "posy",        "pvpg",      "qc",          "ql",
      "qr",         "red",       "rtf",         "sbkpage",   "sect",        "sectd",
      "shp",        "shpbottom", "shpbxignore", "shpbxpage", "shpbyignore", "shpbypage",
      "shpfblwtxt", "shpfhdr",   "shpinst",     "shpleft",   "shplid",      "shpright",
      "shptop",     "shpwr",     "shpwrk",      "shpz",      "sl",          "slmult",
      "sn",         "sp",        "sub",         "super",     "sv",          "tab",
      "title",      "u",         "uc",          "ul",        "viewkind",    "wrapdefault"};
  static const bool sorted = std::is_sorted(kWords.begin(), kWords.end());
  Check(sorted);
  Check(rtf.starts_with("{\\rtf1"));
  int depth = 0;
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    const char c = rtf[i];
    Check(c != '\0');
    if (c == '{') {
      ++depth;
    } else if (c == '}') {
      --depth;
      Check(depth >= 0);
      Check(depth > 0 || i + 1 == rtf.size() ||
            rtf.substr(i + 1).find_first_not_of("\r\n") == std::string_view::npos);
    } else if (c == '\\') {
      Check(i + 1 < rtf.size());
      const char next = rtf[i + 1];
      if (std::isalpha(static_cast<unsigned char>(next)) != 0) {
        std::size_t j = i + 1;
        while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j])) != 0) ++j;
        Check(std::binary_search(kWords.begin(), kWords.end(), rtf.substr(i + 1, j - i - 1)));
        if (j < rtf.size() && rtf[j] == '-') ++j;
        while (j < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[j])) != 0) ++j;
        i = j - 1;
      } else {
        Check(next == '\\' || next == '{' || next == '}' || next == '*');
        ++i;
      }
    }
  }
  Check(depth == 0);
}

std::vector<std::string_view> Pieces(std::string_view rest) {
  std::vector<std::string_view> pieces;
  for (;;) {
    const std::size_t at = rest.find(kSeparator);
    pieces.push_back(rest.substr(0, at));
    if (at == std::string_view::npos || pieces.size() == 2 + kMaxChromatograms) break;
    rest.remove_prefix(at + kSeparator.size());
  }
  return pieces;
}

// Every character as wide as an average one, so that the layout breaks and shrinks the long
// texts a fuzz input makes as it would with real fonts.
class AverageMeasurer final : public valdix::TextMeasurer {
 public:
  double AdvanceMm(const std::string&, double sizePt, bool, bool,
                   std::string_view utf8) const override {
    std::size_t characters = 0;
    for (const char c : utf8) characters += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
    return static_cast<double>(characters) * 0.5 * sizePt * 25.4 / 72.0;
  }
};

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Check(out.good());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace valdix;
  if (size < kSettingBytes) return 0;
  const auto byte = [data](std::size_t i) { return data[i]; };
  const auto value = [&](std::size_t i) { return kValues[byte(i) % 16]; };

  AppSettings settings;
  settings.detection.numberOfPeaks = static_cast<std::int8_t>(byte(0)) % 6;
  settings.detection.wavelength = kWavelengths[byte(1) % 8];
  settings.detection.level = value(2);
  settings.detection.width = value(3);
  settings.detection.minimalArea = value(4);
  settings.measureStart = value(5);
  settings.signalLimit = value(6);
  settings.timeLimit = value(7);
  settings.noiseLimit = value(8);
  settings.driftLimit = value(9);
  settings.zeroStart = value(10);
  settings.zeroEnd = value(11);

  const std::string_view rest(reinterpret_cast<const char*>(data) + kSettingBytes,
                              size - kSettingBytes);
  const std::vector<std::string_view> pieces = Pieces(rest);

  FuzzView view;
  const char separator = byte(12) % 2 ? ',' : '.';
  const std::string serial(pieces[0].substr(0, kMaxSerial));
  RunInput input;
  for (std::size_t k = 1; k < pieces.size(); ++k) {
    if (k == 1 && pieces[k].empty()) continue;  // no detector file
    const std::filesystem::path path = Folder() / ("file" + std::to_string(k) + ".chr");
    WriteBytes(path, pieces[k]);
    input.files.push_back(path.string());
  }

  static const ReportDocument design = ReportDocument::FromDesign();
  ReportDocument document = design;
  // Loaded in this thread: starting the loading threads anew for every input cost more than
  // the run; the loader's threads have tests of their own.
  RunOptions runOptions;
  runOptions.loadThreads = 1;
  RunResult run = RunCalculation(input, settings, view, runOptions);
  const PageContext context{separator, serial, "1.2.0.1",
                            [](const std::string&) { return std::string("20.04.2016 09:05"); }};
  FillReport(document, run, settings, context);
  if (run.detector) {
    const DetectorEvidence& evidence = run.detector->evidence;
    Check(evidence.segmentCount >= 0);
    Check(!evidence.fitDefined ||
          (evidence.fitStart >= 0 && evidence.fitCount >= 3 &&
           evidence.fitStart + evidence.fitCount <= run.detector->record->sampleCount));
    for (const double figure : {run.detector->figures.drift, run.detector->figures.driftUncertainty,
                                run.detector->figures.noise}) {
      CheckFigureText(DetectorFigureText(figure, separator));
    }
  }
  const GridTexts grid = ResultsGridTexts(run, separator);
  for (const GridCellText& cell : grid.cells) {
    Check(cell.row >= 1 && cell.row <= 4 && cell.column >= 1 && cell.column <= 4);
  }
  // What the chromatogram view shows of each file.
  for (const std::string& path : input.files) {
    const ChromatogramInspection inspection =
        InspectChromatogram(path, settings.detection, settings.measureStart);
    Check(inspection.evidence.segmentCount >= 0);
  }
  const ReportTrace trace = MakeReportTrace(run.inputTrace, settings, serial, separator);
  run.ReleaseRecords();

  const PagesShown pages = PagesOf(run, settings);
  for (const auto& [name, visible] : PageVisibility(pages)) {
    if (ReportPage* page = document.FindPage(name)) page->visible = visible;
  }
  // A report whose texts, pages and trace the writers were already checked on is not laid
  // out and written again: the writers' output is a function of those alone, and most
  // mutations of a file's samples leave the texts as they were. The writers took nearly all of
  // the time.
  std::string key;
  for (const ReportPage& page : document.Pages()) {
    key += page.name;
    key += page.visible ? '\1' : '\2';
    for (const Memo& memo : page.memos) {
      key += memo.name;
      key += '\0';
      key += memo.text;
      key += '\0';
    }
  }
  key += trace.programVersion + '\0' + trace.subject + '\0' + trace.historyHash + '\0';
  key += static_cast<char>(trace.annex);
  for (const InputFileTrace& file : trace.files) {
    key += file.path + '\0' + file.sha256Hex + '\0' + std::to_string(file.sizeBytes) + '\0';
  }
  for (const auto& [name, text] : trace.settings) key += name + '\0' + text + '\0';
  // Their hashes only: the texts of every report seen would fill the memory.
  static std::unordered_set<std::size_t> checked;
  if (!checked.insert(std::hash<std::string>{}(key)).second) return 0;
  try {
    static const AverageMeasurer measurer;
    PreparedReport prepared = PrepareReport(document, "20.04.2016", "09:05:00", measurer);
    prepared.trace = trace;
    CheckHtml(WriteHtml(prepared));
    CheckRtf(WriteRtf(prepared));
  } catch (const ExportError&) {
    Check(!pages.any());
  }
  return 0;
}
