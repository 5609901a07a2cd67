// SPDX-License-Identifier: GPL-3.0-or-later
// The program's numbered string table (entries 1..150, and 160..161 for the licence line),
// loaded once from the embedded resource. A number the table does not hold gives the empty text.
// The table holds the designed English; translations of it (and of the report designs' own
// texts) come from the layers that have a translation machinery, keyed by stable ids:
// "valdix-<n>" for entry n.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace valdix {

// Names for the entries the code uses; the values are the table's numbers. The report pages'
// fixed texts are a consecutive range that starts at DetectorPageFirst and SystemPageFirst.
enum class StrId : int {
  ReadError = 1,                 // "Chromatogram read error\n"
  LowMemory = 2,                 // "Low memory\n"
  WavelengthAbsent = 3,          // "Base wave lehght in the chromatogram is absent\n"
  PeakNotFound = 4,              // "Peak for calculation not found\n"
  DeletedFromList = 5,           // "Chromatogram have been deleted from list\n"
  OneBeam = 6,                   // "One-beam "
  TwoBeams = 7,                  // "Two-beams "
  TimeTestFailed = 10,           // "Retention time standard deviation test failed!"
  TimeTestPassed = 11,           // "Retention time standard deviation test completed successf..."
  SignalTestPassed = 12,         // "Signal standard deviation test completed successfully!"
  SignalTestFailed = 13,         // "Signal standard deviation test failed!"
  Ok = 14,                       // "OK!"
  Got = 15,                      // "  got: "
  Failed = 17,                   // "FAILED!"
  GridPeakNumber = 18,           // "Peak #"
  GridMeanTime = 19,             // "Tav, min"
  GridTimeSd = 20,               // "SD(T), %"
  GridPeakArea = 21,             // "Peak area"
  GridAreaSd = 22,               // "SD(peak area), %"
  GridAverage = 23,              // "Average"
  HintSelect = 24,               // "Select file(s) for calculating"
  HintCalculate = 25,            // "Start calculation"
  HintPrint = 26,                // "Print of results"
  HintClear = 27,                // "Clear list or selected item"
  HintQuit = 28,                 // "Quit"
  HintZoom100 = 29,              // "Scale 100%"
  HintZoomWidth = 30,            // "Fit to wide"
  HintZoomPage = 31,             // "Fit to page"
  HintPrintReport = 33,          // "Print"
  HintSaveReport = 34,           // "Save report"
  Close = 35,                    // "Close"
  OpenDialogTitle = 36,          // "Select file(s)"
  OpenDialogFilter = 37,         // "Chromatograms & detector files|*.chr;*.det"
  SaveDialogTitle = 38,          // "Save report (select format)"
  SaveDialogFilter = 39,         // "RTF |*.RTF|PDF |*.PDF|HTML |*.HTML"
  QuitQuestion = 40,             // "Do you want to quit?"
  QuitCaption = 41,              // "Exiting"
  SelectAndCalculateFirst = 42,  // "Select files and calculate first!"
  Warning = 43,                  // "WARNING!"
  RepeatedFilesIgnored = 44,     // "Repeated files have been ignored"
  GridColumnTipFirst = 45,       // tooltips of the result columns 1..4, "retention Time, min" first
  DetectorReady = 50,            // "The Detector is ready for use"
  DetectorProhibited = 51,       // "Using of the Detector is prohibited"
  ForwardedToPrint = 52,         // "Report have been forwarded to print. Check selected printer"
  InputSerialNumber = 55,        // "Input the Serial # of your chromatograph"
  ButtonFile = 58,               // "File"
  ButtonList = 59,               // "List"
  DeleteQuestion = 60,           // "Delete the selected item or whole list?"
  ButtonCancel = 61,             // "Cancel"
  DetectorPageFirst = 62,        // "HPLC 'Brelvatron K-17'"
  DetectorRequirements = 80,     // "Drift<1*10<sup>-4</sup>, Noise<2*10<sup>-4</sup> Both in d..."
  DetectorPageCreatedBy = 88,    // "The report created by the program Valdix, ver."
  SystemPageFirst = 97,          // "HPLC 'Brelvatron K-17'"
  SystemRequirements = 118,      // "Fixed technical requirements: </b> SDT<1%,  SDS<1%"
  Seconds = 122,                 // "s"
  SystemPageCreatedBy = 127,     // "The report created by the program Valdix, ver."
  MeasurementTime = 131,         // ", meas.Time: "
  Microlitres = 132,             // "ul"
  DeviceProhibited = 137,        // "The use of device is prohibited"
  DeviceReady = 138,             // "Device is READY to use"
  UpperCell = 141,               // "Upper cell"
  LowerCell = 142,               // "Lower cell"
  OnlyOneDetector = 143,         // "\nThere is only one DET-file needed. Extra DET-files have..."
  PrintQuestion = 144,           // "Are You sure to use\n"
  NotSpecified = 146,            // "Not specified"
  ProductName = 147,             // "Valdix"
  Version = 148,                 // "1.2.0.1"
  Maker = 149,                   // "Tarnwel Ltd."
  ProductDate = 150,             // "2016/4/20"
  LicenceLine = 160,             // "Valdix is free software under the GNU General Public Licens..."
  LicenceLink = 161,             // "Licence and notices"
  SuppliedFootnote = 162,        // "* entered by the operator, not read from the data file"
  RecordLine = 170,              // "Record"
};

// The texts of one language by id. Registered once per language at start-up, before any thread
// reads texts; an id it lacks keeps the English.
using TextTranslation = std::unordered_map<std::string, std::string>;
void RegisterTranslation(const std::string& language, TextTranslation texts);
// The same, with the texts made by `make` when the language is first asked for, on whichever
// thread asks, once: a run in English reads no other language's catalogue.
void RegisterTranslationOnDemand(const std::string& language,
                                 std::function<TextTranslation()> make);
// The texts registered for `language`, null when none are: what a module with a registry of
// its own is handed to speak the program's language.
const TextTranslation* RegisteredTranslation(const std::string& language);
// The language texts are given in on every thread that has no ScopedTextLanguage: the
// program's own, "" or "en" for the designed English. A language never registered is English.
void SetTextLanguage(const std::string& language);
// For its lifetime, texts on this thread are given in `language` ("" or "en": the designed
// English), whatever the program's own language is: the report pages are printed in theirs.
class ScopedTextLanguage {
 public:
  explicit ScopedTextLanguage(const std::string& language);
  ~ScopedTextLanguage();
  ScopedTextLanguage(const ScopedTextLanguage&) = delete;
  ScopedTextLanguage& operator=(const ScopedTextLanguage&) = delete;

 private:
  const TextTranslation* previous_;
  bool hadPrevious_;
};

// The text of `id` in the current language, `english` where it has none.
const std::string& TranslatedText(const std::string& id, const std::string& english);
// A text of the layers below Qt that the table does not hold, under its own id
// ("valdix-<area>-<name>"), in the current language, with %1, %2, ... replaced by `args` in
// order. The call's literal English is the translation's source: scripts/text_ids.py reads it
// from the sources, so both arguments are string literals.
std::string Translated(std::string_view id, std::string_view english,
                       std::initializer_list<std::string_view> args = {});
// The same with the arguments in a list (TypedText renders through these two).
std::string TranslatedWith(std::string_view id, std::string_view english,
                           const std::vector<std::string>& args);
// The designed English with %1, %2, ... replaced by `args`.
std::string EnglishWith(std::string_view english, const std::vector<std::string>& args);
// "valdix-<number>", the id of a table entry.
std::string StrIdText(int number);
// The designed English of an entry, whatever the language.
const std::string& EnglishStr(int number);
// The numbers the table holds, ascending.
std::vector<int> StrNumbers();

const std::string& Str(int number);
inline const std::string& Str(StrId id) { return Str(static_cast<int>(id)); }
// Entry `offset` places after `first`, for the consecutive ranges (report texts, grid columns).
inline const std::string& Str(StrId first, int offset) {
  return Str(static_cast<int>(first) + offset);
}

}  // namespace valdix
