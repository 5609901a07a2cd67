// The settings rules over an abstract store of text values. The order, names and defaults
// live in VisitSettings alone, so that reading and writing can never disagree on them.
#include "calc/settings.h"

#include <cstdint>
#include <utility>

#include "base/format.h"

namespace valdix {
namespace {

constexpr const char* kDefaultDataPath = "D:\\K-TRACE\\Data";

// Calls the visitor once per stored value, in the order of reading and writing.
template <class Settings, class Serial, class Visitor>
void VisitSettings(Settings& s, Serial& serialNumber, Visitor&& v) {
  v.Integer("Detection", "Wavelength", s.detection.wavelength, 250);
  v.Float("Detection", "Level", s.detection.level, 0.0);
  v.Float("Detection", "Width", s.detection.width, 0.0);
  v.Float("Detection", "MinimalArea", s.detection.minimalArea, 20.0);
  v.Float("Detection", "ZeroStart", s.zeroStart, 0.9);
  v.Float("Detection", "ZeroEnd", s.zeroEnd, 1.1);
  v.Integer("Detection", "NumberOfPeaks", s.detection.numberOfPeaks, 3);
  v.Float("Drift", "MeasureStart", s.measureStart, 0.0);
  v.Float("Limits", "Signal", s.signalLimit, 1.0);
  v.Float("Limits", "Time", s.timeLimit, 1.0);
  v.Float("Limits", "Noise", s.noiseLimit, 0.0001);
  v.Float("Limits", "Drift", s.driftLimit, 0.00005);
  v.Text("Path", "Path", s.dataPath, kDefaultDataPath);
  // The serial number lies in the key itself, not in a section.
  v.Text("", "SN", serialNumber, "");
}

struct Reader {
  SettingsStore& store;
  char separator;

  void Integer(const char* section, const char* name, std::int32_t& field, int def) {
    field = store.ReadInteger(section, name, def);
  }
  void Float(const char* section, const char* name, double& field, double def) {
    const std::string text = store.ReadString(section, name, FormatGeneral(def, separator));
    const auto value = ParseFloat(text, separator);
    if (!value) throw SettingsError("'" + text + "' is not a valid floating point value");
    field = *value;
  }
  void Text(const char* section, const char* name, std::string& field, const char* def) {
    field = store.ReadString(section, name, def);
  }
};

struct Writer {
  SettingsStore& store;
  char separator;

  void Integer(const char* section, const char* name, std::int32_t field, int) {
    store.WriteInteger(section, name, field);
  }
  void Float(const char* section, const char* name, double field, double) {
    store.WriteString(section, name, FormatGeneral(field, separator));
  }
  void Text(const char* section, const char* name, const std::string& field, const char*) {
    store.WriteString(section, name, field);
  }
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

}  // namespace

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
  WithOpenStore(store, [&] { VisitSettings(loaded, serial, Reader{store, decimalSeparator}); });
  settings = std::move(loaded);
  serialNumber = std::move(serial);
}

void SaveSettings(SettingsStore& store, const AppSettings& settings,
                  const std::string& serialNumber, char decimalSeparator) {
  WithOpenStore(store, [&] {
    VisitSettings(settings, serialNumber, Writer{store, decimalSeparator});
  });
}

}  // namespace valdix
