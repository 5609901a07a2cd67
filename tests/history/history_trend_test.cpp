// SPDX-License-Identifier: GPL-3.0-or-later
// What the History window reads and writes of the history: the suitability figures a run
// keeps (and entries recorded before they were kept), the run series read in pages, recorded
// times, and the two forms of the CSV export.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "calc/run.h"
#include "history/capture.h"
#include "history/listing.h"
#include "history/signature_witness.h"
#include "history/store.h"
#include "report/trace.h"
#include "support/chrom_writer.h"
#include "support/run_files.h"
#include "support/temp_dir.h"

namespace valdix::history {
namespace {

using testsupport::TempDir;

// RunCalculation needs a view to report to. This one drops each message, so a run works without a
// window.
class QuietView : public MainView {
 public:
  void ShowMessage(const std::string&) override {}
};

RecordContext At(const std::string& utc) { return {utc, 60, "Оператор", "LAB-PC", "1.2.0.1"}; }

// Writes one instrument file per vial into the caller's directory and runs the calculation on all
// three. The vial number also scales the content (5 gives 5e-3), so the injections differ from one
// another, and the statistics over them have three values to work with.
RunResult ThreeInjections(TempDir& dir, const AppSettings& settings) {
  RunInput input;
  for (int vial : {5, 7, 9}) {
    input.files.push_back(dir.File("проба " + std::to_string(vial) + ".chr"));
    testsupport::WriteFile(
        input.files.back(),
        testsupport::BuildInstrumentFile(testsupport::RunChromatogramFile(vial, vial * 1e-3)));
  }
  QuietView view;
  RunOptions options;
  options.digestInputs = true;
  return RunCalculation(input, settings, view, options);
}

TEST(HistorySuitability, TheFiguresAndLimitsOfARunAreKeptAndReadBack) {
  TempDir dir;
  AppSettings settings;
  settings.suitability.minPlates = 1e9;  // no column has that many: failed
  // A wide limit, so the area deviation passes while the plates fail. The symmetry limit is left
  // unset, which gives the third verdict, "not judged".
  settings.suitability.maxRsdArea = 50;
  const RunResult run = ThreeInjections(dir, settings);
  ASSERT_TRUE(run.suitability.computed) << run.suitability.reason.English();
  const ReportTrace trace = MakeReportTrace(run.inputTrace, settings, "SN 1", '.');
  const RunRecord record = CaptureRun(run, trace, settings, "SN 1", At("2026-01-01T00:00:00.000Z"));
  ASSERT_TRUE(record.suitability.present);
  ASSERT_EQ(record.suitability.peaks.size(), run.suitability.peaks.size());
  const PeakSuitability& first = run.suitability.peaks[0];
  const PeakSuitabilityEntry& kept = record.suitability.peaks[0];
  // The entry keeps the mean over the injections. Exact equality holds because the figure is
  // carried over, not rounded for display.
  EXPECT_EQ(kept.plates.value, first.plates.mean);
  EXPECT_EQ(kept.plates.verdict, "failed");
  EXPECT_EQ(kept.rsdArea.verdict, "passed");
  EXPECT_EQ(kept.symmetry.verdict, "not judged");
  EXPECT_EQ(record.suitability.limits.minPlates, 1e9);
  // NaN stands for a limit that was not set, so it has to be tested with isnan: NaN never compares
  // equal, not even to itself.
  EXPECT_TRUE(std::isnan(record.suitability.limits.minSymmetry));
  // One failed figure is enough to fail the whole run, although the area deviation passed.
  EXPECT_EQ(record.suitability.verdict, "failed");
  // The last peak has no next one to be resolved from.
  EXPECT_TRUE(std::isnan(record.suitability.peaks.back().resolution.value));

  TempDir storeDir;
  const Location where{Location::Kind::Sqlite, storeDir.File("history.sqlite")};
  auto store = OpenStore(where);
  const StoredEntry entry = store->AppendRun(record);
  // Reads the entry again by its id and parses the payload, so the checks below see what the store
  // gives back and not the record still in memory.
  const std::optional<RunRecord> back = RunOfPayload(store->EntryWithId(entry.id)->payload);
  ASSERT_TRUE(back.has_value());
  ASSERT_TRUE(back->suitability.present);
  EXPECT_EQ(back->suitability.peaks[0].plates.value, kept.plates.value);
  EXPECT_EQ(back->suitability.peaks[0].plates.verdict, "failed");
  EXPECT_EQ(back->suitability.limits.maxRsdArea, 50);
  // A limit this test never sets must survive the round trip too.
  EXPECT_EQ(back->suitability.limits.noiseWindowFactor,
            record.suitability.limits.noiseWindowFactor);
  EXPECT_TRUE(store->Verify().ok());
}

// A record whose suitability is not present gets no key at all in its payload. Reading it must
// then give "not present" and not a failure, and the list columns must still parse.
TEST(HistorySuitability, AnEntryWithoutThemStaysAsItWasAndReads) {
  RunRecord old;
  old.context = At("2025-03-01T08:00:00.000Z");
  old.serialNumber = "SN 1";
  old.figures.rsdArea = {true, 0.5, 1, false};
  const std::string payload = RunPayload(old, 1, kGenesisHash);
  EXPECT_EQ(payload.find("suitability"), std::string::npos) << "no key the run did not have";
  const std::optional<RunRecord> back = RunOfPayload(payload);
  ASSERT_TRUE(back.has_value());
  EXPECT_FALSE(back->suitability.present);
  EXPECT_TRUE(ColumnsOfPayload(payload).has_value());
}

TEST(HistorySeries, RunsComeOldestFirstWithTheirTimes) {
  TempDir dir;
  const Location where{Location::Kind::Sqlite, dir.File("history.sqlite")};
  StoreOptions fast;
  // The store goes away with the temporary directory, so its appends need not be durable.
  fast.durable = false;
  auto store = OpenStore(where, fast);
  RunRecord r;
  r.serialNumber = "SN";
  for (int i = 0; i < 7; ++i) {
    // Months 01 to 07, one run each. The leading zero is fixed text, so this form holds for nine
    // runs at most.
    r.context = At("2026-0" + std::to_string(i + 1) + "-15T10:00:00.250Z");
    // The noise value doubles as the run's mark: run i carries 1e-5 * i, which shows below that
    // figures and ids stay paired.
    r.figures.noise = {true, 1e-5 * i, 1e-4, false};
    const StoredEntry run = store->AppendRun(r);
    if (i == 2) {
      ReportRecord report;
      report.context = r.context;
      // The same serial number as the runs, so a series picked by serial number alone would count
      // eight entries instead of seven.
      report.serialNumber = "SN";
      report.runHash = run.hash;
      report.runSeq = run.columns.seq;
      report.path = "r.pdf";
      report.format = "pdf";
      report.sha256Hex = std::string(64, 'a');
      store->AppendReport(report);  // a report between runs is no run
    }
  }
  // A run of another instrument, appended last, must stay out of the series for "SN".
  r.serialNumber = "other";
  store->AppendRun(r);
  const RunSeries s = ReadRunSeries(*store, "SN");
  ASSERT_EQ(s.size(), 7u);
  // Read in three parts side by side: the same series.
  const RunSeries parts = ReadRunSeries(*store, "SN", 3, 1);
  EXPECT_EQ(parts.ids, s.ids);
  EXPECT_EQ(parts.times, s.times);
  EXPECT_EQ(parts.seqs, s.seqs);
  for (std::size_t i = 0; i < s.size(); ++i) {
    // Compared exactly: the double has to come back from the store without losing a digit.
    EXPECT_EQ(s.figures[i].noise.value, 1e-5 * static_cast<double>(i));
    if (i > 0) {
      EXPECT_LT(s.ids[i - 1], s.ids[i]);
      EXPECT_LT(s.times[i - 1], s.times[i]);
    }
  }
  EXPECT_EQ(s.seqs.front(), 1);
  EXPECT_EQ(s.times.front(), *UtcMilliseconds("2026-01-15T10:00:00.250Z"));
  // A page from the middle, newest first.
  const std::vector<StoredEntry> page = RunsPage(*store, "SN", s.ids[4], 2);
  ASSERT_EQ(page.size(), 2u);
  EXPECT_EQ(page[0].id, s.ids[3]);
  EXPECT_EQ(page[1].id, s.ids[2]);
}

// The fraction is optional and is read as a decimal fraction: ".1" is 100 ms, so that case ends in
// 3100 where ".123" ends in 3123. A space in place of the T, month 13, a missing Z and an empty
// text are each refused with no value, not with zero, since zero is the valid time of the first
// case.
TEST(HistorySeries, RecordedTimesAreReadAsUtc) {
  const struct {
    const char* text;
    double ms;  // NaN: refused
  } cases[] = {
      {"1970-01-01T00:00:00.000Z", 0},
      {"2026-12-20T06:30:03.123Z", 1797748203123.0},
      {"2024-02-29T23:59:59Z", 1709251199000.0},
      {"2026-12-20T06:30:03.1Z", 1797748203100.0},
      {"2026-12-20 06:30:03Z", NAN},
      {"2026-13-01T00:00:00Z", NAN},
      {"2026-12-20T06:30:03.123", NAN},
      {"", NAN},
  };
  for (const auto& c : cases) {
    const std::optional<double> ms = UtcMilliseconds(c.text);
    if (std::isnan(c.ms)) {
      EXPECT_FALSE(ms.has_value()) << c.text;
    } else {
      ASSERT_TRUE(ms.has_value()) << c.text;
      EXPECT_EQ(*ms, c.ms) << c.text;
    }
  }
}

TEST(HistoryCsv, TheRegionalAndTheMachineForm) {
  RunRow row;
  row.run.columns.recordedUtc = "2026-01-01T00:00:00.000Z";
  // Holds both separators, so the field must be quoted in either form.
  row.run.columns.serialNumber = "K;17,a";
  row.run.columns.seq = 3;
  row.run.columns.user = "Иванова";
  row.run.columns.host = "PC";
  row.run.columns.figures.rsdArea = {true, 0.125, 1, false};
  row.run.hash = "h";
  // The form gives the field separator first, then the decimal sign. With ';' and ',' the value
  // 0.125 is written 0,125 and needs no quotes, because the comma no longer separates fields.
  const struct {
    CsvForm form;
    const char* header;
    const char* fields;
  } cases[] = {
      {{',', '.'},
       "recorded_utc,serial_number,seq,",
       "\"K;17,a\",3,Иванова,PC,,,,,,,,,,0.125,1,passed,,h"},
      {{';', ','},
       "recorded_utc;serial_number;seq;",
       "\"K;17,a\";3;Иванова;PC;;;;;;;;;;0,125;1;passed;;h"},
  };
  for (const auto& c : cases) {
    const std::string csv = RunsCsv({row}, c.form);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the text begins with the header.
    EXPECT_EQ(csv.rfind(c.header, 0), 0u) << csv;
    EXPECT_NE(csv.find(c.fields), std::string::npos) << csv;
  }
  EXPECT_EQ(RunsCsv({row}), RunsCsv({row}, CsvForm{}))
      << "the command line's form is the machine form";
  // With one character for both roles, 0,125 would read as two fields, so the form is refused.
  EXPECT_THROW(RunsCsv({row}, CsvForm{',', ','}), std::invalid_argument);
}

// A signature is a row of its own after its run's, as long as the header; the run's row keeps
// its nineteen fields.
TEST(HistoryCsv, ASignatureRowFollowsItsRun) {
  RunRow row;
  row.run.columns.recordedUtc = "2026-01-01T00:00:00.000Z";
  row.run.columns.serialNumber = "K17";
  row.run.columns.seq = 1;
  row.run.columns.figures.rsdArea = {true, 0.125, 1, false};
  row.run.hash = "h";
  SignatureRecord r;
  r.context.recordedUtc = "2026-01-01T00:06:00.000Z";
  r.context.user = "anna";
  r.context.host = "PC2";
  r.serialNumber = "K17";
  r.runHash = "h";
  r.unsignedSha256 = "u";
  r.beforeSha256 = "b";
  r.sha256Hex = "a";
  r.meaning = "approved";
  // The backslash belongs to the subject's own escaping and stays in the export. The commas still
  // call for CSV quotes around the field.
  r.signerSubject = "CN=Смирнова\\, Анна,O=Lab";
  r.certSha256 = "c";
  r.signingTime = "2026-01-01 03:06:00 +03:00";
  StoredEntry signature;
  signature.payload = SignaturePayload(r, 3, std::string(64, '0'));
  // The columns are taken from the payload itself, so the two agree as they would for an entry
  // read from a store.
  signature.columns = *ColumnsOfPayload(signature.payload);
  signature.hash = "s";
  row.signatures.push_back(signature);
  const std::string csv = RunsCsv({row});
  std::vector<std::string> lines;
  // Splits at CRLF. The last row ends with one too, so header, run and signature give exactly
  // three lines and no empty fourth.
  for (std::size_t at = 0; at < csv.size();) {
    const std::size_t end = csv.find("\r\n", at);
    lines.push_back(csv.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_EQ(lines.size(), 3u) << csv;
  EXPECT_EQ(lines[1], "2026-01-01T00:00:00.000Z,K17,1,,,,,,,,,,,,0.125,1,passed,,h");
  // The signed file's digest "a" and the entry's own hash "s" take fields 18 and 19, the last two
  // of a run row. The run's hash "h" opens the seven fields that only a signature fills. The
  // signing time keeps its +03:00 offset and is not converted to UTC.
  EXPECT_EQ(lines[2],
            "2026-01-01T00:06:00.000Z,K17,3,anna,PC2,,,,,,,,,,,,,a,s,h,u,b,approved,"
            "\"CN=Смирнова\\, Анна,O=Lab\",c,2026-01-01 03:06:00 +03:00");
  // 25 separators make 26 columns: the run's nineteen and seven more for signatures.
  EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), ','), 25);
  row.signatures.front().payload.clear();  // read without its payload: the columns only
  // The digest, the entry's hash and the run's hash come from the columns and remain. The six
  // fields after them come from the payload and are left blank, so the row keeps its length.
  EXPECT_NE(RunsCsv({row}).find(",a,s,h,,,,,,\r\n"), std::string::npos) << RunsCsv({row});
}

// The name a verification shows for a signing the history recorded, from the subject as the
// certificate's RFC 2253 text gives it.
TEST(HistorySignatures, TheSignerNameOfASubject) {
  // The CN may stand anywhere in the subject, and its value ends at the first comma without a
  // backslash. Escapes are undone, both the single character form and the hex pair: \2C becomes a
  // comma. A subject without a CN is returned whole, so a name is still shown.
  const struct {
    const char* subject;
    const char* name;
  } cases[] = {
      {"CN=Ivan Petrov,O=Test Laboratory", "Ivan Petrov"},
      {"O=Test Laboratory,CN=Анна Смирнова", "Анна Смирнова"},
      {"CN=Smith\\, John\\+Co,OU=QC+O=Lab", "Smith, John+Co"},
      {"O=Lab,CN=\\23hash\\2C", "#hash,"},
      {"O=Lab,OU=QC", "O=Lab,OU=QC"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CommonNameOfSubject(c.subject), c.name) << c.subject;
}

}  // namespace
}  // namespace valdix::history
