// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "base/format.h"

namespace valdix {
namespace {

// A store in memory: values by (section, name), a log of the writes in their order, and a
// value name whose write fails.
class FakeStore : public SettingsStore {
 public:
  // Keyed by section and name together, so the same name may occur in two sections. Tests fill it
  // directly, which leaves the write log untouched.
  std::map<std::pair<std::string, std::string>, std::string> values;
  std::vector<std::string> nonText;  // names stored with a type other than text
  std::vector<std::string> writes;   // "section/name=value"
  // Compared with the name alone, whatever the section, as the names in nonText are.
  std::string failOn;
  std::string where;  // what Where() gives
  // Counted so that a test can check that a load or a save closes the store once, also when it
  // ends in an exception.
  int opens = 0, closes = 0;

  // This text ends up in the error messages: with "C:\\Valdix.ini" a failed load adds "in
  // 'C:\\Valdix.ini'", and while the field is left empty the message stops after the section and
  // name.
  std::string Where() const override { return where; }

  void Open() override { ++opens; }
  void Close() override { ++closes; }
  std::string ReadString(const std::string& section, const std::string& name,
                         const std::string& defaultValue) override {
    // Checked before the lookup, so a name listed here throws even when no value is stored under
    // it; the test for 'Width' relies on that.
    for (const auto& n : nonText) {
      if (n == name) throw SettingsError("Invalid data type for '" + name + "'");
    }
    // A stored text is handed back exactly as it is, blanks included, so trimming and parsing are
    // left to the caller. Only a missing pair gives the default.
    const auto it = values.find({section, name});
    return it == values.end() ? defaultValue : it->second;
  }
  void WriteString(const std::string& section, const std::string& name,
                   const std::string& value) override {
    // Thrown before the map and the log change, so the log ends with the last write that
    // succeeded.
    if (name == failOn) throw SettingsError("Failed to set data for '" + name + "'");
    // The map is updated as well as the log, so a store that was saved to can be loaded again. The
    // map keeps the last value for a pair, while the log keeps each write.
    values[{section, name}] = value;
    writes.push_back(section + "/" + name + "=" + value);
  }
};

// The order is part of what is checked: tests compare the whole list, take its first nine entries
// or index into a log of the same order. A value without a section shows as a leading slash.
// 0.0001 stays in decimal form, while 0.00005 is written as 5E-5.
const std::vector<std::string> kDefaultWrites = {"Detection/Wavelength=250",
                                                 "Detection/Level=0",
                                                 "Detection/Width=0",
                                                 "Detection/MinimalArea=20",
                                                 "Detection/ZeroStart=0.9",
                                                 "Detection/ZeroEnd=1.1",
                                                 "Detection/NumberOfPeaks=3",
                                                 "Drift/MeasureStart=0",
                                                 "Limits/Signal=1",
                                                 "Limits/Time=1",
                                                 "Limits/Noise=0.0001",
                                                 "Limits/Drift=5E-5",
                                                 "Path/Path=D:\\K-TRACE\\Data",
                                                 "/SN="};

// With nothing stored, each read falls back to its default. The settings start with other values
// in some fields, so the checks show that the load assigns them and does not merely leave them
// alone.
TEST(Settings, FirstStartTakesDefaultsAndWritesAllFourteen) {
  FakeStore store;
  AppSettings s;
  s.detection.wavelength = 1;  // must be overwritten by the default
  s.dataPath = "elsewhere";
  std::string sn = "stale";
  LoadSettings(store, s, sn, '.');
  EXPECT_EQ(s.detection.wavelength, 250);
  EXPECT_EQ(s.detection.numberOfPeaks, 3);
  EXPECT_EQ(s.detection.level, 0);
  EXPECT_EQ(s.detection.width, 0);
  EXPECT_EQ(s.detection.minimalArea, 20);
  // The comparison is exact, without a tolerance: the default must come out as the same double as
  // the literal.
  EXPECT_EQ(s.zeroStart, 0.9);
  EXPECT_EQ(s.zeroEnd, 1.1);
  EXPECT_EQ(s.measureStart, 0);
  EXPECT_EQ(s.signalLimit, 1);
  EXPECT_EQ(s.timeLimit, 1);
  EXPECT_EQ(s.noiseLimit, 0.0001);
  EXPECT_EQ(s.driftLimit, 0.00005);
  EXPECT_EQ(s.dataPath, "D:\\K-TRACE\\Data");
  EXPECT_EQ(sn, "");
  EXPECT_EQ(store.opens, 1);
  EXPECT_EQ(store.closes, 1);
  // Loading must not write the defaults back; they reach the store only through the save below.
  EXPECT_TRUE(store.writes.empty());

  SaveSettings(store, s, sn, '.');
  EXPECT_EQ(store.writes, kDefaultWrites);
  // The counter runs on over both calls: one close from the load and one from the save.
  EXPECT_EQ(store.closes, 2);
}

// The defaults must load under a decimal comma too, and then be written with it. 5E-5 has no
// fraction, so its text is the same under both separators. The matcher looks for these four
// entries and ignores the order and the other ten.
TEST(Settings, DefaultsUnderDecimalComma) {
  FakeStore store;
  AppSettings s;
  std::string sn;
  LoadSettings(store, s, sn, ',');
  EXPECT_EQ(s.zeroStart, 0.9);
  SaveSettings(store, s, sn, ',');
  EXPECT_THAT(store.writes,
              testing::IsSupersetOf({"Detection/ZeroStart=0,9", "Detection/ZeroEnd=1,1",
                                     "Limits/Noise=0,0001", "Limits/Drift=5E-5"}));
}

TEST(Settings, PartialStoreKeepsStoredValuesAndCanonicalisesOnSave) {
  FakeStore store;
  // These texts are valid but differ from what a save produces: " 1.50 " becomes 1.5, 1e-4 becomes
  // 0.0001 and 2E-4 becomes 0.0002. Values that are not listed take their defaults.
  store.values = {{{"Detection", "Wavelength"}, "254"},
                  {{"Limits", "Signal"}, " 1.50 "},
                  {{"Limits", "Noise"}, "1e-4"},
                  {{"Limits", "Drift"}, "2E-4"},
                  {{"Detection", "NumberOfPeaks"}, "three"},
                  {{"", "SN"}, "K17-0042"}};
  AppSettings s;
  std::string sn;
  LoadSettings(store, s, sn, '.');
  EXPECT_EQ(s.detection.wavelength, 254);
  EXPECT_EQ(s.detection.numberOfPeaks, 3);  // not an integer: the default, silently
  EXPECT_EQ(s.signalLimit, 1.5);
  EXPECT_EQ(s.noiseLimit, 0.0001);
  EXPECT_EQ(s.driftLimit, 0.0002);
  EXPECT_EQ(s.detection.minimalArea, 20);
  EXPECT_EQ(sn, "K17-0042");

  SaveSettings(store, s, sn, '.');
  // Must stop the test on failure, because the lines below index into the log up to entry 13.
  ASSERT_EQ(store.writes.size(), 14u);
  EXPECT_EQ(store.writes[0], "Detection/Wavelength=254");
  // The stored "three" is lost here: the load replaced it with the default 3, and the save writes
  // that over it.
  EXPECT_EQ(store.writes[6], "Detection/NumberOfPeaks=3");
  EXPECT_EQ(store.writes[8], "Limits/Signal=1.5");
  EXPECT_EQ(store.writes[10], "Limits/Noise=0.0001");
  EXPECT_EQ(store.writes[11], "Limits/Drift=0.0002");
  EXPECT_EQ(store.writes[13], "/SN=K17-0042");
}

// A float is stricter than an integer: text that is not an integer gives the default, but text
// that is not a float throws, and the message carries the text, then the section and name on a
// second line.
TEST(Settings, FloatThatDoesNotParseStopsLoading) {
  struct Case {
    const char* text;
    char separator;
  };
  // An empty text, junk, both separators in one value, a thousands separator.
  for (const Case& c :
       {Case{"", '.'}, Case{"abc", ','}, Case{"1.5,2", '.'}, Case{"1,000.5", ','}}) {
    FakeStore store;
    store.values[{"Detection", "Level"}] = c.text;
    AppSettings s;
    // Neither the default 250 nor a stored value, so finding 7 after the failure shows that the
    // load left the caller's settings alone, even for a value that comes ahead of Level in the
    // stored order.
    s.detection.wavelength = 7;
    std::string sn = "keep";
    try {
      LoadSettings(store, s, sn, c.separator);
      ADD_FAILURE() << "no error for '" << c.text << "'";
    } catch (const SettingsError& e) {
      EXPECT_EQ(
          std::string(e.what()),
          std::string("'") + c.text + "' is not a valid floating point value\nDetection/Level");
    }
    EXPECT_EQ(s.detection.wavelength, 7) << "a failed load must not change the settings";
    EXPECT_EQ(sn, "keep");
    // The store must be closed although the load left by an exception.
    EXPECT_EQ(store.closes, 1);
    EXPECT_TRUE(store.writes.empty());
  }
}

// Settings outlive a change of the regional settings: a value written under either separator
// reads under the other, and a save writes it back with the separator of the day.
TEST(Settings, FloatWrittenUnderAnotherSeparatorReads) {
  struct Case {
    const char* section;
    const char* name;
    const char* text;
    char separator;
    double value;
  };
  for (const Case& c : {Case{"Detection", "ZeroStart", "0.9", ',', 0.9},
                        Case{"Detection", "ZeroStart", "0,9", '.', 0.9},
                        Case{"Limits", "Noise", "1,5E-4", '.', 1.5e-4},
                        Case{"Limits", "Signal", " 1.50 ", ',', 1.5},
                        Case{"Suitability", "SymmetryMax", "1,8", '.', 1.8},
                        Case{"Suitability", "RSDArea", "2.5", ',', 2.5}}) {
    FakeStore store;
    store.values[{c.section, c.name}] = c.text;
    AppSettings s;
    std::string sn;
    LoadSettings(store, s, sn, c.separator);
    // The read-only values are needed here because two of the cases are in "Suitability", which is
    // absent from the list without them.
    const auto texts = StoredValueTexts(s, sn, c.separator, /*withReadOnly=*/true);
    const auto it = std::find_if(texts.begin(), texts.end(), [&](const StoredValue& v) {
      return v.section == c.section && v.name == c.name;
    });
    // Stops the test before the iterator is dereferenced below.
    ASSERT_NE(it, texts.end());
    // Parsed back instead of compared as text, so the check does not depend on the notation
    // chosen, such as 0.00015 or 1.5E-4.
    EXPECT_EQ(ParseFloat(it->text, c.separator), c.value) << c.text;
    // Whatever separator the value was stored with, the other one must be gone: "2.5" read under a
    // comma may not keep its point.
    EXPECT_EQ(it->text.find(c.separator == '.' ? ',' : '.'), std::string::npos) << it->text;
  }
}

TEST(Settings, UnparsableFloatIsQuotedWhole) {
  // A NUL would end the message there; control characters are shown as their symbols.
  const std::pair<std::string, std::string> cases[] = {
      {std::string("0.0\0"
                   "05",
                   6),
       "'0.0\u240005' is not a valid floating point value\nLimits/Noise"},
      {"1\t2\r\n\x7f",
       "'1\u24092\u240D\u240A\u2421' is not a valid floating point value\nLimits/Noise"},
  };
  for (const auto& [stored, message] : cases) {
    FakeStore store;
    store.values[{"Limits", "Noise"}] = stored;
    AppSettings s;
    std::string sn;
    try {
      LoadSettings(store, s, sn, '.');
      ADD_FAILURE() << "no error";
    } catch (const SettingsError& e) {
      // what() is a C string, so a raw NUL would cut the message short and this comparison would
      // fail.
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
}

TEST(Settings, ValuesWithoutFractionReadUnderEitherSeparator) {
  for (char sep : {'.', ','}) {
    FakeStore store;
    // None of these three texts contains a separator, so both passes must give the same numbers.
    store.values = {{{"Detection", "MinimalArea"}, "20"},
                    {{"Limits", "Drift"}, "5E-5"},
                    {{"Detection", "Level"}, "0"}};
    AppSettings s;
    std::string sn;
    LoadSettings(store, s, sn, sep);
    EXPECT_EQ(s.detection.minimalArea, 20);
    EXPECT_EQ(s.driftLimit, 5e-5);
  }
  FakeStore comma;
  comma.values[{"Detection", "ZeroStart"}] = "0,95";
  AppSettings s;
  std::string sn;
  LoadSettings(comma, s, sn, ',');
  EXPECT_EQ(s.zeroStart, 0.95);
}

TEST(Settings, NonTextValueFailsWithItsName) {
  FakeStore store;
  store.nonText = {"Width"};
  AppSettings s;
  std::string sn;
  // The inner handler checks the message and throws again, so that the macro still sees the
  // exception. The store's own message comes first, and the load adds the section and name on a
  // new line.
  EXPECT_THROW(
      {
        try {
          LoadSettings(store, s, sn, '.');
        } catch (const SettingsError& e) {
          EXPECT_STREQ(e.what(), "Invalid data type for 'Width'\nDetection/Width");
          throw;
        }
      },
      SettingsError);
}

TEST(Settings, WriteFailureStopsAtThatValue) {
  FakeStore store;
  store.failOn = "Time";
  AppSettings s;
  EXPECT_THROW(SaveSettings(store, s, "SN1", '.'), SettingsError);
  // Settings that were never loaded already hold the defaults, so the entries written before the
  // failure equal the first nine of the full list, indexes 0 to 8.
  const std::vector<std::string> before(kDefaultWrites.begin(), kDefaultWrites.begin() + 9);
  EXPECT_EQ(store.writes, before);  // up to Limits/Signal, nothing after Limits/Time
  EXPECT_EQ(store.closes, 1);
}

TEST(Settings, IntegerHelpersUseDecimalText) {
  FakeStore store;
  // Both integer helpers work through the text functions of the fake: blanks around the number are
  // accepted, while a fraction or a number too large for an int gives the caller's default instead
  // of a truncated or wrapped value.
  store.values[{"S", "a"}] = " -12 ";
  store.values[{"S", "b"}] = "12.5";
  store.values[{"S", "c"}] = "99999999999";
  EXPECT_EQ(store.ReadInteger("S", "a", 1), -12);
  EXPECT_EQ(store.ReadInteger("S", "b", 1), 1);
  EXPECT_EQ(store.ReadInteger("S", "c", 1), 1);
  EXPECT_EQ(store.ReadInteger("S", "missing", 4), 4);
  store.WriteInteger("S", "d", -5);
  EXPECT_EQ(store.writes.back(), "S/d=-5");
}

TEST(Settings, SuitabilityAndReportSectionsAreReadAndNeverWritten) {
  FakeStore store;
  store.values = {{{"Suitability", "Plates"}, "2000"}, {{"Suitability", "SymmetryMax"}, "1,8"},
                  {{"Suitability", "B"}, ""},          {{"Suitability", "NoiseWindow"}, "20"},
                  {{"Suitability", "Page"}, "1"},      {{"Suitability", "RSDArea"}, " 2 "},
                  {{"Report", "Annex"}, "Always"},     {{"Report", "Language"}, "RU"}};
  AppSettings s;
  std::string sn;
  LoadSettings(store, s, sn, ',');
  EXPECT_EQ(s.suitability.minPlates, 2000.0);
  EXPECT_EQ(s.suitability.maxSymmetry, 1.8);
  EXPECT_EQ(s.suitability.maxRsdArea, 2.0);
  EXPECT_FALSE(s.suitability.assayUpperLimit.has_value());  // empty: not set
  EXPECT_FALSE(s.suitability.minResolution.has_value());    // absent: not set
  EXPECT_EQ(s.suitability.noiseWindowFactor, 20);
  EXPECT_TRUE(s.suitability.page);
  EXPECT_EQ(s.report.annex, AnnexMode::Always);  // the word in any letter case
  // Checks that the default differs from the loaded value, so Always above can only have come from
  // the store.
  EXPECT_EQ(AppSettings().report.annex, AnnexMode::Auto);
  EXPECT_EQ(s.report.language, ReportLanguage::Russian);  // a code in any letter case
  EXPECT_EQ(AppSettings().report.language, ReportLanguage::English);
  for (const char* english : {"", "en", "EN"}) {
    FakeStore plain;
    plain.values = {{{"Report", "Language"}, english}};
    AppSettings p;
    // Starts as German, so English afterwards must have been assigned by the load.
    p.report.language = ReportLanguage::German;
    LoadSettings(plain, p, sn, '.');
    EXPECT_EQ(p.report.language, ReportLanguage::English) << english;
  }
  // The stores made in the loop above have counters of their own, so these still count the single
  // load.
  EXPECT_EQ(store.opens, 1);
  EXPECT_EQ(store.closes, 1);

  // The designed fourteen values are all that is ever written.
  store.writes.clear();
  // The limits and report options loaded above differ from their defaults, yet the log must equal
  // the default list: a save leaves both sections out.
  SaveSettings(store, s, "", '.');
  EXPECT_EQ(store.writes, kDefaultWrites);

  // A limit that does not parse, a window other than 5 or 20 or an annex mode that is none of
  // the three words: the settings stay as they were. A limit is quoted as stored, control
  // characters and all. The message names the value and where it lives.
  struct Bad {
    const char* section;
    const char* name;
    std::string text;
    std::string message;
  };
  // Two message shapes are expected. A limit that does not parse puts the place after the name on
  // the second line; a value outside its permitted choices starts with the name and puts the place
  // on a line of its own. The line break in "ru\n" is shown as its symbol, unlike the tab in a
  // limit, and also makes the code invalid.
  for (const Bad& c :
       {Bad{"Suitability", "Plates", "many",
            "'many' is not a valid floating point value\nSuitability/Plates in 'C:\\Valdix.ini'"},
        Bad{"Suitability", "B", "1\t2",
            "'1\t2' is not a valid floating point value\nSuitability/B in 'C:\\Valdix.ini'"},
        Bad{"Suitability", "NoiseWindow", "7",
            "Suitability/NoiseWindow must be 5 or 20, not 7\nin 'C:\\Valdix.ini'"},
        Bad{"Report", "Annex", "on",
            "Report/Annex must be auto, always or never, not 'on'\nin 'C:\\Valdix.ini'"},
        Bad{"Report", "Language", "fr",
            "Report/Language must be en, ru or de, not 'fr'\nin 'C:\\Valdix.ini'"},
        Bad{"Report", "Language", "ru\n",
            "Report/Language must be en, ru or de, not 'ru\u240A'\nin 'C:\\Valdix.ini'"}}) {
    FakeStore bad;
    bad.where = "C:\\Valdix.ini";
    bad.values[{c.section, c.name}] = c.text;
    AppSettings kept;
    // A mark set before the load: it must still be 1 after each failure, whichever section the bad
    // value is in.
    kept.suitability.minPlates = 1;
    try {
      LoadSettings(bad, kept, sn, '.');
      ADD_FAILURE() << "no error for " << c.name;
    } catch (const SettingsError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_EQ(kept.suitability.minPlates, 1.0);
    EXPECT_EQ(kept.suitability.noiseWindowFactor, 5);  // the default
    EXPECT_EQ(kept.report.annex, AnnexMode::Auto);
    EXPECT_EQ(bad.closes, 1);
  }
}

// The texts the trace shows are the ones the values read back from, the section "Suitability"
// included, under either separator.
TEST(Settings, StoredTextsReadBackAsTheSameSettings) {
  // The values set here differ from the defaults, so one that got lost on the way would show up in
  // the loaded settings.
  AppSettings s;
  s.detection.wavelength = 254;
  s.detection.level = 0.01;
  s.driftLimit = 2e-4;
  s.dataPath = "C:\\Data";
  s.suitability.minPlates = 2000;
  s.suitability.maxSymmetry = 1.8;
  s.suitability.assayUpperLimit = 2.5;
  s.suitability.noiseWindowFactor = 20;  // not the default
  s.suitability.page = true;
  s.report.annex = AnnexMode::Never;
  s.report.language = ReportLanguage::German;
  for (const char sep : {'.', ','}) {
    const std::vector<StoredValue> texts = StoredValueTexts(s, "K17-0042", sep, true);
    // The fourteen values a save writes and twelve read-only ones. A new stored value changes this
    // count, and one added at the end also changes the entry checked next.
    ASSERT_EQ(texts.size(), 26u);
    EXPECT_EQ(texts.back().section + "/" + texts.back().name + "=" + texts.back().text,
              "Report/Language=de");
    FakeStore store;
    // Filled without WriteString, so the log stays empty and later holds only what the save
    // writes.
    for (const StoredValue& v : texts) store.values[{v.section, v.name}] = v.text;
    AppSettings loaded;
    loaded.suitability.minResolution = 9;  // stored as "": must come back unset
    std::string sn;
    LoadSettings(store, loaded, sn, sep);
    EXPECT_EQ(sn, "K17-0042");
    EXPECT_EQ(loaded.detection.wavelength, 254);
    EXPECT_EQ(loaded.detection.level, 0.01);
    EXPECT_EQ(loaded.driftLimit, 2e-4);
    EXPECT_EQ(loaded.dataPath, s.dataPath);
    EXPECT_EQ(loaded.suitability.minPlates, 2000.0);
    EXPECT_EQ(loaded.suitability.maxSymmetry, 1.8);
    EXPECT_EQ(loaded.suitability.assayUpperLimit, 2.5);
    EXPECT_FALSE(loaded.suitability.minResolution.has_value());
    EXPECT_EQ(loaded.suitability.noiseWindowFactor, 20);
    EXPECT_TRUE(loaded.suitability.page);
    EXPECT_EQ(loaded.report.annex, AnnexMode::Never);
    EXPECT_EQ(loaded.report.language, ReportLanguage::German);

    // Without the read-only section: exactly what a save writes, in its order.
    const std::vector<StoredValue> saved = StoredValueTexts(s, "K17-0042", sep, false);
    SaveSettings(store, s, "K17-0042", sep);
    // Stops the test if the lengths differ, since the loop indexes both lists by the same
    // position.
    ASSERT_EQ(saved.size(), store.writes.size());
    for (std::size_t i = 0; i < saved.size(); ++i) {
      EXPECT_EQ(saved[i].section + "/" + saved[i].name + "=" + saved[i].text, store.writes[i]);
      // The list of names must keep the same order as the save, at least over these leading
      // entries.
      EXPECT_EQ(StoredValueNames()[i], std::make_pair(saved[i].section, saved[i].name));
    }
  }
}

}  // namespace
}  // namespace valdix
