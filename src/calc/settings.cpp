// SPDX-License-Identifier: GPL-3.0-or-later
// The settings rules over an abstract store of text values. The order, names and kinds of
// the values live in VisitSettings alone, so that reading, writing, the list of names and the
// trace can never disagree on them; the defaults are the initial values of the settings
// records.
#include "calc/settings.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "base/ascii.h"
#include "base/format.h"
#include "base/string_table.h"
#include "base/utf8.h"

namespace valdix {
namespace {

// A save writes back the values of the dialogs. The sections "Suitability" and "Report" have
// none: they are only read, and a save keeps them as the user wrote them.
enum class Kept { Saved, ReadOnly };

struct Key {
  const char* section;
  const char* name;
  Kept kept = Kept::Saved;
};

// The whole numbers a choice may take; any other stops loading.
struct Choices {
  std::initializer_list<int> values;
};

// Calls the visitor once per stored value, in the order of reading and writing, with the
// value's default: the one the settings records start with, so that the defaults are written
// down once. The kind of a value is the type of its field: a whole number, a float, a text, a
// limit (a float that may be unset), a choice among whole numbers, a flag, or the annex mode.
template <class Settings, class Serial, class Visitor>
void VisitSettings(Settings& s, Serial& serialNumber, Visitor&& v) {
  static const AppSettings d;
  v({"Detection", "Wavelength"}, s.detection.wavelength, d.detection.wavelength);
  v({"Detection", "Level"}, s.detection.level, d.detection.level);
  v({"Detection", "Width"}, s.detection.width, d.detection.width);
  v({"Detection", "MinimalArea"}, s.detection.minimalArea, d.detection.minimalArea);
  v({"Detection", "ZeroStart"}, s.zeroStart, d.zeroStart);
  v({"Detection", "ZeroEnd"}, s.zeroEnd, d.zeroEnd);
  v({"Detection", "NumberOfPeaks"}, s.detection.numberOfPeaks, d.detection.numberOfPeaks);
  v({"Drift", "MeasureStart"}, s.measureStart, d.measureStart);
  v({"Limits", "Signal"}, s.signalLimit, d.signalLimit);
  v({"Limits", "Time"}, s.timeLimit, d.timeLimit);
  v({"Limits", "Noise"}, s.noiseLimit, d.noiseLimit);
  v({"Limits", "Drift"}, s.driftLimit, d.driftLimit);
  v({"Path", "Path"}, s.dataPath, d.dataPath);
  // The serial number lies in the key itself, not in a section; it starts empty.
  v({"", "SN"}, serialNumber, std::string());

  constexpr const char* kSuitability = "Suitability";
  constexpr Kept kRead = Kept::ReadOnly;
  auto& t = s.suitability;
  const SuitabilitySettings& u = d.suitability;
  v({kSuitability, "Plates", kRead}, t.minPlates, u.minPlates);
  v({kSuitability, "SymmetryMin", kRead}, t.minSymmetry, u.minSymmetry);
  v({kSuitability, "SymmetryMax", kRead}, t.maxSymmetry, u.maxSymmetry);
  v({kSuitability, "Resolution", kRead}, t.minResolution, u.minResolution);
  v({kSuitability, "SignalToNoise", kRead}, t.minSignalToNoise, u.minSignalToNoise);
  v({kSuitability, "RSDTime", kRead}, t.maxRsdTime, u.maxRsdTime);
  v({kSuitability, "RSDArea", kRead}, t.maxRsdArea, u.maxRsdArea);
  v({kSuitability, "B", kRead}, t.assayUpperLimit, u.assayUpperLimit);
  v({kSuitability, "NoiseWindow", kRead}, t.noiseWindowFactor, u.noiseWindowFactor,
    Choices{{5, 20}});
  v({kSuitability, "Page", kRead}, t.page, u.page);

  v({"Report", "Annex", kRead}, s.report.annex, d.report.annex);
  v({"Report", "Language", kRead}, s.report.language, d.report.language);
}

// The text a value is written, traced and read back as, per kind.
std::string TextOf(std::int32_t value, char) { return FormatInteger(value); }
std::string TextOf(double value, char separator) { return FormatGeneral(value, separator); }
std::string TextOf(const std::string& value, char) { return value; }
std::string TextOf(const std::optional<double>& value, char separator) {
  return value ? FormatGeneral(*value, separator) : std::string();
}
std::string TextOf(bool value, char) { return value ? "1" : "0"; }
std::string TextOf(AnnexMode value, char) { return AnnexModeText(value); }
std::string TextOf(ReportLanguage value, char) { return ReportLanguageText(value); }

std::string NotAFloat(const std::string& quoted) {
  return Translated("valdix-settings-not-float", "'%1' is not a valid floating point value",
                    {quoted});
}

// The regional separator first, then the two that other regional settings write: a value
// stored before a change of locale still reads as it was meant.
std::optional<double> ParseStoredFloat(const std::string& text, char separator) {
  if (auto value = ParseFloat(text, separator)) return value;
  for (const char other : {'.', ','}) {
    if (other == separator) continue;
    if (auto value = ParseFloat(text, other)) return value;
  }
  return std::nullopt;
}

std::string KeyPath(const Key& key) {
  return *key.section ? std::string(key.section) + "/" + key.name : std::string(key.name);
}

struct Reader {
  SettingsStore& store;
  char separator;

  // A text that is not a decimal integer gives the default.
  void operator()(const Key& key, std::int32_t& field, std::int32_t def) {
    field = store.ReadInteger(key.section, key.name, def);
  }
  void operator()(const Key& key, double& field, double def) {
    const std::string text = store.ReadString(key.section, key.name, TextOf(def, separator));
    const auto value = ParseStoredFloat(text, separator);
    if (!value) throw SettingsError(NotAFloat(VisibleControls(text)));
    field = *value;
  }
  void operator()(const Key& key, std::string& field, const std::string& def) {
    field = store.ReadString(key.section, key.name, def);
  }
  // Empty or absent: not set. The message quotes the text as it is stored, control
  // characters and all.
  void operator()(const Key& key, std::optional<double>& field, const std::optional<double>& def) {
    const std::string text = store.ReadString(key.section, key.name, TextOf(def, separator));
    if (text.empty()) {
      field.reset();
      return;
    }
    const auto value = ParseStoredFloat(text, separator);
    if (!value) throw SettingsError(NotAFloat(text));
    field = *value;
  }
  void operator()(const Key& key, int& field, int def, const Choices& choices) {
    const int value = store.ReadInteger(key.section, key.name, def);
    std::string allowed;
    for (const int choice : choices.values) {
      if (choice == value) {
        field = value;
        return;
      }
      if (!allowed.empty()) allowed += Translated("valdix-settings-or", " or ");
      allowed += FormatInteger(choice);
    }
    throw SettingsError(Translated("valdix-settings-choice", "%1 must be %2, not %3",
                                   {KeyPath(key), allowed, FormatInteger(value)}));
  }
  // Any whole number but 0 is set; a text that is not one gives the default.
  void operator()(const Key& key, bool& field, bool def) {
    field = store.ReadInteger(key.section, key.name, def ? 1 : 0) != 0;
  }
  // One of the words, in any letter case; any other text stops loading.
  void operator()(const Key& key, AnnexMode& field, AnnexMode def) {
    const std::string text = store.ReadString(key.section, key.name, TextOf(def, separator));
    for (const AnnexMode mode : {AnnexMode::Auto, AnnexMode::Always, AnnexMode::Never}) {
      if (EqualsIgnoringAsciiCase(text, AnnexModeText(mode))) {
        field = mode;
        return;
      }
    }
    throw SettingsError(Translated("valdix-settings-annex",
                                   "%1 must be auto, always or never, not '%2'",
                                   {KeyPath(key), VisibleControls(text)}));
  }
  // One of the codes in any letter case, or nothing for the designed English.
  void operator()(const Key& key, ReportLanguage& field, ReportLanguage def) {
    const std::string text = store.ReadString(key.section, key.name, TextOf(def, separator));
    if (text.empty()) {
      field = ReportLanguage::English;
      return;
    }
    for (const ReportLanguage language :
         {ReportLanguage::English, ReportLanguage::Russian, ReportLanguage::German}) {
      if (EqualsIgnoringAsciiCase(text, ReportLanguageText(language))) {
        field = language;
        return;
      }
    }
    throw SettingsError(Translated("valdix-settings-language", "%1 must be en, ru or de, not '%2'",
                                   {KeyPath(key), VisibleControls(text)}));
  }
};

// Reads as Reader does, and gives an error met on a value the value's name and the store's
// place: the operator has to find it to mend it.
struct LocatedReader {
  Reader read;

  template <class Field, class Default, class... Choice>
  void operator()(const Key& key, Field& field, const Default& def, const Choice&... choice) {
    try {
      read(key, field, def, choice...);
    } catch (const SettingsError& e) {
      const std::string path = KeyPath(key);
      const std::string message = e.what();
      const std::string where = read.store.Where();
      // The path once: a message that begins with it names it already.
      const bool named = message.starts_with(path + " ");
      std::string located = named ? std::string() : path;
      if (!where.empty()) {
        located = named ? Translated("valdix-settings-in", "in '%1'", {where})
                        : Translated("valdix-settings-path-in", "%1 in '%2'", {path, where});
      }
      throw SettingsError(located.empty() ? message : message + "\n" + located);
    }
  }
};

// Every value with the text it is written and traced as; with readOnly false just those a
// save writes.
struct TextCollector {
  std::vector<StoredValue>& values;
  char separator;
  bool readOnly;

  template <class Field, class Default, class... Choice>
  void operator()(const Key& key, const Field& field, const Default&, const Choice&...) {
    if (key.kept == Kept::Saved || readOnly) {
      values.push_back({key.section, key.name, TextOf(field, separator)});
    }
  }
};

struct NameCollector {
  std::vector<std::pair<std::string, std::string>>& names;

  template <class Field, class Default, class... Choice>
  void operator()(const Key& key, const Field&, const Default&, const Choice&...) {
    if (key.kept == Kept::Saved) names.emplace_back(key.section, key.name);
  }
};

}  // namespace

const char* AnnexModeText(AnnexMode mode) {
  switch (mode) {
    case AnnexMode::Always:
      return "always";
    case AnnexMode::Never:
      return "never";
    case AnnexMode::Auto:
      break;
  }
  return "auto";
}

const char* ReportLanguageText(ReportLanguage language) {
  switch (language) {
    case ReportLanguage::Russian:
      return "ru";
    case ReportLanguage::German:
      return "de";
    case ReportLanguage::English:
      break;
  }
  return "en";
}

int SettingsStore::ReadInteger(const std::string& section, const std::string& name,
                               int defaultValue) {
  const std::string text = ReadString(section, name, FormatInteger(defaultValue));
  return ParseInteger(text).value_or(defaultValue);
}

void SettingsStore::WriteInteger(const std::string& section, const std::string& name, int value) {
  WriteString(section, name, FormatInteger(value));
}

void LoadSettings(SettingsStore& store, AppSettings& settings, std::string& serialNumber,
                  char decimalSeparator) {
  // Read into copies: a value that does not parse leaves the caller's settings as they were.
  AppSettings loaded = settings;
  std::string serial;
  WithOpenStore(store, [&] {
    VisitSettings(loaded, serial, LocatedReader{Reader{store, decimalSeparator}});
  });
  settings = std::move(loaded);
  serialNumber = std::move(serial);
}

void SaveSettings(SettingsStore& store, const AppSettings& settings,
                  const std::string& serialNumber, char decimalSeparator) {
  WithOpenStore(store, [&] {
    for (const StoredValue& value : StoredValueTexts(settings, serialNumber, decimalSeparator,
                                                     /*withReadOnly=*/false)) {
      store.WriteString(value.section, value.name, value.text);
    }
    store.Commit();
  });
}

std::vector<StoredValue> StoredValueTexts(const AppSettings& settings,
                                          const std::string& serialNumber, char decimalSeparator,
                                          bool withReadOnly) {
  std::vector<StoredValue> values;
  VisitSettings(settings, serialNumber, TextCollector{values, decimalSeparator, withReadOnly});
  return values;
}

const std::vector<std::pair<std::string, std::string>>& StoredValueNames() {
  static const std::vector<std::pair<std::string, std::string>> names = [] {
    std::vector<std::pair<std::string, std::string>> list;
    const AppSettings settings;
    const std::string serial;
    VisitSettings(settings, serial, NameCollector{list});
    return list;
  }();
  return names;
}

}  // namespace valdix
