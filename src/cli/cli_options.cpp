// SPDX-License-Identifier: GPL-3.0-or-later
// Command-line arguments of valdix-cli.
#include <string>

#include "base/string_table.h"
#include "calc/suitability.h"
#include "cli/cli.h"

namespace valdix::cli {

// Holds the usage text and turns the argument list into a ParseResult of options, paths, a help
// flag and an error text. ParseArguments walks the list once, left to right: SplitOption separates
// a name from a value joined to it by "=", and TakeOptionValue supplies that value or consumes the
// next argument. The two share the loop index, so a consumed value is not read again as an option
// or a path. The first error ends the walk, and options read before it stay set in the result. The
// parser has no case for the words history, sign and verify-report: here they would count as
// paths.
QString UsageText() {
  return QString::fromStdString(Translated(
      "valdix-cli-usage",
      "usage: valdix-cli [--settings FILE] [--sn SERIAL] [--json] [--report FILE]\n"
      "                  [--blank FILE] [--detector FILE] [--description FILE]\n"
      "                  [--export-aia DIR] [--no-history] PATH...\n"
      "       valdix-cli history [--settings FILE] [--sn SERIAL] [--since DATE] [--json|--csv]\n"
      "       valdix-cli history [--settings FILE] verify [--reports FILE...]\n"
      "                  [--anchors FILE]\n"
      "       valdix-cli history [--settings FILE] anchor\n"
      "       valdix-cli history [--settings FILE] find-report FILE\n"
      "       valdix-cli sign [--settings FILE] --p12 FILE\n"
      "                  --meaning performed|reviewed|approved [--password-stdin] REPORT.pdf\n"
      "       valdix-cli verify-report [--settings FILE] [--trust FILE.pem] REPORT.pdf\n"
      "  PATH...          chromatogram files (*.chr, AIA/ANDI *.cdf) and at most one\n"
      "                   detector file (*.det)\n"
      "  --settings FILE  INI file with the sections of the settings store\n"
      "                   (default: the user's own settings)\n"
      "  --sn SERIAL      chromatograph serial number (default: the stored one)\n"
      "  --json           print the results as one JSON object\n"
      "  --report FILE    save the report; the format follows the extension\n"
      "                   (.pdf, .rtf, .html or .htm)\n"
      "  --blank FILE     the blank run for the system suitability's noise; it is\n"
      "                   listed and loaded like the PATHs (added at the end if absent)\n"
      "  --detector FILE  the detector's zero-signal record, in any format; listed and\n"
      "                   loaded like the PATHs (added at the end if absent)\n"
      "  --description FILE  INI file with a [Description] section (FlowRate, Wavelength,\n"
      "                   SampleVolume, Operator, SampleName, EluentA, EluentB,\n"
      "                   ColumnNumber, ColumnDescription, Temperature, Pressure,\n"
      "                   MeasureTime, TwoBeam, LowerCell, Linearity, Gradient,\n"
      "                   SignalFactor) for what the files do not carry (AIA files);\n"
      "                   a value a file holds wins, one that contradicts it is refused\n"
      "  --export-aia DIR write every loaded record as an AIA/ANDI file (*.cdf) into DIR\n"
      "  --no-history     do not record the run in the qualification history\n"
      "history            the recorded runs, newest first (DATE in UTC: YYYY-MM-DD);\n"
      "                   the store is named in the settings' [History] Connection\n"
      "                   (a libpq connection string or service name), else the\n"
      "                   user's own file; ConnectTimeout, LockTimeout and\n"
      "                   StatementTimeout there: seconds a server may keep a run\n"
      "                   waiting (default 10, 15 and 60)\n"
      "history verify     checks the database and every hash chain, and names the\n"
      "                   first broken entry; --reports: against the chain heads saved\n"
      "                   PDF reports carry; --anchors: against the lines of a logbook\n"
      "history anchor     the chain heads in a short form for a logbook\n"
      "history find-report FILE  the run that saved the report FILE\n"
      "sign               signs a saved PDF report in place; the key's password is asked\n"
      "                   on the terminal, or read from standard input (--password-stdin);\n"
      "                   the settings' [Signatures] TrustAnchors names the CA certificates\n"
      "verify-report      lists every signature and the run of the report; --trust\n"
      "                   gives the CA certificates in place of TrustAnchors\n"
      "exit status: 0 run completed, 1 settings or report failed, 2 usage error,\n"
      "  3 run completed but not recorded in the history (results printed);\n"
      "  verify, anchor and find-report: 0 intact or found, 1 broken, not found or\n"
      "  failed; sign: 0 signed and recorded; verify-report: 0 only when every\n"
      "  signature is intact\n"));
}

// The split is at the first "=", so "--settings=a=b" gives the name "--settings" and the value
// "a=b". "--sn=" gives an empty value, which is not the same as no value: the first is an inline
// value of length zero, the second is nullopt.
OptionArg SplitOption(const QString& arg) {
  if (arg.startsWith(QLatin1String("--"))) {
    if (const qsizetype eq = arg.indexOf(u'='); eq > 0) return {arg.left(eq), arg.mid(eq + 1)};
  }
  return {arg, std::nullopt};
}

// Takes i by reference and moves it on only when the value comes from the next argument; the
// caller's loop then steps past that value. With "--sn 123" at index 0, i becomes 1 and the loop
// goes on at 2.
std::optional<QString> TakeOptionValue(const OptionArg& option, const QStringList& arguments,
                                       qsizetype& i) {
  if (option.inlineValue) return option.inlineValue;
  // An option that stands last has no value: nullopt is returned and i stays where it was.
  if (i + 1 >= arguments.size()) return std::nullopt;
  // The next argument is taken as it stands, even if it begins with "--".
  return arguments[++i];
}

// A value option given twice keeps its last value, while paths add up in the order given. The
// caller has to look at error and help before it uses the options.
ParseResult ParseArguments(const QStringList& arguments) {
  ParseResult result;
  Options& o = result.options;
  bool optionsEnded = false;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& arg = arguments[i];
    // An argument of size 2 that starts with "--" is the bare "--" itself. An argument with a
    // single dash, such as "-x", is a path.
    if (optionsEnded || !arg.startsWith(QLatin1String("--")) || arg.size() == 2) {
      // Only the first "--" ends the options; a later one is added as a path.
      if (!optionsEnded && arg == QLatin1String("--")) {
        optionsEnded = true;
      } else if (arg.isEmpty()) {
        result.error = QString::fromStdString(Translated("valdix-cli-empty-path", "an empty path"));
        return result;
      } else {
        o.paths.append(arg);
      }
      continue;
    }
    // "--name value" or "--name=value".
    const OptionArg option = SplitOption(arg);
    const QString& name = option.name;
    const std::optional<QString>& inlineValue = option.inlineValue;
    const auto takeValue = [&] { return TakeOptionValue(option, arguments, i); };
    // Help ends the walk before the check for paths, so "--help" alone is no error. An error in an
    // earlier argument has already returned and wins over it.
    if (name == QLatin1String("--help")) {
      result.help = true;
      return result;
    }
    // A flag takes no value: "--json=1" fails this test and ends as an unknown option.
    if (name == QLatin1String("--json") && !inlineValue) {
      o.json = true;
    } else if (name == QLatin1String("--no-history") && !inlineValue) {
      o.noHistory = true;
    } else if (name == QLatin1String("--settings") || name == QLatin1String("--sn") ||
               name == QLatin1String("--report") || name == QLatin1String("--blank") ||
               name == QLatin1String("--detector") || name == QLatin1String("--description") ||
               name == QLatin1String("--export-aia")) {
      const std::optional<QString> value = takeValue();
      // An empty value is refused for file and directory options but kept for --sn, so "--sn="
      // stores an empty serial number. A missing value is refused for all of them.
      if (!value || (name != QLatin1String("--sn") && value->isEmpty())) {
        result.error = QString::fromStdString(
            Translated("valdix-cli-needs-value", "%1 needs a value", {name.toStdString()}));
        return result;
      }
      if (name == QLatin1String("--settings")) {
        o.settingsFile = *value;
      } else if (name == QLatin1String("--sn")) {
        o.serialNumber = *value;
      } else if (name == QLatin1String("--detector")) {
        o.detector = *value;
      } else if (name == QLatin1String("--description")) {
        o.descriptionFile = *value;
      } else if (name == QLatin1String("--export-aia")) {
        o.exportAiaDir = *value;
      } else if (name == QLatin1String("--blank")) {
        // An empty refusal means the name is accepted; otherwise its text becomes the error and
        // the blank is not stored.
        const std::string refusal = BlankMarkRefusal(value->toStdString());
        if (!refusal.empty()) {
          result.error = QStringLiteral("--blank: ") + QString::fromStdString(refusal);
          return result;
        }
        o.blank = *value;
      } else {
        // The format is settled before either field is written, so reportFile and reportFormat
        // change together or not at all.
        const std::optional<ReportFormat> format = FormatFromExtension(*value);
        if (!format) {
          result.error = QString::fromStdString(
              Translated("valdix-cli-report-extension",
                         "--report: the file name must end in .pdf, .rtf, .html or .htm: %1",
                         {value->toStdString()}));
          return result;
        }
        o.reportFile = *value;
        o.reportFormat = *format;
      }
    } else {
      // The message quotes the whole argument, with any "=value" part, not just the name.
      result.error = QString::fromStdString(
          Translated("valdix-cli-unknown-option", "unknown option %1", {arg.toStdString()}));
      return result;
    }
  }
  // Files named by --blank or --detector are not in paths at this point, so they do not count:
  // "--blank b.chr" alone gives this error.
  if (o.paths.isEmpty()) {
    result.error = QString::fromStdString(Translated("valdix-cli-no-file", "no file given"));
  }
  return result;
}

}  // namespace valdix::cli
