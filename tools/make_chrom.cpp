// SPDX-License-Identifier: GPL-3.0-or-later
// Writes one chromatogram file from a description on the command line, for the test and
// benchmark scripts: the same writer the C++ tests use, so the formats are written in one place.
// Not installed. Run without arguments for the options.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_io.h"
#include "base/format.h"
#include "support/chrom_writer.h"

namespace {

using namespace valdix::testsupport;

// Turns command-line options into one chromatogram file. Run takes the format and the output path,
// then looks each option up in kOptions, whose functions store the parsed values in a Spec. Build
// has Signal synthesise the scans or read them from text, and passes them with the rest of the
// Spec to the writer of the chosen format. Bad input is reported through Fail, whose exception
// main turns into a message and exit status 2.
constexpr const char* kUsage =
    "usage: valdix-make-chrom instrument|archive OUT [OPTION...]\n"
    "\n"
    "The signal, in every channel (sample units: 65536 per AU):\n"
    "  --scans N | --hours H     how many scans (default 0), or as many as H hours take\n"
    "  --peak T,H,S              a Gaussian peak: apex T min, height H AU, sigma S min\n"
    "  --baseline AU  --drift AU_PER_HOUR  --noise AU  --seed N\n"
    "  --gain G,...              channel c holds the signal times G[c], rounded down\n"
    "  --samples FILE|-          instead: the scans as text, one a line, a value per channel\n"
    "Both formats:\n"
    "  --scan-period MS          time from one scan to the next (default 1000)\n"
    "  --wavelength NM,...       the channels (default 250)\n"
    "  --signature TEXT  --flow UL_PER_MIN\n"
    "  --header-only SIZE        the header alone, then zero bytes up to SIZE bytes\n"
    "Instrument format:\n"
    "  --type N  --vial N  --volume UL  --measure-time-code N  --two-beam N  --linearity N\n"
    "  --lower-cell N  --pressure MPA  --temperature C  --gradient VOLUME,PERCENT_B,FLOW\n"
    "  --operator  --column-number  --eluent-a  --eluent-b  --sample TEXT (UTF-8, stored in\n"
    "  Windows-1251)  --date D.M.Y  --weekday N  --time H:M:S[.HH]  --channel-lag MS\n"
    "Whatever is not given keeps the default of tests/support/chrom_writer.h.\n";

// Wavelengths and scan period are kept here, outside the two format structs, because both formats
// use them; Build copies them into the chosen one. The scan count is settled only in Signal, once
// all options are known.
struct Spec {
  bool archive = false;
  InstrumentFile instrument;
  ArchiveFile archiveFile;
  std::vector<std::int16_t> wavelengths{250};
  std::int32_t scanPeriodMs = 1000;
  std::optional<std::size_t> scans;
  std::optional<double> hours;
  SignalShape shape;
  std::vector<double> gains;
  bool synthetic = false;  // a signal option was given
  std::optional<std::string> samples;
  std::optional<std::size_t> headerOnly;
};

// Being noreturn, it lets callers use a parsed value right after the check without a further
// branch.
[[noreturn]] void Fail(const std::string& message) { throw std::runtime_error(message); }

// Empty parts are kept: "a,,b" gives three parts and an empty text gives one empty part. The parts
// are views into text, so they must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0;;) {
    const std::size_t end = text.find(separator, at);
    parts.push_back(text.substr(at, end == std::string_view::npos ? end : end - at));
    if (end == std::string_view::npos) return parts;
    at = end + 1;
  }
}

double Number(std::string_view text) {
  const auto value = valdix::ParseFloat(text);
  if (!value) Fail("'" + std::string(text) + "' is no number");
  return *value;
}

// The range is checked before the cast, so 300 for a std::uint8_t field is an error instead of
// wrapping to 44.
template <typename T>
T Whole(std::string_view text) {
  const auto value = valdix::ParseInteger(text);
  if (!value || *value < std::numeric_limits<T>::min() || *value > std::numeric_limits<T>::max()) {
    Fail("'" + std::string(text) + "' is no whole number in the field's range");
  }
  return static_cast<T>(*value);
}

// Demands the exact number of fields, so callers can index the result without checking: "1,0.5"
// for --peak fails here because the third field is absent.
std::vector<std::string_view> Fields(std::string_view text, char separator, std::size_t count) {
  auto parts = Split(text, separator);
  if (parts.size() != count) Fail("'" + std::string(text) + "' has not the fields asked for");
  return parts;
}

// Reads a signed value first so that a minus sign gets its own message; the upper limit is
// therefore that of int.
std::size_t Size(std::string_view text) {
  const int value = Whole<int>(text);
  if (value < 0) Fail("'" + std::string(text) + "' is negative");
  return static_cast<std::size_t>(value);
}

// Where an option belongs: to the signal (either format; not with --samples), to both
// formats, or to the instrument format alone.
enum class Scope { kSignal, kBoth, kInstrument };

// The functions are plain pointers, so the table's lambdas cannot capture anything and reach their
// target only through the Spec passed in.
struct Option {
  std::string_view name;
  Scope scope;
  void (*apply)(Spec&, std::string_view);
};

InstrumentFile& In(Spec& s) { return s.instrument; }
InstrumentTexts& Texts(Spec& s) { return s.instrument.texts; }

// Options are applied in command-line order. A repeated option replaces the earlier value, except
// --peak and --gradient, which add an entry each time. A new option needs a row here and a line in
// kUsage.
const Option kOptions[] = {
    {"--scans", Scope::kSignal, [](Spec& s, std::string_view v) { s.scans = Size(v); }},
    {"--hours", Scope::kSignal, [](Spec& s, std::string_view v) { s.hours = Number(v); }},
    {"--scan-period", Scope::kBoth,
     [](Spec& s, std::string_view v) { s.scanPeriodMs = Whole<int>(v); }},
    {"--peak", Scope::kSignal,
     [](Spec& s, std::string_view v) {
       const auto f = Fields(v, ',', 3);
       s.shape.peaks.push_back({Number(f[0]), Number(f[1]), Number(f[2])});
     }},
    {"--baseline", Scope::kSignal,
     [](Spec& s, std::string_view v) { s.shape.baseline = Number(v); }},
    {"--drift", Scope::kSignal, [](Spec& s, std::string_view v) { s.shape.drift = Number(v); }},
    {"--noise", Scope::kSignal, [](Spec& s, std::string_view v) { s.shape.noise = Number(v); }},
    {"--seed", Scope::kSignal,
     [](Spec& s, std::string_view v) { s.shape.seed = static_cast<std::uint32_t>(Whole<int>(v)); }},
    {"--gain", Scope::kSignal,
     [](Spec& s, std::string_view v) {
       // Clearing first makes a second --gain replace the first list instead of extending it.
       s.gains.clear();
       for (const auto part : Split(v, ',')) s.gains.push_back(Number(part));
     }},
    {"--samples", Scope::kBoth, [](Spec& s, std::string_view v) { s.samples = std::string(v); }},
    {"--wavelength", Scope::kBoth,
     [](Spec& s, std::string_view v) {
       // Drops the default 250 as well, so "254,280" gives two channels and not three.
       s.wavelengths.clear();
       for (const auto part : Split(v, ',')) s.wavelengths.push_back(Whole<std::int16_t>(part));
     }},
    {"--signature", Scope::kBoth,
     [](Spec& s, std::string_view v) {
       // Both descriptions are set, since Build uses whichever belongs to the format.
       In(s).signature = std::string(v);
       s.archiveFile.signature = std::string(v);
     }},
    {"--flow", Scope::kBoth,
     [](Spec& s, std::string_view v) {
       In(s).flow = Whole<std::int16_t>(v);
       s.archiveFile.flowRate = In(s).flow;
     }},
    {"--header-only", Scope::kBoth, [](Spec& s, std::string_view v) { s.headerOnly = Size(v); }},
    {"--type", Scope::kInstrument,
     [](Spec& s, std::string_view v) { In(s).fileType = Whole<std::int16_t>(v); }},
    {"--vial", Scope::kInstrument,
     [](Spec& s, std::string_view v) { In(s).vial = Whole<std::int16_t>(v); }},
    {"--volume", Scope::kInstrument,
     [](Spec& s, std::string_view v) { In(s).sampleVolume = Whole<std::int16_t>(v); }},
    {"--measure-time-code", Scope::kInstrument,
     [](Spec& s, std::string_view v) { In(s).measureTimeCode = Whole<std::int16_t>(v); }},
    {"--two-beam", Scope::kInstrument,
     [](Spec& s, std::string_view v) { In(s).twoBeam = Whole<std::int16_t>(v); }},
    {"--linearity", Scope::kInstrument,
     [](Spec& s, std::string_view v) { In(s).linearityMode = Whole<std::int16_t>(v); }},
    {"--lower-cell", Scope::kInstrument,
     [](Spec& s, std::string_view v) { In(s).lowerCell = Whole<std::int16_t>(v); }},
    {"--pressure", Scope::kInstrument,
     [](Spec& s, std::string_view v) { In(s).pressure = Number(v); }},
    {"--temperature", Scope::kInstrument,
     [](Spec& s, std::string_view v) { In(s).temperature = Number(v); }},
    {"--gradient", Scope::kInstrument,
     [](Spec& s, std::string_view v) {
       const auto f = Fields(v, ',', 3);
       // Steps are stored in the order given, so the first --gradient becomes step 0.
       In(s).gradient.push_back(
           {Whole<std::int16_t>(f[0]), Whole<std::int16_t>(f[1]), Whole<std::int16_t>(f[2])});
     }},
    {"--operator", Scope::kInstrument,
     [](Spec& s, std::string_view v) { Texts(s).operatorName = v; }},
    {"--column-number", Scope::kInstrument,
     [](Spec& s, std::string_view v) { Texts(s).columnNumber = v; }},
    {"--eluent-a", Scope::kInstrument, [](Spec& s, std::string_view v) { Texts(s).eluentA = v; }},
    {"--eluent-b", Scope::kInstrument, [](Spec& s, std::string_view v) { Texts(s).eluentB = v; }},
    {"--sample", Scope::kInstrument, [](Spec& s, std::string_view v) { Texts(s).sampleName = v; }},
    {"--date", Scope::kInstrument,
     [](Spec& s, std::string_view v) {
       const auto f = Fields(v, '.', 3);
       // Only the range of each field's type is checked, not the calendar. The weekday is not
       // derived from the date; it keeps its default unless --weekday is given.
       In(s).date.day = Whole<std::uint8_t>(f[0]);
       In(s).date.month = Whole<std::uint8_t>(f[1]);
       In(s).date.year = Whole<std::uint16_t>(f[2]);
     }},
    {"--weekday", Scope::kInstrument,
     [](Spec& s, std::string_view v) { In(s).date.weekday = Whole<std::uint8_t>(v); }},
    {"--time", Scope::kInstrument,
     [](Spec& s, std::string_view v) {
       const auto f = Fields(v, ':', 3);
       // The part after the dot is read as a whole number of hundredths, not as a decimal
       // fraction: 15.07 gives 7, and 15.5 gives 5, not 50.
       const auto seconds = Split(f[2], '.');
       if (seconds.size() > 2) Fail("'" + std::string(v) + "' is no time H:M:S[.HH]");
       In(s).time = {Whole<std::uint8_t>(f[0]), Whole<std::uint8_t>(f[1]),
                     Whole<std::uint8_t>(seconds[0]),
                     seconds.size() == 2 ? Whole<std::uint8_t>(seconds[1]) : std::uint8_t{0}};
     }},
    {"--channel-lag", Scope::kInstrument,
     [](Spec& s, std::string_view v) { In(s).channelLagMs = Whole<int>(v); }},
};

// Each line becomes one scan, and an empty line becomes a scan without values, so line numbers and
// scan numbers stay in step.
std::vector<Scan> ReadSamples(const std::string& path) {
  // Declared outside the branch because the stream reference below may refer to it for the whole
  // read.
  std::ifstream file;
  if (path != "-") {
    file.open(valdix::PathFromUtf8(path));
    if (!file) Fail("cannot read " + path);
  }
  std::istream& in = path == "-" ? std::cin : file;
  std::vector<Scan> scans;
  for (std::string line; std::getline(in, line);) {
    Scan scan;
    for (const auto value : Split(line, ' ')) {
      // Several spaces in a row produce empty parts, which are skipped; other separators are not
      // accepted.
      if (!value.empty()) scan.push_back(Whole<std::int32_t>(value));
    }
    scans.push_back(std::move(scan));
  }
  return scans;
}

// Returns the scans either from the samples file or by making one signal and scaling it for each
// channel. With --samples the period, scan count and gain checks below are not reached.
std::vector<Scan> Signal(const Spec& s) {
  if (s.samples) {
    if (s.synthetic) Fail("--samples takes the place of the signal options");
    return ReadSamples(*s.samples);
  }
  // Must come before the hours are converted, which divides by the period.
  if (!(s.scanPeriodMs > 0)) Fail("the scan period must be positive");
  const double periodSeconds = s.scanPeriodMs / 1000.0;
  std::size_t count = s.scans.value_or(0);
  // When both are given, --hours overrides --scans. Half an hour at 100 ms gives 1800000 / 100 =
  // 18000 scans.
  if (s.hours)
    count = static_cast<std::size_t>(std::llround(*s.hours * 3600000.0 / s.scanPeriodMs));
  std::vector<double> gains = s.gains;
  // Without --gain every channel holds the same signal. The gain list also sets the number of
  // channels, which is why its size must equal that of the wavelengths.
  if (gains.empty()) gains.assign(s.wavelengths.size(), 1.0);
  if (gains.size() != s.wavelengths.size()) Fail("--gain needs one gain per wavelength");
  const std::vector<std::int32_t> signal = MakeSignal(s.shape, count, periodSeconds);
  std::vector<std::vector<std::int32_t>> channels;
  for (const double gain : gains) {
    auto& channel = channels.emplace_back(signal);
    for (auto& value : channel) {
      // floor rounds towards minus infinity, where the cast alone would round towards zero: -3
      // with a gain of 0.5 gives -2, not -1.
      value = static_cast<std::int32_t>(std::floor(static_cast<double>(value) * gain));
    }
  }
  return ScansFromChannels(channels);
}

// Copies the shared settings into the chosen description, fills in its scans and encodes it. The
// Spec is taken by reference and modified on the way.
std::string Build(Spec& s) {
  std::string bytes;
  std::size_t header = 0;
  if (s.archive) {
    s.archiveFile.wavelengths = s.wavelengths;
    // The archive format counts time in minutes, so 1000 ms becomes 1/60.
    s.archiveFile.timeStep = s.scanPeriodMs / 60000.0;
    s.archiveFile.scans = Signal(s);
    bytes = BuildArchiveFile(s.archiveFile);
    header = kArchiveSignatureSize;
  } else {
    s.instrument.wavelengths.assign(s.wavelengths.begin(), s.wavelengths.end());
    s.instrument.scanPeriodMs = s.scanPeriodMs;
    s.instrument.scans = Signal(s);
    bytes = BuildInstrumentFile(s.instrument);
    header = kInstrumentHeaderSize;
  }
  if (s.headerOnly) {
    // The first resize drops everything behind the header and the second fills up with zeros: an
    // instrument file of SIZE 1000 is 134 header bytes and 866 zeros. A SIZE below the header
    // length cuts the header itself.
    bytes.resize(header);
    bytes.resize(*s.headerOnly, '\0');
  }
  return bytes;
}

int Run(int argc, char** argv) {
  if (argc < 3) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  Spec spec;
  const std::string_view format = argv[1];
  if (format != "instrument" && format != "archive") Fail("no format " + std::string(format));
  spec.archive = format == "archive";
  // Names and values alternate from the third argument on, so whatever follows a name is its
  // value, even if it starts with dashes.
  for (int k = 3; k < argc; k += 2) {
    const std::string_view name = argv[k];
    const Option* option = nullptr;
    for (const Option& candidate : kOptions) {
      if (candidate.name == name) option = &candidate;
    }
    if (!option) Fail("no option " + std::string(name));
    // Refused rather than ignored, so that a script does not believe it set something the archive
    // file cannot hold.
    if (spec.archive && option->scope == Scope::kInstrument) {
      Fail(std::string(name) + " is no archive-format option");
    }
    // Only noted here; Signal checks for a clash with --samples after the loop, so the order of
    // the options does not matter.
    if (option->scope == Scope::kSignal) spec.synthetic = true;
    if (k + 1 >= argc) Fail(std::string(name) + " needs a value");
    option->apply(spec, argv[k + 1]);
  }
  // Build finishes before WriteFile is called, so a wrong description or unreadable samples file
  // leaves an existing output file untouched.
  WriteFile(argv[2], Build(spec));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "valdix-make-chrom: %s\n", error.what());
    return 2;
  }
}
