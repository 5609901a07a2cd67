// SPDX-License-Identifier: GPL-3.0-or-later
// The program's settings and the rules for reading and writing them through a store of text
// values organised in sections (the registry on Windows, an INI file elsewhere).
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "calc/suitability_settings.h"
#include "chrom/chrom.h"

namespace valdix {

// Whether a report gets the annex that gives in full what its pages had to cut, with the
// list of its input files: when something was cut, always, or never.
enum class AnnexMode { Auto, Always, Never };
// "auto", "always", "never": the text the settings store holds.
const char* AnnexModeText(AnnexMode mode);

// The language the report pages are printed in: the designed English unless asked otherwise.
enum class ReportLanguage { English, Russian, German };
// "en", "ru", "de": the text the settings store holds (empty reads as "en").
const char* ReportLanguageText(ReportLanguage language);

// The section "Report": read by LoadSettings, never written by SaveSettings.
struct ReportSettings {
  AnnexMode annex = AnnexMode::Auto;
  ReportLanguage language = ReportLanguage::English;
};

// The initial values are the defaults the store falls back on (those of the detection
// settings are in DetectionSettings).
struct AppSettings {
  DetectionSettings detection;
  double zeroStart = 0.9;
  double zeroEnd = 1.1;
  double measureStart = 0;      // min
  double signalLimit = 1;       // %
  double timeLimit = 1;         // %
  double noiseLimit = 0.0001;   // AU
  double driftLimit = 0.00005;  // AU/h
  std::string dataPath = "D:\\K-TRACE\\Data";
  // The section "Suitability": read by LoadSettings, never written by SaveSettings.
  SuitabilitySettings suitability;
  ReportSettings report;
};

// A settings error carries the message shown in the error box.
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The four operations of the store. The section "" is the key itself (the serial number).
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // Opens the key, creating it when absent. Throws SettingsError when that fails.
  virtual void Open() = 0;
  virtual void Close() = 0;
  // The stored text, or defaultValue when the section or the value is absent. Throws
  // SettingsError("Invalid data type for '<name>'") for a value that is not text.
  virtual std::string ReadString(const std::string& section, const std::string& name,
                                 const std::string& defaultValue) = 0;
  // Creates the section when missing. Throws SettingsError("Failed to create key <section>")
  // or SettingsError("Failed to set data for '<name>'"), which may name the value and the
  // store's location on a second line ("<section>/<name> in '<where>'").
  virtual void WriteString(const std::string& section, const std::string& name,
                           const std::string& value) = 0;
  // Called once after the last WriteString of a save: a store that keeps the writes back (one
  // file rewritten once) stores them here, and throws SettingsError like WriteString.
  virtual void Commit() {}
  // Where the values live, as a message names it (an INI file's path, a registry key); empty
  // for a store that has no such place.
  virtual std::string Where() const { return {}; }
  // Integers go through the text forms; a text that is not a decimal integer gives the default.
  int ReadInteger(const std::string& section, const std::string& name, int defaultValue);
  void WriteInteger(const std::string& section, const std::string& name, int value);
};

// The store is closed whether or not the work succeeded; the work's error is the one reported.
template <class Work>
void WithOpenStore(SettingsStore& store, Work&& work) {
  store.Open();
  try {
    work();
  } catch (...) {
    store.Close();
    throw;
  }
  store.Close();
}

// Reads the 14 values in their order, then the section "Suitability": Plates, SymmetryMin,
// SymmetryMax, Resolution, SignalToNoise, RSDTime, RSDArea, B (floats, empty or absent: not
// set), NoiseWindow (5 or 20, default 5) and Page (0 or 1, default 0), then the section
// "Report": Annex (auto, always or never in any letter case, default auto) and Language (en, ru
// or de in any letter case, empty or absent: en). serialNumber
// receives the "SN" value. A float is read with the given decimal separator or with "." or
// ",", since the stored values outlive a change of the regional settings (and none of them
// carries a thousands separator). Throws SettingsError("'<text>' is not a valid floating point
// value") for a float that does not parse (a limit of the section "Suitability" quoted as
// stored, the others with their control characters as symbols) and
// SettingsError("Suitability/NoiseWindow must be 5 or 20, not <n>") or
// SettingsError("Report/Annex must be auto, always or never, not '<text>'") or
// SettingsError("Report/Language must be en, ru or de, not '<text>'"); every error met
// while reading a value names it and the store on a second line ("Detection/ZeroStart in
// '<where>'", or "in '<where>'" after a message that names the value already). The settings
// and the serial number are left as they were then.
void LoadSettings(SettingsStore& store, AppSettings& settings, std::string& serialNumber,
                  char decimalSeparator);
// Writes the 14 values in their order, floats in the general text form. The sections
// "Suitability" and "Report" have no dialog and are left in the store as they are.
void SaveSettings(SettingsStore& store, const AppSettings& settings,
                  const std::string& serialNumber, char decimalSeparator);

// One stored value and its text.
struct StoredValue {
  std::string section;  // "" for the serial number
  std::string name;
  std::string text;
};
// The values in the order of reading, with the text SaveSettings writes for them: the 14
// values, and with withReadOnly the sections "Suitability" and "Report" after them, in the
// text they read back as (an unset limit as "").
std::vector<StoredValue> StoredValueTexts(const AppSettings& settings,
                                          const std::string& serialNumber, char decimalSeparator,
                                          bool withReadOnly);

// The 14 values SaveSettings writes as (section, value name), in the order of reading and
// writing; the serial number has the section "".
const std::vector<std::pair<std::string, std::string>>& StoredValueNames();

}  // namespace valdix
