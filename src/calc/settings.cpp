// SPDX-License-Identifier: GPL-3.0-or-later
// The settings rules over an abstract store of text values. The order and names live in
// VisitSettings alone, so that reading and writing can never disagree on them; the defaults
// are the initial values of the settings records.
#include "calc/settings.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "base/format.h"
#include "base/utf8.h"

namespace valdix {
namespace {

// Calls the visitor once per stored value, in the order of reading and writing, with the
// value's default: the one the settings records start with, so that the defaults are written
// down once.
template <class Settings, class Serial, class Visitor>
void VisitSettings(Settings& s, Serial& serialNumber, Visitor&& v) {
  static const AppSettings d;
  v.Integer("Detection", "Wavelength", s.detection.wavelength, d.detection.wavelength);
  v.Float("Detection", "Level", s.detection.level, d.detection.level);
  v.Float("Detection", "Width", s.detection.width, d.detection.width);
  v.Float("Detection", "MinimalArea", s.detection.minimalArea, d.detection.minimalArea);
  v.Float("Detection", "ZeroStart", s.zeroStart, d.zeroStart);
  v.Float("Detection", "ZeroEnd", s.zeroEnd, d.zeroEnd);
  v.Integer("Detection", "NumberOfPeaks", s.detection.numberOfPeaks, d.detection.numberOfPeaks);
  v.Float("Drift", "MeasureStart", s.measureStart, d.measureStart);
  v.Float("Limits", "Signal", s.signalLimit, d.signalLimit);
  v.Float("Limits", "Time", s.timeLimit, d.timeLimit);
  v.Float("Limits", "Noise", s.noiseLimit, d.noiseLimit);
  v.Float("Limits", "Drift", s.driftLimit, d.driftLimit);
  v.Text("Path", "Path", s.dataPath, d.dataPath);
  // The serial number lies in the key itself, not in a section; it starts empty.
  v.Text("", "SN", serialNumber, std::string());
}

// A stored text in a message: control characters (a NUL among them, which would end the
// message there) shown as the symbols that stand for them.
std::string Visible(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      AppendUtf8(out,
                 static_cast<char32_t>(byte == 0x7F ? 0x2421 : 0x2400 + byte));  // U+2400 block
    } else {
      out += c;
    }
  }
  return out;
}

struct Reader {
  SettingsStore& store;
  char separator;

  void Integer(const char* section, const char* name, std::int32_t& field, std::int32_t def) {
    field = store.ReadInteger(section, name, def);
  }
  void Float(const char* section, const char* name, double& field, double def) {
    const std::string text = store.ReadString(section, name, FormatGeneral(def, separator));
    const auto value = ParseFloat(text, separator);
    if (!value) {
      throw SettingsError("'" + Visible(text) + "' is not a valid floating point value");
    }
    field = *value;
  }
  void Text(const char* section, const char* name, std::string& field, const std::string& def) {
    field = store.ReadString(section, name, def);
  }
};

struct Writer {
  SettingsStore& store;
  char separator;

  void Integer(const char* section, const char* name, std::int32_t field, std::int32_t) {
    store.WriteInteger(section, name, field);
  }
  void Float(const char* section, const char* name, double field, double) {
    store.WriteString(section, name, FormatGeneral(field, separator));
  }
  void Text(const char* section, const char* name, const std::string& field, const std::string&) {
    store.WriteString(section, name, field);
  }
};

struct NameCollector {
  std::vector<std::pair<std::string, std::string>>& names;
  template <class Field, class Default>
  void Integer(const char* section, const char* name, Field&, const Default&) {
    names.emplace_back(section, name);
  }
  template <class Field, class Default>
  void Float(const char* section, const char* name, Field&, const Default&) {
    names.emplace_back(section, name);
  }
  template <class Field, class Default>
  void Text(const char* section, const char* name, Field&, const Default&) {
    names.emplace_back(section, name);
  }
};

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
    store.Commit();
  });
}

const std::vector<std::pair<std::string, std::string>>& StoredValueNames() {
  static const std::vector<std::pair<std::string, std::string>> names = [] {
    std::vector<std::pair<std::string, std::string>> list;
    AppSettings settings;
    std::string serial;
    VisitSettings(settings, serial, NameCollector{list});
    return list;
  }();
  return names;
}

}  // namespace valdix
