// SPDX-License-Identifier: GPL-3.0-or-later
// The qualification history, the same suite against SQLite and against a private PostgreSQL
// server: chains per serial number, listing and finding, the changes inside a chain that verify
// finds alone, the database's own checks, append-only in the database, migration, concurrent
// writers, and what a store that cannot be reached says. SQLite alone: a writer killed 200 times
// during appends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <thread>
#include <tuple>

#include "base/file_io.h"
#include "calc/run.h"
#include "history/anchor.h"
#include "history/capture.h"
#include "history/file_digest.h"
#include "history/listing.h"
#include "history/run_pages.h"
#include "history/signature_witness.h"
#include "history/store.h"
#include "report/trace.h"
#include "support/chrom_writer.h"
#include "support/run_files.h"
#include "support/temp_dir.h"

#if VALDIX_HISTORY_POSTGRES
#include <libpq-fe.h>
#endif
#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace valdix::history {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using testsupport::TempDir;

// ---- Back ends ----

class Backend {
 public:
  virtual ~Backend() = default;
  // A fresh, empty store location; empty with skipReason set when the back end is missing.
  virtual Location Fresh() = 0;
  // Runs SQL directly on the store, past the program. False when the database refused it.
  virtual bool Raw(const Location& where, const std::string& sql) = 0;
  // Lifts the database's append-only rule, as somebody with full rights could.
  virtual void AllowChanges(const Location& where) = 0;
  std::string skipReason;
};

class SqliteBackend : public Backend {
 public:
  Location Fresh() override {
    Location l;
    l.kind = Location::Kind::Sqlite;
    l.target = dir_.File("store " + std::to_string(++count_) + "/история.sqlite");
    return l;
  }
  bool Raw(const Location& where, const std::string& sql) override {
    sqlite3* db = nullptr;
    sqlite3_open(where.target.c_str(), &db);
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc == SQLITE_OK;
  }
  void AllowChanges(const Location& where) override {
    ASSERT_TRUE(
        Raw(where, "DROP TRIGGER valdix_history_no_update; DROP TRIGGER valdix_history_no_delete"));
  }

 private:
  TempDir dir_;
  int count_ = 0;
};

#if VALDIX_HISTORY_POSTGRES
// One server for the whole test program, started on first use and stopped at its end.
class PostgresServer {
 public:
  static PostgresServer& Get() {
    static PostgresServer server;
    return server;
  }
  const std::string& conninfo() const { return conninfo_; }
  const std::string& skipReason() const { return skipReason_; }

  ~PostgresServer() {
    if (!conninfo_.empty()) {
      // NOLINTNEXTLINE(cert-env33-c): the test's own server script, as it was started
      std::system(("bash '" + Script() + "' stop '" + dir_ + "'").c_str());
    }
  }

 private:
  PostgresServer() {
    // Directly in the temporary folder: the server's user must be able to reach it.
    dir_ = (std::filesystem::temp_directory_path() /
            ("valdix-pg-" + std::to_string(static_cast<long long>(::getpid()))))
               .string();
    const std::string out = dir_ + ".conninfo";
    const std::string start = "bash '" + Script() + "' start '" + dir_ + "' > '" + out + "'";
    const int status = std::system(start.c_str());  // NOLINT(cert-env33-c): its own script
    std::ifstream in(out);
    std::getline(in, conninfo_);
    std::filesystem::remove(out);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) {
      skipReason_ = "the PostgreSQL server binaries (initdb, pg_ctl) are not installed";
      conninfo_.clear();
    } else if (status != 0 || conninfo_.empty()) {
      ADD_FAILURE() << "the private PostgreSQL server did not start (status " << status << ")";
      conninfo_.clear();
      skipReason_ = "no server";
    }
  }
  static std::string Script() {
    return std::string(VALDIX_SOURCE_DIR) + "/tests/support/pg_server.sh";
  }

  std::string dir_;
  std::string conninfo_;
  std::string skipReason_;
};

}  // namespace

// The private server for postgres_test.cpp; empty, with skipReason set, when there is none.
std::string TestServerConninfo(std::string& skipReason) {
  const PostgresServer& server = PostgresServer::Get();
  skipReason = server.skipReason();
  return server.conninfo();
}

namespace {

class PostgresBackend : public Backend {
 public:
  Location Fresh() override {
    const PostgresServer& server = PostgresServer::Get();
    if (server.conninfo().empty()) {
      skipReason = server.skipReason();
      return {};
    }
    // A database of its own for every store.
    static int count = 0;
    const std::string name = "store" + std::to_string(++count);
    Location admin{Location::Kind::Postgres, server.conninfo()};
    EXPECT_TRUE(Raw(admin, "CREATE DATABASE " + name));
    std::string conninfo = server.conninfo();
    conninfo.replace(conninfo.find("dbname=postgres"), 15, "dbname=" + name);
    return {Location::Kind::Postgres, conninfo};
  }
  bool Raw(const Location& where, const std::string& sql) override {
    PGconn* conn = PQconnectdb(where.target.c_str());
    PGresult* r = PQexec(conn, sql.c_str());
    const ExecStatusType status = PQresultStatus(r);
    PQclear(r);
    PQfinish(conn);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
  }
  void AllowChanges(const Location& where) override {
    ASSERT_TRUE(Raw(where, "ALTER TABLE valdix_history DISABLE TRIGGER USER"));
  }
};

#else
// A build without libpq: the PostgreSQL runs are skipped, and the stand-in's refusal is tested
// on its own below.
class PostgresBackend : public Backend {
 public:
  Location Fresh() override {
    skipReason = "this build keeps its history in SQLite only (no libpq)";
    return {};
  }
  bool Raw(const Location&, const std::string&) override { return false; }
  void AllowChanges(const Location&) override {}
};
#endif

// The history's variable for this process (the C runtime's environment on Windows).
void SetVariable(const char* name, const char* value) {
#ifdef _WIN32
  _putenv_s(name, value ? value : "");
#else
  if (value) {
    ::setenv(name, value, 1);  // NOLINT(concurrency-mt-unsafe): no other thread runs here
  } else {
    ::unsetenv(name);  // NOLINT(concurrency-mt-unsafe): no other thread runs here
  }
#endif
}

// ---- Records ----

RecordContext Context(const std::string& utc, const std::string& user = "Оператор Иванова") {
  return {utc, 180, user, "LAB-PC-07", "1.2.0.1"};
}

RunRecord SampleRun(const std::string& serial, const std::string& utc, double drift = 1.5e-5,
                    bool withDetector = true) {
  RunRecord r;
  r.context = Context(utc);
  r.serialNumber = serial;
  r.settings = {{"Detection/Wavelength", "250"}, {"Limits/Drift", "5E-5"}, {"SN", serial}};
  r.files = {
      {"C:\\Данные\\Квалификация 2026\\проба 01.chr", true, 123456, std::string(64, 'a'), 0, 5},
      {"C:\\Данные\\нет файла.chr", false, 0, "", -1, 0}};
  r.perPeak = {{1.0012, 0.0004, 0.04, 12.5, 0.02, 0.16}, {2.003, 0.0005, 0.025, 8.25, 0.01, 0.12}};
  if (withDetector) {
    r.figures.drift = {true, drift, 5e-5, std::fabs(drift) > 5e-5};
    r.figures.noise = {true, kNoValue, 1e-4, true};  // a fit that gave no number fails
    r.driftUncertainty = 2.5e-6;
    r.wavelength = 250;
  }
  r.figures.rsdRetentionTime = {true, 0.0325, 1, false};
  r.figures.rsdArea = {true, 1.25, 1, true};
  return r;
}

ReportRecord SampleReport(const StoredEntry& run, const std::string& utc,
                          const std::string& digest) {
  ReportRecord r;
  r.context = Context(utc);
  r.serialNumber = run.columns.serialNumber;
  r.runHash = run.hash;
  r.runSeq = run.columns.seq;
  r.path = "C:\\Отчёты\\report.pdf";
  r.format = "pdf";
  r.sizeBytes = 4242;
  r.sha256Hex = digest;
  return r;
}

// Four entries on "X" (three runs and a report of the second run), one run on "Y".
void FillTwoChainsAt(const Location& where) {
  auto store = OpenStore(where);
  store->AppendRun(SampleRun("X", "2026-01-01T08:00:00.000Z"));
  const StoredEntry second = store->AppendRun(SampleRun("X", "2026-02-01T08:00:00.000Z"));
  store->AppendReport(SampleReport(second, "2026-02-01T08:05:00.000Z", std::string(64, 'b')));
  store->AppendRun(SampleRun("Y", "2026-02-15T08:00:00.000Z"));
  store->AppendRun(SampleRun("X", "2026-03-01T08:00:00.000Z", 9e-5));
}

SignatureRecord SampleSignature(const StoredEntry& run) {
  SignatureRecord r;
  r.context = Context("2026-01-01T00:06:00.000Z");
  r.serialNumber = run.columns.serialNumber;
  r.runHash = run.hash;
  r.runSeq = run.columns.seq;
  r.path = "C:\\Отчёты\\report.pdf";
  r.unsignedSha256 = std::string(64, 'b');
  r.beforeSha256 = std::string(64, 'b');
  r.sizeBytes = 5000;
  r.sha256Hex = std::string(64, 'e');
  r.meaning = "approved";
  r.signerSubject = "CN=Иванова";
  r.certSha256 = std::string(64, 'f');
  r.signingTime = "2026-01-01T03:06:00+03:00";
  return r;
}

const std::string kLongSerial = "ХРОМ-2026/0042-" + std::string(80, '7');

// ---- The suite, once per back end ----

class HistorySuite : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    if (GetParam() == "Sqlite") {
      backend_ = std::make_unique<SqliteBackend>();
    } else {
      backend_ = std::make_unique<PostgresBackend>();
    }
    where_ = backend_->Fresh();
    if (!backend_->skipReason.empty()) GTEST_SKIP() << backend_->skipReason;
  }
  std::unique_ptr<HistoryStore> Open() { return OpenStore(where_); }

  // Four entries on "X" (three runs and a report of the second run), one run on "Y".
  void FillTwoChains() { FillTwoChainsAt(where_); }

  std::unique_ptr<Backend> backend_;
  Location where_;
};

TEST_P(HistorySuite, EachSerialNumberHasItsOwnChainListedNewestFirst) {
  FillTwoChains();
  auto store = Open();
  const std::vector<StoredEntry> all = store->Entries({});
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all.front().columns.recordedUtc, "2026-03-01T08:00:00.000Z");
  EXPECT_TRUE(all.front().payload.empty()) << "listings leave the payload out unless asked";

  const std::vector<StoredEntry> x = store->Entries({"X", "", true});
  ASSERT_EQ(x.size(), 4u);
  // Newest first; seq 1..4 within the chain, each naming the one before it.
  for (std::size_t i = 0; i < x.size(); ++i) {
    EXPECT_EQ(x[i].columns.seq, static_cast<std::int64_t>(4 - i));
    EXPECT_EQ(x[i].columns.prevHash, i + 1 < x.size() ? x[i + 1].hash : kGenesisHash);
    EXPECT_EQ(x[i].hash, Sha256Hex(x[i].payload));
  }
  EXPECT_EQ(x[1].columns.kind, EntryKind::Report);
  EXPECT_EQ(x[1].columns.refHash, x[2].hash);
  const std::vector<StoredEntry> y = store->Entries({"Y", "", false});
  ASSERT_EQ(y.size(), 1u);
  EXPECT_EQ(y[0].columns.seq, 1);

  const std::vector<StoredEntry> since = store->Entries({"X", "2026-02-01", false});
  EXPECT_EQ(since.size(), 3u) << "the date takes in the whole day";
  EXPECT_TRUE(store->Entries({"nobody", "", false}).empty());

  const VerifyResult v = store->Verify();
  EXPECT_TRUE(v.ok()) << v.breaks.front().reason;
  EXPECT_EQ(v.entries, 5);
  EXPECT_EQ(v.chains, 2);
}

TEST_P(HistorySuite, AWindowReadsFiguresCountsAndPages) {
  FillTwoChains();
  auto store = Open();
  const std::vector<FigurePoint> series = store->FigureSeries("X");
  ASSERT_EQ(series.size(), 3u) << "runs only, oldest first";
  EXPECT_LT(series[0].id, series[1].id);
  EXPECT_EQ(series[2].figures.drift.value, 9e-5);
  EXPECT_TRUE(series[2].figures.drift.failed);
  EXPECT_TRUE(std::isnan(series[0].figures.noise.value));

  const std::vector<StoredEntry> runs = store->Entries({"X", "", false, true, 0, 0});
  ASSERT_EQ(runs.size(), 3u);
  const auto counts = store->ReportCounts("X");
  ASSERT_EQ(counts.size(), 1u);
  EXPECT_EQ(counts[0].first, runs[1].hash);
  EXPECT_EQ(counts[0].second, 1);
  ASSERT_EQ(store->ReportsOfRun(runs[1].hash).size(), 1u);
  EXPECT_TRUE(store->ReportsOfRun(runs[0].hash).empty());

  // Pages: newest first, each older than the last one read.
  const std::vector<StoredEntry> first = store->Entries({"X", "", false, true, 0, 2});
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].columns.seq, 4);
  const std::vector<StoredEntry> second = store->Entries({"X", "", false, true, first[1].id, 2});
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].columns.seq, 1);
}

TEST_P(HistorySuite, AnEntryKeepsEverythingExactly) {
  const RunRecord run = SampleRun(kLongSerial, "2026-04-30T23:59:59.999Z", -6.1e-5, true);
  StoredEntry stored;
  {
    auto store = Open();
    stored = store->AppendRun(run);
  }
  auto store = Open();
  const std::optional<StoredEntry> back = store->EntryWithHash(stored.hash);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->payload, stored.payload);
  EXPECT_EQ(back->columns, stored.columns) << "numbers and texts come back bit for bit";
  EXPECT_EQ(back->columns.serialNumber, kLongSerial);
  EXPECT_TRUE(back->columns.figures.drift.failed) << "the absolute drift is judged";
  EXPECT_TRUE(back->columns.figures.noise.present && std::isnan(back->columns.figures.noise.value));

  const std::optional<RunRecord> r = RunOfPayload(back->payload);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->context.user, "Оператор Иванова");
  EXPECT_EQ(r->context.utcOffsetMinutes, 180);
  EXPECT_EQ(r->settings, run.settings);
  ASSERT_EQ(r->files.size(), 2u);
  EXPECT_EQ(r->files[0].path, run.files[0].path);
  EXPECT_EQ(r->files[0].sizeBytes, 123456u);
  EXPECT_FALSE(r->files[1].readable);
  EXPECT_EQ(r->files[1].status, -1);
  ASSERT_EQ(r->perPeak.size(), 2u);
  EXPECT_EQ(r->perPeak[1].meanArea, 8.25);
  EXPECT_EQ(r->figures, run.figures);
  EXPECT_EQ(r->driftUncertainty, 2.5e-6);

  // A run without a detector record has no drift and noise at all, not zeros.
  const StoredEntry plain = store->AppendRun(SampleRun("X", "2026-05-01T00:00:00.000Z", 0, false));
  EXPECT_FALSE(store->EntryWithId(plain.id)->columns.figures.drift.present);
  EXPECT_FALSE(store->EntryWithId(plain.id)->columns.figures.noise.present);

  // A figure the run showed no verdict on comes back as not judged, columns and contents
  // alike, and the chain still verifies; a judged figure's contents read as they always did.
  RunRecord unjudged = SampleRun("X", "2026-05-02T00:00:00.000Z", 0, false);
  unjudged.figures.rsdArea = {true, 1.25, 1, false, true, "no complete run description"};
  const StoredEntry third = store->AppendRun(unjudged);
  const Figure listed = store->EntryWithId(third.id)->columns.figures.rsdArea;
  EXPECT_TRUE(listed.notJudged);
  EXPECT_FALSE(listed.failed);
  EXPECT_EQ(VerdictText(listed), "not judged");
  EXPECT_EQ(RunOfPayload(third.payload)->figures.rsdArea.notJudgedReason,
            "no complete run description");
  EXPECT_EQ(plain.payload.find("notJudged"), std::string::npos);
  EXPECT_TRUE(store->Verify().breaks.empty());
}

TEST_P(HistorySuite, AReportIsFoundByItsDigestAndNamesItsRun) {
  FillTwoChains();
  auto store = Open();
  const std::vector<StoredEntry> found = store->ReportsWithDigest(std::string(64, 'b'));
  ASSERT_EQ(found.size(), 1u);
  const std::optional<ReportRecord> report = ReportOfPayload(found[0].payload);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->path, "C:\\Отчёты\\report.pdf");
  const std::optional<StoredEntry> run = store->EntryWithHash(found[0].columns.refHash);
  ASSERT_TRUE(run);
  EXPECT_EQ(run->columns.seq, 2);
  EXPECT_EQ(run->columns.recordedUtc, "2026-02-01T08:00:00.000Z");
  EXPECT_TRUE(store->ReportsWithDigest(std::string(64, 'c')).empty());
}

// The signings the history recorded of a report beside those a file carries: the report of the
// second run of X (unsigned digest b) signed twice, b -> e -> 9 (entries 5 and 6), and a signing of
// another report of the same run that is none of this one's.
TEST_P(HistorySuite, TheSigningsOfAReportAreHeldAgainstTheFileThatIsShown) {
  FillTwoChains();
  {
    auto store = Open();
    const std::optional<StoredEntry> run = store->EntryAt("X", 2);
    ASSERT_TRUE(run);
    SignatureRecord first = SampleSignature(*run);
    first.meaning = "performed";
    store->AppendSignature(first);
    SignatureRecord second = SampleSignature(*run);
    second.beforeSha256 = first.sha256Hex;
    second.sha256Hex = std::string(64, '9');
    store->AppendSignature(second);
    SignatureRecord other = SampleSignature(*run);
    other.unsignedSha256 = other.beforeSha256 = std::string(64, '1');
    other.sha256Hex = std::string(64, '2');
    store->AppendSignature(other);
  }
  auto store = Open();
  const std::string e(64, 'e'), nine(64, '9'), stranger(64, '7');
  const struct {
    const char* name;
    std::string unsignedSha256;
    std::vector<std::string> revisions;
    bool knownRun;
    std::vector<std::optional<std::int64_t>> entries;  // the seq each signature is recorded as
    std::vector<std::string> problems;                 // a distinctive part of each, in order
  } cases[] = {
      {"complete", std::string(64, 'b'), {e, nine}, true, {5, 6}, {}},
      {"cut back to its first signature",
       std::string(64, 'b'),
       {e},
       true,
       {5},
       {"history entry #6 of X records a signature that this file does not carry: approved by "
        "Иванова, 2026-01-01T03:06:00+03:00"}},
      {"unsigned", std::string(64, 'b'), {}, true, {}, {"entry #5 of X", "entry #6 of X"}},
      {"a signature signed past the history",
       std::string(64, 'b'),
       {e, nine, stranger},
       true,
       {5, 6, std::nullopt},
       {"signature 3 (Approved by Петрова, today) has no entry in the history"}},
      {"a report this history does not know",
       std::string(64, 'c'),
       {stranger},
       false,
       {std::nullopt},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PresentedSignature> presented;
    for (const std::string& r : c.revisions)
      presented.push_back({r, "Петрова", "Approved by", "today"});
    const SignatureWitness w = WitnessSignatures(*store, c.unsignedSha256, presented);
    EXPECT_EQ(w.run.has_value(), c.knownRun);
    if (c.knownRun) {
      EXPECT_EQ(w.run->columns.seq, 2);
    }
    EXPECT_EQ(w.recorded.size(), c.knownRun ? 2u : 0u)
        << "the other report's signing is not this one's";
    ASSERT_EQ(w.entryOf.size(), c.entries.size());
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
      const std::optional<std::int64_t> seq =
          w.entryOf[i] ? std::optional(w.recorded[*w.entryOf[i]].entry.columns.seq) : std::nullopt;
      EXPECT_EQ(seq, c.entries[i]) << i;
    }
    ASSERT_EQ(w.problems.size(), c.problems.size()) << ::testing::PrintToString(w.problems);
    for (std::size_t i = 0; i < c.problems.size(); ++i) {
      EXPECT_THAT(w.problems[i], HasSubstr(c.problems[i]));
    }
  }
}

// Changes somebody with full rights to the database could make, and where each shows.
struct Tampering {
  const char* name;
  std::vector<std::string> sql;
  std::int64_t brokenSeq;  // on chain X
  const char* reason;
};

TEST_P(HistorySuite, VerifyAloneFindsEveryChangeRemovalOrReorderingInsideAChain) {
  const std::vector<Tampering> cases = {
      {"a figure edited in the contents",
       {"UPDATE valdix_history SET payload = replace(payload, '\"value\":1.25', "
        "'\"value\":0.25') WHERE serial_number = 'X' AND seq = 2"},
       2,
       "do not match its hash"},
      {"a listed figure edited",
       {"UPDATE valdix_history SET rsd_area = 0.25 WHERE serial_number = 'X' AND seq = 1"},
       1,
       "listed columns differ"},
      {"a verdict edited",
       {"UPDATE valdix_history SET rsd_area_failed = 0 WHERE serial_number = 'X' AND seq = 4"},
       4,
       "listed columns differ"},
      {"an entry removed",
       {"DELETE FROM valdix_history WHERE serial_number = 'X' AND seq = 2"},
       3,
       "entry 2 before it is missing"},
      {"the newest entry removed",
       {"DELETE FROM valdix_history WHERE serial_number = 'X' AND seq = 4"},
       4,
       "entries 4 to 4 are missing"},
      {"two entries swapped",
       {"UPDATE valdix_history SET seq = 100 WHERE serial_number = 'X' AND seq = 2",
        "UPDATE valdix_history SET seq = 2 WHERE serial_number = 'X' AND seq = 3",
        "UPDATE valdix_history SET seq = 3 WHERE serial_number = 'X' AND seq = 100"},
       2,
       "differ"},
      {"an entry moved to another serial number",
       {"UPDATE valdix_history SET serial_number = 'Z' WHERE serial_number = 'X' AND seq = 4"},
       4,
       "missing"},
      {"the whole chain removed",
       {"DELETE FROM valdix_history WHERE serial_number = 'X'"},
       4,
       "entries are missing"},
      {"the chain head moved to another hash",
       {"UPDATE valdix_chain_head SET hash = '" + std::string(64, 'c') +
        "' WHERE serial_number = 'X'"},
       5,
       "the chain head does not match its last entry"},
      {"the chain head moved ahead of its chain",
       {"UPDATE valdix_chain_head SET seq = 6 WHERE serial_number = 'X'"},
       5,
       "entries 5 to 6 are missing"},
  };
  for (const Tampering& c : cases) {
    SCOPED_TRACE(c.name);
    where_ = backend_->Fresh();
    FillTwoChains();
    backend_->AllowChanges(where_);
    for (const std::string& sql : c.sql) ASSERT_TRUE(backend_->Raw(where_, sql)) << sql;
    const VerifyResult v = Open()->Verify();
    ASSERT_FALSE(v.ok());
    const auto x = std::find_if(v.breaks.begin(), v.breaks.end(),
                                [](const VerifyResult::Break& b) { return b.serialNumber == "X"; });
    ASSERT_NE(x, v.breaks.end());
    EXPECT_EQ(x->seq, c.brokenSeq);
    EXPECT_THAT(x->reason, HasSubstr(c.reason));
    for (const VerifyResult::Break& b : v.breaks) {
      EXPECT_NE(b.serialNumber, "Y") << "the other chain is intact: " << b.reason;
    }
  }

  // A changed entry given a fresh hash of its own still breaks the chain at the next entry.
  where_ = backend_->Fresh();
  FillTwoChains();
  backend_->AllowChanges(where_);
  std::string payload = Open()->Entries({"X", "", true})[2].payload;  // seq 2
  const std::size_t at = payload.find("\"value\":1.25");
  ASSERT_NE(at, std::string::npos);
  payload.replace(at, 12, "\"value\":0.25");
  ASSERT_TRUE(backend_->Raw(
      where_, "UPDATE valdix_history SET payload = '" + payload + "', hash = '" +
                  Sha256Hex(payload) + "', rsd_area = 0.25 WHERE serial_number = 'X' AND seq = 2"));
  const VerifyResult v = Open()->Verify();
  ASSERT_EQ(v.breaks.size(), 1u);
  EXPECT_EQ(v.breaks[0].seq, 3);
  EXPECT_THAT(v.breaks[0].reason, HasSubstr("does not follow"));
}

// Where the database no longer keeps seq unique within a chain (PostgreSQL lets its owner drop
// the constraint; SQLite's cannot be dropped), a second entry under a seq breaks the chain
// there, whichever of the two the walk meets first, and the missing constraint is reported.
TEST_P(HistorySuite, ASecondEntryUnderOneSeqBreaksTheChainThere) {
  if (where_.kind != Location::Kind::Postgres) GTEST_SKIP() << "the constraint cannot be dropped";
  const std::string columns =
      "serial_number, seq, kind, recorded_utc, user_name, host_name, drift, drift_limit,"
      " drift_failed, noise, noise_limit, noise_failed, rsd_rt, rsd_rt_limit, rsd_rt_failed,"
      " rsd_area, rsd_area_limit, rsd_area_failed, ref_hash, report_sha256, prev_hash, hash,"
      " payload";
  const struct {
    const char* name;
    const char* change;  // made to the copy after it is inserted
  } cases[] = {{"an exact copy", ""},
               {"a copy with a listed figure changed",
                "UPDATE valdix_history SET rsd_area = 0.25 WHERE id = (SELECT max(id) FROM"
                " valdix_history)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    where_ = backend_->Fresh();
    FillTwoChains();
    backend_->AllowChanges(where_);
    ASSERT_TRUE(backend_->Raw(
        where_, "ALTER TABLE valdix_history DROP CONSTRAINT valdix_history_serial_number_seq_key"));
    std::string copy = "INSERT INTO valdix_history (";
    copy.append(columns).append(") SELECT ").append(columns);
    copy += " FROM valdix_history WHERE serial_number = 'X' AND seq = 2";
    ASSERT_TRUE(backend_->Raw(where_, copy));
    if (*c.change != '\0') {
      ASSERT_TRUE(backend_->Raw(where_, c.change));
    }
    const VerifyResult v = OpenStore(where_, OpenMode::ReadOnly)->Verify();
    ASSERT_EQ(v.breaks.size(), 1u);
    EXPECT_EQ(v.breaks[0].serialNumber, "X");
    EXPECT_EQ(v.breaks[0].seq, 2);
    EXPECT_THAT(v.storeProblems,
                ::testing::Contains(HasSubstr("UNIQUE (serial_number, seq) of valdix_history")));
  }
}

TEST_P(HistorySuite, TheDatabaseItselfRefusesChangesAndDeletions) {
  FillTwoChains();
  EXPECT_FALSE(backend_->Raw(where_, "UPDATE valdix_history SET user_name = 'x'"));
  EXPECT_FALSE(backend_->Raw(where_, "DELETE FROM valdix_history WHERE seq = 1"));
  EXPECT_TRUE(Open()->Verify().ok());
}

// Verify runs the database's own checks too: a rule that refuses changes, dropped, disabled or
// replaced by one that lets everything through, is reported though every chain is intact.
TEST_P(HistorySuite, VerifyReportsARefusingRuleThatIsGoneOrAltered) {
  struct Case {
    const char* name;
    std::string sql;
    const char* problem;
  };
  const std::vector<Case> cases =
      where_.kind == Location::Kind::Sqlite
          ? std::vector<
                Case>{{"a trigger dropped", "DROP TRIGGER valdix_history_no_update",
                       "valdix_history_no_update that refuses changes to entries is missing"},
                      {"a trigger replaced",
                       "DROP TRIGGER valdix_history_no_delete; CREATE TRIGGER "
                       "valdix_history_no_delete"
                       " BEFORE DELETE ON valdix_history BEGIN SELECT 1; END",
                       "valdix_history_no_delete is not the one the program made"}}
          : std::vector<Case>{
                {"the triggers disabled", "ALTER TABLE valdix_history DISABLE TRIGGER USER",
                 "valdix_history_no_change that refuses changes to entries is disabled"},
                {"a trigger dropped", "DROP TRIGGER valdix_history_no_truncate ON valdix_history",
                 "valdix_history_no_truncate that refuses changes to entries is missing"},
                {"the refusing function replaced",
                 "CREATE OR REPLACE FUNCTION valdix_history_append_only() RETURNS trigger"
                 " LANGUAGE plpgsql AS $$ BEGIN RETURN OLD; END $$",
                 "valdix_history_no_change is not the one the program made"},
                {"a constraint dropped",
                 "ALTER TABLE valdix_history DROP CONSTRAINT valdix_history_serial_number_seq_key",
                 "UNIQUE (serial_number, seq) of valdix_history is missing"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    where_ = backend_->Fresh();
    FillTwoChains();
    ASSERT_TRUE(Open()->Verify().ok());
    ASSERT_TRUE(backend_->Raw(where_, c.sql));
    const VerifyResult v = OpenStore(where_, OpenMode::ReadOnly)->Verify();
    EXPECT_TRUE(v.breaks.empty()) << "every chain is intact";
    EXPECT_FALSE(v.ok());
    EXPECT_THAT(v.storeProblems, ::testing::Contains(HasSubstr(c.problem)));
  }
}

TEST_P(HistorySuite, TheSchemaIsMigratedOnceAndANewerOneIsRefused) {
  Open();
  Open()->AppendRun(SampleRun("X", "2026-01-01T00:00:00.000Z"));
  EXPECT_EQ(Open()->Entries({}).size(), 1u) << "opening again keeps what is there";
  ASSERT_TRUE(backend_->Raw(where_, "INSERT INTO valdix_schema (version) VALUES (99)"));
  try {
    Open();
    FAIL() << "a store of a newer program was opened";
  } catch (const HistoryError& e) {
    EXPECT_THAT(e.what(), HasSubstr("newer version"));
  }
}

// Reading never creates: a store that is not there, or one emptied to nothing, is no history,
// and nothing is left behind where it was looked for.
TEST_P(HistorySuite, ReadingAStoreThatIsNotThereCreatesNothing) {
  EXPECT_THROW(OpenStore(where_, OpenMode::ReadOnly), NoHistoryError);
  if (where_.kind == Location::Kind::Sqlite) {
    EXPECT_FALSE(std::filesystem::exists(PathFromUtf8(where_.target).parent_path()));
  } else {
    EXPECT_FALSE(backend_->Raw(where_, "SELECT 1 FROM valdix_schema")) << "the schema was made";
  }
  FillTwoChains();
  {
    auto reader = OpenStore(where_, OpenMode::ReadOnly);
    EXPECT_EQ(reader->Entries({}).size(), 5u);
    EXPECT_TRUE(reader->Verify().ok());
    EXPECT_THROW(reader->AppendRun(SampleRun("X", "2026-04-01T08:00:00.000Z")), HistoryError);
  }
  EXPECT_EQ(Open()->Entries({}).size(), 5u) << "the read-only store appended";
  if (where_.kind == Location::Kind::Sqlite) {
    // The store's name is UTF-8 (Cyrillic here), as the history keeps it.
    std::filesystem::resize_file(PathFromUtf8(where_.target), 0);
    std::filesystem::remove(PathFromUtf8(where_.target + "-wal"));
    std::filesystem::remove(PathFromUtf8(where_.target + "-shm"));
    EXPECT_THROW(OpenStore(where_, OpenMode::ReadOnly), NoHistoryError);
    EXPECT_EQ(std::filesystem::file_size(PathFromUtf8(where_.target)), 0u);
  }
}

TEST_P(HistorySuite, TwoWritersAtOnceNeverForkAChain) {
  constexpr int kAppends = 500;
  Open();  // created before the writers race
  std::atomic<int> failures{0};
  auto writer = [&](const std::string& user) {
    try {
      auto store = Open();
      for (int i = 0; i < kAppends; ++i) {
        RunRecord r = SampleRun("SN-SHARED", "2026-06-01T00:00:00.000Z", 1e-5 * i);
        r.context.user = user;
        store->AppendRun(r);
      }
    } catch (const std::exception& e) {
      ++failures;
      ADD_FAILURE() << e.what();
    }
  };
  std::thread a(writer, "pc-a");
  std::thread b(writer, "pc-b");
  a.join();
  b.join();
  ASSERT_EQ(failures, 0);
  const VerifyResult v = Open()->Verify();
  EXPECT_TRUE(v.ok()) << v.breaks.front().reason;
  EXPECT_EQ(v.entries, 2 * kAppends);
  EXPECT_EQ(Open()->Entries({}).front().columns.seq, 2 * kAppends);
}

// Verifications while another connection appends without pause, to the chains being read, to
// those read already and to new ones: the entries and the heads come from one snapshot, so no
// append that lands meanwhile is taken for the end of a chain gone missing.
TEST_P(HistorySuite, AVerificationDuringAppendsFindsAnIntactStoreIntact) {
  StoreOptions fast;
  fast.durable = false;
  const std::string serials[] = {"A", kLongSerial, "ХРОМ-7"};
  constexpr int kFilled = 2400;
  {
    // Chain A longer than a piece of each PostgreSQL connection.
    auto store = OpenStore(where_, fast);
    for (int i = 0; i < kFilled; ++i) {
      store->AppendRun(SampleRun(serials[i % 6 < 4 ? 0 : 1 + i % 2], "2026-05-01T08:00:00.000Z"));
    }
  }
  std::atomic<bool> stop{false};
  std::atomic<int> appended{0};
  std::atomic<bool> ended{false};
  std::string failure;  // read once the writer has ended
  std::thread writer([&] {
    try {
      auto store = OpenStore(where_, fast);
      for (int i = 0; !stop; ++i) {
        const std::string serial =
            i % 40 == 39 ? "NEW-" + std::to_string(i) : serials[static_cast<std::size_t>(i % 3)];
        store->AppendRun(SampleRun(serial, "2026-05-02T08:00:00.000Z", 1e-6 * i));
        ++appended;
      }
    } catch (const std::exception& e) {
      failure = e.what();
    }
    ended = true;
  });
  while (appended == 0 && !ended) std::this_thread::yield();
  int raced = 0;  // verifications during which an append landed
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    const int before = appended;
    const VerifyResult v = OpenStore(where_, OpenMode::ReadOnly)->Verify();
    if (appended != before) ++raced;
    if (!v.breaks.empty()) {
      const VerifyResult::Break& b = v.breaks.front();
      ADD_FAILURE() << b.serialNumber << " #" << b.seq << ": " << b.reason << " (of "
                    << v.breaks.size() << " breaks)";
    }
    EXPECT_THAT(v.storeProblems, ::testing::IsEmpty());
    EXPECT_GE(v.entries, kFilled + before);
    // The heads given for anchors are those of the entries checked: on an intact store each
    // head's seq counts its chain's entries.
    std::int64_t headed = 0;
    for (const ChainHead& head : v.heads) headed += head.seq;
    EXPECT_EQ(headed, v.entries);
  }
  stop = true;
  writer.join();
  ASSERT_EQ(failure, "");
  EXPECT_GT(raced, 0) << "no append landed during a verification";
  const VerifyResult v = Open()->Verify();
  EXPECT_TRUE(v.ok());
  EXPECT_EQ(v.entries, kFilled + appended);
}

// The verification reads the entries in pieces (5000 at a time from SQLite, 1000 from each of
// PostgreSQL's connections in turn): one chain ends just past a piece, one where a piece ends,
// another follows them; no entry is lost or read twice where a piece ends.
TEST_P(HistorySuite, AVerificationReadsAHistoryLargerThanOnePiece) {
  StoreOptions fast;
  fast.durable = false;
  {
    auto store = OpenStore(where_, fast);
    const RunRecord a = SampleRun("A", "2026-01-01T08:00:00.000Z");
    for (int i = 0; i < 5001; ++i) store->AppendRun(a);
    const RunRecord b = SampleRun("B", "2026-01-01T08:00:00.000Z");
    for (int i = 0; i < 5000; ++i) store->AppendRun(b);
    const RunRecord c = SampleRun("C", "2026-01-01T08:00:00.000Z");
    for (int i = 0; i < 2; ++i) store->AppendRun(c);
  }
  const VerifyResult v = Open()->Verify();
  EXPECT_TRUE(v.ok()) << v.breaks.front().reason;
  EXPECT_EQ(v.entries, 10003);
  EXPECT_EQ(v.chains, 3);
}

// A listing read a page at a time gives the runs and reports that one read of everything gives,
// a report in one page and its run in the next included.
TEST_P(HistorySuite, AListingReadInPagesIsTheWholeListing) {
  StoreOptions fast;
  fast.durable = false;
  {
    auto store = OpenStore(where_, fast);
    for (int i = 0; i < 800; ++i) {
      const StoredEntry run = store->AppendRun(SampleRun("A", "2026-01-01T08:00:00.000Z"));
      store->AppendReport(SampleReport(run, "2026-01-01T08:05:00.000Z", std::string(64, 'b')));
      if (i % 100 == 0) store->AppendSignature(SampleSignature(run));
    }
    // Newest first, the last entry of the first page is a report whose run begins the next.
    store->AppendRun(SampleRun("A", "2026-01-02T08:00:00.000Z"));
  }
  auto store = Open();
  const std::vector<RunRow> whole = GroupRuns(store->Entries({"A", "", true}));
  std::vector<RunRow> paged;
  int pages = 0;
  ForEachRunPage(*store, {"A", "", true}, [&](const std::vector<RunRow>& rows) {
    ++pages;
    paged.insert(paged.end(), rows.begin(), rows.end());
  });
  EXPECT_EQ(pages, 2);
  ASSERT_EQ(paged.size(), whole.size());
  ASSERT_EQ(paged.size(), 801u);
  for (std::size_t i = 0; i < whole.size(); ++i) {
    ASSERT_EQ(paged[i].run.hash, whole[i].run.hash) << i;
    ASSERT_EQ(paged[i].run.payload, whole[i].run.payload) << i;
    ASSERT_EQ(paged[i].reports.size(), whole[i].reports.size()) << i;
    for (std::size_t r = 0; r < whole[i].reports.size(); ++r) {
      EXPECT_EQ(paged[i].reports[r].hash, whole[i].reports[r].hash);
    }
    ASSERT_EQ(paged[i].signatures.size(), whole[i].signatures.size()) << i;
  }
  EXPECT_EQ(paged.back().signatures.size(), 1u);
  EXPECT_EQ(paged[300].reports.size(), 1u);
}

TEST_P(HistorySuite, AStoreThatCannotBeReachedSaysWhere) {
  Location bad = where_;
  if (bad.kind == Location::Kind::Sqlite) {
    // A folder that cannot exist: its parent is a file.
    const std::string file = where_.target + ".file";
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::ofstream(file) << "x";
    bad.target = file + "/history.sqlite";
  } else {
    bad.target = "host=/nonexistent/socket/folder port=5 dbname=qc user=lab password=secret";
  }
  try {
    OpenStore(bad);
    FAIL() << "opened";
  } catch (const HistoryError& e) {
    const std::string message = e.what();
    EXPECT_THAT(message, HasSubstr("cannot be opened"));
    if (bad.kind == Location::Kind::Sqlite) {
      EXPECT_THAT(message, HasSubstr(bad.target));
    } else {
      EXPECT_THAT(message, HasSubstr("host=/nonexistent/socket/folder"));
      EXPECT_THAT(message, HasSubstr("dbname=qc"));
      EXPECT_THAT(message, Not(HasSubstr("secret")));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Backends, HistorySuite, ::testing::Values("Sqlite", "Postgres"),
                         [](const auto& param) { return param.param; });

// ---- Without a back end ----

#if !VALDIX_HISTORY_POSTGRES
// A build without libpq refuses a laboratory's server, naming it without its password.
TEST(HistoryWithoutPostgres, AServerIsRefusedAndNamedWithoutItsPassword) {
  struct Case {
    const char* target;
    std::vector<std::string> named;
  };
  const Case cases[] = {
      {"host=db.lab dbname=qc user=lab password=secret", {"host=db.lab", "dbname=qc", "user=lab"}},
      {"host='db lab' password = 'se cret' dbname=qc", {"host=db lab", "dbname=qc"}},
      {"service=valdix-lab", {"service=valdix-lab"}},
      {"postgresql://lab:secret@db.lab:5433/qc?password=secret&sslmode=require",
       {"postgresql://lab@db.lab:5433/qc?sslmode=require"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    try {
      OpenStore({Location::Kind::Postgres, c.target});
      FAIL() << "opened";
    } catch (const HistoryError& e) {
      const std::string message = e.what();
      EXPECT_THAT(message, HasSubstr("SQLite only"));
      EXPECT_THAT(message, HasSubstr("PostgreSQL"));
      for (const std::string& part : c.named) EXPECT_THAT(message, HasSubstr(part));
      EXPECT_THAT(message, Not(HasSubstr("secret")));
      EXPECT_THAT(message, Not(HasSubstr("cret")));
    }
  }
}
#endif

// A recorded name with control characters shows them as symbols, one line per run.
TEST(HistoryListing, ControlCharactersInNamesAreShownNotObeyed) {
  StoredEntry run;
  run.columns.kind = EntryKind::Run;
  run.columns.recordedUtc = "2026-01-01T08:00:00.000Z";
  run.columns.serialNumber = "SN\n2026-01-02 08:00:00Z  FAKE";
  run.columns.seq = 1;
  run.columns.user = "op\r";
  run.columns.host = "pc\x7f";
  const std::string text = RunsText({{run, {}}}, '.');
  EXPECT_EQ(text,
            "2026-01-01 08:00:00Z  SN\u240a2026-01-02 08:00:00Z  FAKE  #1  op\u240d@pc\u2421\n");
  Location where{Location::Kind::Sqlite, "/tmp/a\nb.sqlite"};
  EXPECT_EQ(where.Describe(), "/tmp/a\u240ab.sqlite");
}

TEST(HistoryLocation, TheVariableThenTheSettingThenTheUsersFile) {
  struct Case {
    const char* variable;  // null: unset
    const char* setting;
    Location::Kind kind;
    const char* target;
  };
  const Case cases[] = {
      {nullptr, "", Location::Kind::Sqlite, "/home/u/.local/share/history.sqlite"},
      {nullptr, "   ", Location::Kind::Sqlite, "/home/u/.local/share/history.sqlite"},
      {nullptr, "host=db.lab dbname=qc", Location::Kind::Postgres, "host=db.lab dbname=qc"},
      {nullptr, " valdix-lab ", Location::Kind::Postgres, "service=valdix-lab"},
      {nullptr, "postgresql://db.lab/qc", Location::Kind::Postgres, "postgresql://db.lab/qc"},
      {"/tmp/t/h.sqlite", "host=db.lab", Location::Kind::Sqlite, "/tmp/t/h.sqlite"},
      {"postgresql:host=/tmp/pg port=5", "", Location::Kind::Postgres, "host=/tmp/pg port=5"},
      {"postgresql://x/y", "", Location::Kind::Postgres, "postgresql://x/y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.variable ? c.variable : "(unset)") + " / " + c.setting);
    SetVariable(kLocationVariable, c.variable);
    const Location l = ResolveLocation(c.setting, "/home/u/.local/share/history.sqlite");
    EXPECT_EQ(l.kind, c.kind);
    EXPECT_EQ(l.target, c.target);
  }
  SetVariable(kLocationVariable, nullptr);
}

TEST(HistoryPayload, OnlyTheCanonicalTextIsAcceptedAsAnEntry) {
  const std::string payload =
      RunPayload(SampleRun("X", "2026-01-01T00:00:00.000Z"), 1, kGenesisHash);
  EXPECT_TRUE(ColumnsOfPayload(payload));
  EXPECT_TRUE(RunOfPayload(payload));
  EXPECT_FALSE(ReportOfPayload(payload));
  // The same object with a blank, or with its keys in another order, is another text.
  std::string spaced = payload;
  spaced.insert(1, " ");
  EXPECT_FALSE(ColumnsOfPayload(spaced));
  EXPECT_FALSE(ColumnsOfPayload("{\"v\":1}"));
  EXPECT_FALSE(ColumnsOfPayload("not json"));
}

// Every kind of value the text holds, with the texts and numbers that need care.
RunRecord RichRun() {
  RunRecord r = SampleRun("Серия \"№5\"\t\x01/", "2026-01-01T00:00:00.000Z", -0.0);
  r.context.user = "Оператор \xFF";
  r.settings.emplace_back("Detection/Level", "0,005\\n");
  // Controls and a character beyond the first plane; with a surrogate and an overlong form,
  // which are not UTF-8.
  r.settings.emplace_back("Note", "\b\f\r\x1f \xF0\x9F\xA7\xAA \xF4\x8F\xBF\xBF");
  r.settings.emplace_back("Note", "\b\f\r\x1f \xF0\x9F\xA7\xAA \xED\xA0\x80 \xC0\xAF");
  r.files.push_back(
      {"D:\\runs\\p02.chr", true, 18446744073709551615ULL, std::string(64, 'f'), 3, -1});
  // The last description of a file stands, and the last origin of a key; none for a file
  // that is not there.
  r.descriptions = {
      {0, {"old", {{"Operator", "A"}}}},
      {0, {"instrument", {{"Operator", "file"}, {"Column", "x"}, {"Operator", "ini"}}}},
      {2, {"aia", {{"Колонка", "file"}}}},
      {9, {"none", {{"Operator", "file"}}}}};
  r.perPeak.push_back({1e21, kNoValue, 5e-324, 0.1, 1e-7, 123456789.125});
  r.figures.rsdRetentionTime = {true, 0.1, 1, false, true, "fewer than three\nruns"};
  r.suitability.present = true;
  r.suitability.limits = {2000, 0.8, 1.5, 1.5, 10, kNoValue, 2, kNoValue, 3};
  r.suitability.peaks.push_back({{2500.5, "passed"},
                                 {1.01, "passed"},
                                 {kNoValue, "not determined"},
                                 {57.25, "passed"},
                                 {0.2, "passed"},
                                 {2.5, "failed"}});
  r.suitability.verdict = "failed";
  return r;
}

// The text of a run is written straight, without a tree; these are the bytes every earlier
// entry was hashed from, so that a changed escape, number form or key order shows here.
TEST(HistoryPayload, TheRunTextStaysByteForByteAsItWas) {
  const std::string expected =
      R"({"drift":{"failed":false,"limit":5e-05,"value":-0.0},"driftUncertainty":2.5e-06)"
      R"(,"files":[{"description":{"Column":"x","Operator":"ini"},"format":"instrument")"
      R"(,"path":"C:\\Данные\\Квалификация 2026\\проба 01.chr","readable":true)"
      R"(,"sha256":"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa")"
      R"(,"size":123456,"status":0,"vial":5},{"path":"C:\\Данные\\нет файла.chr")"
      R"(,"readable":false,"sha256":null,"size":null,"status":-1,"vial":0})"
      R"(,{"description":{"Колонка":"file"},"format":"aia","path":"D:\\runs\\p02.chr")"
      R"(,"readable":true)"
      R"(,"sha256":"ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff")"
      R"(,"size":18446744073709551615,"status":3,"vial":-1}],"host":"LAB-PC-07","kind":"run")"
      R"(,"noise":{"failed":true,"limit":0.0001,"value":null},"perPeak":[{"meanArea":12.5)"
      R"(,"meanRetentionTime":1.0012,"rsdArea":0.16,"rsdRetentionTime":0.04,"sdArea":0.02)"
      R"(,"sdRetentionTime":0.0004},{"meanArea":8.25,"meanRetentionTime":2.003,"rsdArea":0.12)"
      R"(,"rsdRetentionTime":0.025,"sdArea":0.01,"sdRetentionTime":0.0005},{"meanArea":0.1)"
      R"(,"meanRetentionTime":1e+21,"rsdArea":123456789.125,"rsdRetentionTime":5e-324)"
      R"(,"sdArea":1e-07,"sdRetentionTime":null}])"
      R"(,"prev":"eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee")"
      R"(,"programVersion":"1.2.0.1","recordedUtc":"2026-01-01T00:00:00.000Z")"
      R"(,"rsdArea":{"failed":true,"limit":1.0,"value":1.25})"
      R"(,"rsdRetentionTime":{"failed":false,"limit":1.0,"notJudged":"fewer than three\nruns")"
      R"(,"value":0.1},"seq":12,"serialNumber":"Серия \"№5\"\t\u0001/")"
      R"(,"settings":[["Detection/Wavelength","250"],["Limits/Drift","5E-5"],["SN")"
      R"(,"Серия \"№5\"\t\u0001/"],["Detection/Level","0,005\\n"],["Note","\b\f\r\u001f 🧪 􏿿"])"
      R"(,["Note","\b\f\r\u001f 🧪 ��� ��"]],"suitability":{"limits":{"assayUpperLimit":null)"
      R"(,"maxRsdArea":2.0,"maxRsdTime":null,"maxSymmetry":1.5,"minPlates":2000.0)"
      R"(,"minResolution":1.5,"minSignalToNoise":10.0,"minSymmetry":0.8)"
      R"(,"noiseWindowFactor":3},"peaks":[{"plates":{"value":2500.5,"verdict":"passed"})"
      R"(,"resolution":{"value":null,"verdict":"not determined"},"rsdArea":{"value":2.5)"
      R"(,"verdict":"failed"},"rsdRetentionTime":{"value":0.2,"verdict":"passed"})"
      R"(,"signalToNoise":{"value":57.25,"verdict":"passed"},"symmetry":{"value":1.01)"
      R"(,"verdict":"passed"}}],"verdict":"failed"},"user":"Оператор �")"
      R"(,"utcOffsetMinutes":180,"v":1,"wavelength":250})";
  const std::string payload = RunPayload(RichRun(), 12, std::string(64, 'e'));
  EXPECT_EQ(payload, expected);
  // The columns are read straight from the text, as verify reads them.
  const std::optional<EntryColumns> whole = ColumnsOfPayload(payload);
  ASSERT_TRUE(whole);
  EXPECT_EQ(ChainColumnsOfPayload(payload), whole);
}

// A long list is written in pieces on a few threads and hashed as the pieces come: they join
// into the one canonical text with every file in its place, and the hash is the whole text's.
TEST(HistoryPayload, ALongListWrittenInPiecesIsOneCanonicalText) {
  RunRecord r = SampleRun("Серия 5", "2026-01-01T00:00:00.000Z");
  r.files.clear();
  constexpr std::size_t kFiles = 3001;  // pieces, and a last one of a single file
  for (std::size_t i = 0; i < kFiles; ++i) {
    const std::string n = std::to_string(i);
    const bool readable = i % 7 != 0;
    std::string path = "C:\\Данные\\Квалификация 2026\\серия \"";
    path.append(n).append("\"\\проба ").append(n).append(".chr");
    r.files.push_back({path, readable, readable ? i * 1000 : 0,
                       readable ? std::string(64, "0123456789abcdef"[i % 16]) : "",
                       static_cast<std::int32_t>(i % 5), static_cast<std::int32_t>(i % 99) - 1});
    if (i % 500 == 3) r.descriptions.push_back({i, {"aia", {{"Колонка", "file"}}}});
  }
  r.files[1234].path = "D:\\\xFF.chr";  // not UTF-8: the library's replacement, inside a piece
  const EntryText text = RunEntryDraft(r, FilesOf(r)).Finish(8, std::string(64, 'e'));
  EXPECT_EQ(text.hash, Sha256Hex(text.payload));
  ASSERT_TRUE(ColumnsOfPayload(text.payload)) << "canonical as the JSON library writes it";
  const std::optional<RunRecord> back = RunOfPayload(text.payload);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->files.size(), kFiles);
  for (std::size_t i = 0; i < kFiles; ++i) {
    const FileEntry& f = back->files[i];
    const FileEntry& expected = r.files[i];
    ASSERT_EQ(f.path, i == 1234 ? "D:\\\xEF\xBF\xBD.chr" : expected.path) << i;
    ASSERT_EQ(std::tie(f.readable, f.sizeBytes, f.sha256Hex, f.status, f.vial),
              std::tie(expected.readable, expected.sizeBytes, expected.sha256Hex, expected.status,
                       expected.vial))
        << i;
  }
  ASSERT_EQ(back->descriptions.size(), r.descriptions.size());
  for (std::size_t k = 0; k < r.descriptions.size(); ++k) {
    EXPECT_EQ(back->descriptions[k].first, r.descriptions[k].first);
  }
}

// Keys that are not UTF-8 are replaced in the text; where the replaced keys fall out of their
// order or into one another the text is not canonical, and the run is refused, not stored.
TEST(HistoryPayload, ARunWhoseReplacedKeysAreNotCanonicalIsRefused) {
  const TempDir dir;
  const auto store = OpenStore({Location::Kind::Sqlite, dir.File("история.sqlite")});
  for (const auto& keys : {std::pair{"\x80z", "\xFFy"}, std::pair{"\x80", "\xFF"}}) {
    RunRecord r = SampleRun("X", "2026-01-01T00:00:00.000Z");
    r.descriptions = {{0, {"instrument", {{keys.first, "1"}, {keys.second, "2"}}}}};
    EXPECT_THROW(store->AppendRun(r), HistoryError);
  }
  EXPECT_TRUE(store->Entries({}).empty());
  // A replaced text that stays in order is kept as replaced.
  RunRecord r = SampleRun("X", "2026-01-01T00:00:00.000Z");
  r.descriptions = {{0, {"instrument", {{"a\xFF", "\xC3"}}}}};
  const StoredEntry stored = store->AppendRun(r);
  EXPECT_NE(stored.payload.find("\"description\":{\"a\xEF\xBF\xBD\":\"\xEF\xBF\xBD\"}"),
            std::string::npos);
}

// Verify reads the columns straight from the text: the same columns as the whole parse gives,
// for every kind of entry and figure, and no entry from a text the whole parse refuses for its
// contents.
TEST(HistoryPayload, TheChainReadsTheSameColumnsAsTheWholeParse) {
  RunRecord odd = SampleRun("Серия \"№5\" \\ \t\x01 тест", "2026-01-01T00:00:00.000Z", -6.1e-5);
  odd.context.user = "Оператор\nИванова \xF0\x9F\xA7\xAA";
  odd.figures.noise = {true, kNoValue, kNoValue, true};
  odd.figures.rsdRetentionTime = {true, 0.1, 1, false, true, "fewer than three peaks"};
  const RunRecord noDetector = SampleRun("X", "2026-01-01T00:00:00.000Z", 0, false);
  const StoredEntry run{1, {}, RunPayload(odd, 1, kGenesisHash), ""};
  std::vector<std::string> payloads = {
      RunPayload(odd, 7, std::string(64, 'c')),
      RunPayload(noDetector, 1, kGenesisHash),
      ReportPayload(SampleReport(run, "2026-01-01T00:05:00.000Z", std::string(64, 'b')), 2,
                    Sha256Hex(run.payload)),
      SignaturePayload(SampleSignature(run), 3, std::string(64, 'd')),
  };
  for (const std::string& payload : payloads) {
    SCOPED_TRACE(payload);
    const std::optional<EntryColumns> whole = ColumnsOfPayload(payload);
    ASSERT_TRUE(whole);
    const std::optional<EntryColumns> chain = ChainColumnsOfPayload(payload);
    ASSERT_TRUE(chain);
    EXPECT_EQ(*chain, *whole);
    EXPECT_EQ(chain->figures.rsdRetentionTime.notJudged, whole->figures.rsdRetentionTime.notJudged);
  }
  // The columns a run's writer gives with its text are those read from it; what is not a number
  // (an infinite drift too) is none, and an absent figure has nothing else.
  RunRecord infinite = odd;
  infinite.figures.drift.value = -std::numeric_limits<double>::infinity();
  infinite.figures.noise.limit = std::numeric_limits<double>::infinity();
  infinite.figures.rsdArea = {false, 1.5, 2, true};
  const RunRecord* const runs[] = {&odd, &noDetector, &infinite};
  for (const RunRecord* r : runs) {
    const EntryText text = RunEntryDraft(*r, FilesOf(*r)).Finish(7, std::string(64, 'c'));
    ASSERT_TRUE(text.columns);
    EXPECT_EQ(text.columns, ChainColumnsOfPayload(text.payload));
  }
  const std::string p = payloads[0];
  const auto edited = [&p](const std::string& from, const std::string& to) {
    std::string text = p;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  for (const std::string& bad :
       {edited("\"v\":1", "\"v\":2"), edited("\"kind\":\"run\"", "\"kind\":\"walk\""),
        edited("\"failed\":true", "\"failed\":1"), edited("\"seq\":7", "\"seq\":\"7\""),
        edited("\"drift\":{\"failed\":true,", "\"drift\":{"), edited("{", "{ "),
        edited("\"host\"", "\"zhost\""), p + " ", p.substr(0, p.size() - 1), std::string("{}"),
        std::string("not json")}) {
    EXPECT_FALSE(ChainColumnsOfPayload(bad)) << bad;
    EXPECT_FALSE(ColumnsOfPayload(bad)) << bad;
  }
}

// The record of a real run: figures and verdicts as the run gave them, files with outcomes.
class SilentView : public MainView {
 public:
  void ShowMessage(const std::string&) override {}
};

TEST(HistoryCapture, ARunIsRecordedAsItWasJudged) {
  TempDir dir;
  SilentView view;
  RunInput input;
  for (int vial : {5, 7, 9}) {
    input.files.push_back(dir.File("проба " + std::to_string(vial) + ".chr"));
    testsupport::WriteFile(
        input.files.back(),
        testsupport::BuildInstrumentFile(testsupport::RunChromatogramFile(vial, vial * 1e-3)));
  }
  input.files.push_back(dir.File("zero.det"));
  testsupport::WriteFile(input.files.back(),
                         testsupport::BuildInstrumentFile(testsupport::RunDetectorFile(1e-3)));
  input.files.push_back(dir.File("missing.chr"));
  AppSettings settings;
  RunOptions options;
  options.digestInputs = true;
  const RunResult run = RunCalculation(input, settings, view, options);

  const ReportTrace trace = MakeReportTrace(run.inputTrace, settings, "SN 1", '.');
  const RunRecord r = CaptureRun(run, trace, settings, "SN 1", Context("2026-01-01T00:00:00.000Z"));
  ASSERT_EQ(r.files.size(), 5u);
  EXPECT_EQ(r.files[0].vial, 5);
  EXPECT_EQ(r.files[3].vial, -1);
  EXPECT_EQ(r.files[0].sha256Hex, trace.files[0].sha256Hex);
  EXPECT_EQ(r.files[0].sha256Hex, DigestOfFile(input.files[0]).sha256Hex) << "the bytes on disk";
  EXPECT_FALSE(DigestOfFile(input.files[4]).readable);
  EXPECT_FALSE(r.files[4].readable);
  EXPECT_EQ(r.files[4].status, kStatusCannotOpen);
  EXPECT_EQ(r.settings.size(), 15u);  // the 14 a save writes and Report/Annex
  ASSERT_TRUE(r.figures.drift.present);
  ASSERT_TRUE(run.detector.has_value());
  EXPECT_DOUBLE_EQ(r.figures.drift.value, run.detector->fit.slope * 0.153);
  EXPECT_EQ(r.figures.drift.failed, run.detector->drift == Verdict::Failed);
  EXPECT_TRUE(r.figures.drift.failed) << "1E-3 AU/h, scaled, is far above the default limit";
  ASSERT_TRUE(r.figures.rsdRetentionTime.present);
  EXPECT_EQ(r.figures.rsdRetentionTime.value, run.repeatability->stats.rsdRetentionTimeTotal);
  EXPECT_EQ(r.perPeak.size(), 3u);
  // What the history appends views the files in the run and the trace: the same text.
  const CapturedRun inPlace =
      CaptureRunInPlace(run, trace, settings, "SN 1", Context("2026-01-01T00:00:00.000Z"));
  EXPECT_TRUE(inPlace.record.files.empty());
  EXPECT_EQ(RunEntryDraft(inPlace.record, inPlace.files).Finish(1, kGenesisHash).payload,
            RunPayload(r, 1, kGenesisHash));

  // The next run without a detector file records no drift.
  input.files.erase(input.files.begin() + 3);
  const RunResult next = RunCalculation(input, settings, view, options);
  const RunRecord nextRecord =
      CaptureRun(next, MakeReportTrace(next.inputTrace, settings, "SN 1", '.'), settings, "SN 1",
                 Context("2026-01-01T00:01:00.000Z"));
  EXPECT_FALSE(nextRecord.figures.drift.present);
  EXPECT_TRUE(nextRecord.figures.rsdArea.present);
}

// ---- Forged histories and outside anchors ----

// Puts a copy of a file in place of another. Not copy_file's overwrite: the MinGW library
// takes any two files for the same one (no inode numbers there) and refuses.
void PutInPlace(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::filesystem::remove(to);
  std::filesystem::copy_file(from, to);
}

// What each kind of forgery leaves for the checks to see, on SQLite (the anchors' check is the
// same on every back end). The forger has the file and the program: changes made with the
// refusing rules lifted and then made again as they were, whole stores written by the program
// and put in place of the real one, older copies. The anchors are the heads a report saved
// after the newest entry carries, or the logbook's lines written then.
TEST(HistoryForgery, WhatVerifyFindsAloneWhatOnlyWithAnchorsAndWhatNothingFinds) {
  const auto withRulesLifted = [](const Location& where, const std::string& sql) {
    const std::string dropped =
        "DROP TRIGGER valdix_history_no_update; DROP TRIGGER valdix_history_no_delete; ";
    const std::string madeAgain =
        "; CREATE TRIGGER valdix_history_no_update BEFORE UPDATE ON valdix_history"
        " BEGIN SELECT RAISE(ABORT, 'history entries are never changed'); END;"
        " CREATE TRIGGER valdix_history_no_delete BEFORE DELETE ON valdix_history"
        " BEGIN SELECT RAISE(ABORT, 'history entries are never deleted'); END";
    ASSERT_TRUE(SqliteBackend().Raw(where, dropped + sql + madeAgain)) << sql;
  };
  // A store the program writes, put in place of the real one.
  const auto replacedBy = [](const Location& where,
                             const std::function<void(const Location&)>& write) {
    TempDir dir;
    const Location forged{Location::Kind::Sqlite, dir.File("forged.sqlite")};
    write(forged);
    PutInPlace(PathFromUtf8(forged.target), PathFromUtf8(where.target));
  };
  const auto fill = [](const Location& where, double lastDrift) {
    FillTwoChainsAt(where);
    OpenStore(where)->AppendRun(SampleRun("X", "2026-04-01T08:00:00.000Z", lastDrift));
  };
  const auto headsOf = [](const Location& where) {
    std::vector<SourcedAnchor> anchors;
    for (const ChainHead& head : OpenStore(where)->Heads()) {
      anchors.push_back({{head.serialNumber, head.seq, head.hash}, "report " + head.serialNumber});
    }
    return anchors;
  };
  TempDir dir;
  const Location older{Location::Kind::Sqlite, dir.File("older.sqlite")};
  FillTwoChainsAt(older);

  enum class Found { ByVerifyAlone, OnlyWithAnchors, ByNothing };
  struct Case {
    const char* name;
    // Forges the store; may append first and take the anchors anew.
    std::function<void(const Location&, std::vector<SourcedAnchor>&)> forge;
    Found found;
    // Where set, the first anchor's finding says this.
    const char* anchorReason = nullptr;
  };
  const std::vector<Case> cases = {
      {"an entry's contents edited",
       [&](const Location& where, auto&) {
         withRulesLifted(where,
                         "UPDATE valdix_history SET payload = replace(payload, '\"failed\":true',"
                         " '\"failed\":false') WHERE serial_number = 'X' AND seq = 4");
       },
       Found::ByVerifyAlone},
      {"an entry removed from the middle",
       [&](const Location& where, auto&) {
         withRulesLifted(where, "DELETE FROM valdix_history WHERE serial_number = 'X' AND seq = 2");
       },
       Found::ByVerifyAlone},
      {"the anchored last entry removed, its head left",
       [&](const Location& where, auto&) {
         withRulesLifted(where, "DELETE FROM valdix_history WHERE serial_number = 'X' AND seq = 5");
       },
       Found::ByVerifyAlone, "entry 5 is missing although the chain goes on to entry 5"},
      {"a refusing trigger dropped",
       [](const Location& where, auto&) {
         ASSERT_TRUE(SqliteBackend().Raw(where, "DROP TRIGGER valdix_history_no_update"));
       },
       Found::ByVerifyAlone},
      {"a full rewrite: contents, hashes, later entries and head made anew",
       [&](const Location& where, auto&) {
         // The same records, but the failed drift of the fourth entry of X passed.
         replacedBy(where, [&](const Location& forged) {
           auto store = OpenStore(forged);
           store->AppendRun(SampleRun("X", "2026-01-01T08:00:00.000Z"));
           const StoredEntry second = store->AppendRun(SampleRun("X", "2026-02-01T08:00:00.000Z"));
           store->AppendReport(
               SampleReport(second, "2026-02-01T08:05:00.000Z", std::string(64, 'b')));
           store->AppendRun(SampleRun("Y", "2026-02-15T08:00:00.000Z"));
           store->AppendRun(SampleRun("X", "2026-03-01T08:00:00.000Z", 1e-5));
           store->AppendRun(SampleRun("X", "2026-04-01T08:00:00.000Z"));
         });
       },
       Found::OnlyWithAnchors},
      {"entries cut off the end and the head set back",
       [&](const Location& where, auto&) {
         const StoredEntry fourth = *OpenStore(where)->EntryAt("X", 4);
         withRulesLifted(where,
                         "DELETE FROM valdix_history WHERE serial_number = 'X' AND seq = 5;"
                         " UPDATE valdix_chain_head SET seq = 4, hash = '" +
                             fourth.hash + "' WHERE serial_number = 'X'");
       },
       Found::OnlyWithAnchors},
      {"a whole chain removed with its head",
       [&](const Location& where, auto&) {
         withRulesLifted(where,
                         "DELETE FROM valdix_history WHERE serial_number = 'X';"
                         " DELETE FROM valdix_chain_head WHERE serial_number = 'X'");
       },
       Found::OnlyWithAnchors},
      {"a forged chain of other runs",
       [&](const Location& where, auto&) {
         replacedBy(where, [](const Location& forged) {
           auto store = OpenStore(forged);
           for (int i = 0; i < 7; ++i) store->AppendRun(SampleRun("X", "2026-05-01T08:00:00.000Z"));
           store->AppendRun(SampleRun("Y", "2026-02-15T08:00:00.000Z"));
         });
       },
       Found::OnlyWithAnchors},
      {"an older copy of the file put back",
       [&](const Location& where, auto&) {
         PutInPlace(PathFromUtf8(older.target), PathFromUtf8(where.target));
       },
       Found::OnlyWithAnchors},
#ifndef _WIN32
      {"a truncated write-ahead log: two committed failed runs lost",
       [&](const Location& where, std::vector<SourcedAnchor>& anchors) {
         // Another connection keeps the log from being written back when the writer closes.
         sqlite3* holder = nullptr;
         ASSERT_EQ(sqlite3_open(where.target.c_str(), &holder), SQLITE_OK);
         ASSERT_EQ(
             sqlite3_exec(holder, "SELECT count(*) FROM valdix_history", nullptr, nullptr, nullptr),
             SQLITE_OK);
         for (int i = 0; i < 2; ++i) {
           OpenStore(where)->AppendRun(SampleRun("X", "2026-05-01T08:00:00.000Z", 9e-5));
         }
         anchors = headsOf(where);  // a report saved from the last of them
         TempDir crash;
         const std::filesystem::path file = PathFromUtf8(where.target);
         std::filesystem::copy_file(file, crash.path() / "db");
         std::filesystem::copy_file(file.string() + "-wal", crash.path() / "wal");
         std::filesystem::resize_file(crash.path() / "wal", 0);
         sqlite3_close(holder);
         std::filesystem::copy_file(crash.path() / "db", file,
                                    std::filesystem::copy_options::overwrite_existing);
         std::filesystem::copy_file(crash.path() / "wal", file.string() + "-wal",
                                    std::filesystem::copy_options::overwrite_existing);
         std::filesystem::remove(file.string() + "-shm");
         OpenStore(where);  // the next program to open it recovers what the log holds
       },
       Found::OnlyWithAnchors},
#endif
      {"a run recorded after the last anchor rewritten as passed",
       [&](const Location& where, auto&) {
         OpenStore(where)->AppendRun(SampleRun("X", "2026-05-01T08:00:00.000Z", 9e-5));
         replacedBy(where, [&](const Location& forged) {
           fill(forged, 1.5e-5);
           OpenStore(forged)->AppendRun(SampleRun("X", "2026-05-01T08:00:00.000Z", 1e-5));
         });
       },
       Found::ByNothing},
      {"a chain no anchor names removed with its head",
       [&](const Location& where, auto&) {
         OpenStore(where)->AppendRun(SampleRun("Z", "2026-05-01T08:00:00.000Z", 9e-5));
         withRulesLifted(where,
                         "DELETE FROM valdix_history WHERE serial_number = 'Z';"
                         " DELETE FROM valdix_chain_head WHERE serial_number = 'Z'");
       },
       Found::ByNothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir storeDir;
    const Location where{Location::Kind::Sqlite, storeDir.File("лаборатория/история.sqlite")};
    fill(where, 1.5e-5);
    std::vector<SourcedAnchor> anchors = headsOf(where);
    ASSERT_EQ(anchors.size(), 2u);
    c.forge(where, anchors);
    auto store = OpenStore(where, OpenMode::ReadOnly);
    const VerifyResult v = store->Verify();
    const std::vector<AnchorBreak> anchorBreaks = CheckAnchors(*store, anchors);
    if (c.anchorReason != nullptr) {
      ASSERT_FALSE(anchorBreaks.empty());
      EXPECT_NE(anchorBreaks.front().reason.find(c.anchorReason), std::string::npos)
          << anchorBreaks.front().reason;
    }
    if (c.found == Found::ByVerifyAlone) {
      EXPECT_FALSE(v.ok());
      continue;
    }
    EXPECT_TRUE(v.ok()) << "verify alone cannot see it";
    if (c.found == Found::OnlyWithAnchors) {
      ASSERT_FALSE(anchorBreaks.empty());
      EXPECT_EQ(anchorBreaks.front().anchor.anchor.serialNumber, "X");
    } else {
      EXPECT_TRUE(anchorBreaks.empty()) << anchorBreaks.front().reason;
    }
  }
}

// An anchor as a report's metadata and a logbook carry it: written, read back, and refused
// where it is not one.
TEST(HistoryAnchor, TheTextAnAnchorIsWrittenInAndReadFrom) {
  const std::string hash = Sha256Hex("x");
  const HistoryAnchor anchor{"ХРОМ 2026 #7", 12, hash};
  EXPECT_EQ(HistoryAnchorText(anchor), "ХРОМ 2026 #7 #12 " + hash);
  EXPECT_EQ(HistoryAnchorText(anchor, kAnchorShortDigits),
            "ХРОМ 2026 #7 #12 " + hash.substr(0, 16));
  for (const std::size_t digits : {std::size_t{16}, std::size_t{64}}) {
    const std::optional<HistoryAnchor> back =
        ParseHistoryAnchor("  " + HistoryAnchorText(anchor, digits) + "\r");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->serialNumber, anchor.serialNumber);
    EXPECT_EQ(back->seq, 12);
    EXPECT_EQ(back->hash, hash.substr(0, digits));
  }
  EXPECT_EQ(ParseHistoryAnchor("#3 " + hash)->serialNumber, "") << "no serial number";
  EXPECT_EQ(ParseHistoryAnchor("K-17 #3 0123456789ABCDEF")->hash, "0123456789abcdef");
  for (const char* bad :
       {"K-17 #3 0123456789abcde", "K-17 3 0123456789abcdef", "K-17 #0 0123456789abcdef",
        "K-17 #3x 0123456789abcdef", "K-17#3 0123456789abcdef", "K-17 #3 0123456789abcdeg", ""}) {
    EXPECT_FALSE(ParseHistoryAnchor(bad)) << bad;
  }
  // In a PDF, the last one, its XML references undone.
  const std::string pdf = "%PDF <valdix:historyHead>old #1 " + hash +
                          "</valdix:historyHead> ... <valdix:historyHead>K&lt;17&gt;&amp; "
                          "#2 " +
                          hash + "</valdix:historyHead>";
  EXPECT_EQ(HistoryAnchorOfPdf(pdf)->serialNumber, "K<17>&");
  EXPECT_FALSE(HistoryAnchorOfPdf("%PDF no anchor"));

  std::string error;
  const std::vector<SourcedAnchor> lines = ParseAnchorLines(
      AnchorLines({{"A", 3, hash}, {"B", 0, kGenesisHash}}, "here", "2027-01-02 10:00Z") + "\n",
      "book.txt", error);
  EXPECT_EQ(error, "");
  ASSERT_EQ(lines.size(), 1u) << "a head without entries is no anchor";
  EXPECT_EQ(lines[0].source, "book.txt line 2");
  ParseAnchorLines("A #3 " + hash + "\nA 3\n", "book.txt", error);
  EXPECT_THAT(error, HasSubstr("book.txt line 2 is not an anchor"));
}

// ---- SQLite's index pages ----

std::uint64_t Varint(const unsigned char*& p) {
  std::uint64_t v = 0;
  for (int i = 0; i < 9; ++i) {
    const unsigned char b = *p++;
    if (i == 8) return (v << 8) | b;
    v = (v << 7) | (b & 0x7f);
    if ((b & 0x80) == 0) break;
  }
  return v;
}

// The bytes a value of a record's serial type takes.
std::size_t ValueSize(std::uint64_t type) {
  static constexpr std::size_t kFixed[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0, 0, 0};
  return type < 12 ? kFixed[type] : static_cast<std::size_t>((type - 12) / 2);
}

// In every record of an index's root page (a leaf in a store this small), changes one byte of
// a column: its serial type in the record's header (a verdict 1 becomes 0, say), or the first
// byte of its value, where it is `from`. The table is untouched. Returns the records changed.
int ChangeIndexRecords(const std::string& file, const std::string& index, int column, bool inValue,
                       unsigned char from, unsigned char to) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = ?1", -1, &s, nullptr);
  sqlite3_bind_text(s, 1, index.c_str(), -1, SQLITE_TRANSIENT);
  const int root = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : 0;
  sqlite3_finalize(s);
  sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &s, nullptr);
  const int pageSize = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : 0;
  sqlite3_finalize(s);
  // The last connection's close writes the journal back into the file.
  sqlite3_close(db);
  if (root <= 1 || pageSize == 0) return 0;
  std::fstream f(PathFromUtf8(file), std::ios::in | std::ios::out | std::ios::binary);
  std::vector<unsigned char> page(static_cast<std::size_t>(pageSize));
  const auto at = static_cast<std::streamoff>(root - 1) * pageSize;
  f.seekg(at);
  f.read(reinterpret_cast<char*>(page.data()), pageSize);
  if (page[0] != 0x0a) return 0;  // not a leaf index page
  const int cells = page[3] << 8 | page[4];
  int changed = 0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(cells); ++i) {
    const unsigned char* p = page.data() + (page[8 + 2 * i] << 8 | page[9 + 2 * i]);
    Varint(p);  // the payload's size
    const unsigned char* header = p;
    const unsigned char* value = header + Varint(p);
    for (int c = 0; c < column; ++c) value += ValueSize(Varint(p));
    unsigned char* target = page.data() + ((inValue ? value : p) - page.data());
    if (*target == from) {
      *target = to;
      ++changed;
    }
  }
  f.seekp(at);
  f.write(reinterpret_cast<const char*>(page.data()), pageSize);
  return changed;
}

// A few bytes changed in the index pages that feed the listing and the trend charts, the table
// untouched: the chains still verify, and the database's own check reports the index.
// A new store is made with 16 KiB pages; a store made with SQLite's 4 KiB keeps them, and its
// runs are appended and verified as ever.
TEST(HistorySqlitePages, ANewStoreHasLargerPagesAnOldOneKeepsItsOwn) {
  const auto pageSize = [](const std::string& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &s, nullptr);
    const int size = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : 0;
    sqlite3_finalize(s);
    sqlite3_close(db);
    return size;
  };
  TempDir dir;
  const Location fresh{Location::Kind::Sqlite, dir.File("новый/история.sqlite")};
  OpenStore(fresh)->AppendRun(SampleRun("X", "2026-01-01T08:00:00.000Z"));
  EXPECT_EQ(pageSize(fresh.target), 16384);

  const Location old{Location::Kind::Sqlite, dir.File("старый.sqlite")};
  {
    // As an earlier version made it: the default pages, in WAL.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(old.target.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "PRAGMA page_size=4096; PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  OpenStore(old)->AppendRun(SampleRun("X", "2026-01-01T08:00:00.000Z"));
  ASSERT_EQ(pageSize(old.target), 4096);
  RunRecord many = SampleRun("X", "2026-01-02T08:00:00.000Z");
  for (int i = 0; i < 2000; ++i) many.files.push_back(many.files.front());
  const StoredEntry stored = OpenStore(old)->AppendRun(many);
  EXPECT_EQ(pageSize(old.target), 4096);
  const auto reader = OpenStore(old, OpenMode::ReadOnly);
  EXPECT_EQ(reader->EntryWithHash(stored.hash)->payload, stored.payload);
  EXPECT_TRUE(reader->Verify().ok());
}

TEST(HistorySqliteIndex, AChangedIndexPageIsReportedByVerify) {
  struct Case {
    const char* name;
    const char* index;
    int column;  // in the index's record
    bool inValue;
    unsigned char from, to;
  };
  const Case cases[] = {
      // rsd_area_failed of the figures index, serial type 9 (the integer 1) made 8 (0): the
      // charts would show the failed runs as passed.
      {"a verdict in the figures index", "valdix_history_figures", 14, false, 9, 8},
      // The serial number of the listing index, "X" made "W": the runs fall out of their
      // serial number's listing.
      {"a serial number in the listing index", "valdix_history_listing", 0, true, 'X', 'W'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const Location where{Location::Kind::Sqlite, dir.File("index/история.sqlite")};
    {
      auto store = OpenStore(where);
      store->AppendRun(SampleRun("X", "2026-01-01T08:00:00.000Z"));  // RSD of area failed
      store->AppendRun(SampleRun("X", "2026-02-01T08:00:00.000Z"));
    }
    ASSERT_TRUE(OpenStore(where)->Verify().ok());
    ASSERT_EQ(ChangeIndexRecords(where.target, c.index, c.column, c.inValue, c.from, c.to), 2);
    auto store = OpenStore(where, OpenMode::ReadOnly);
    if (c.column == 14) {
      const std::vector<FigurePoint> series = store->FigureSeries("X");
      ASSERT_EQ(series.size(), 2u);
      EXPECT_FALSE(series[0].figures.rsdArea.failed) << "the index shows it passed";
    } else {
      EXPECT_TRUE(store->Entries({"X", "", false}).empty()) << "the listing lost the runs";
    }
    const VerifyResult v = store->Verify();
    EXPECT_TRUE(v.breaks.empty()) << "the entries themselves are intact";
    EXPECT_FALSE(v.ok());
    EXPECT_THAT(v.storeProblems, ::testing::Contains(HasSubstr("integrity check")));
  }
}

#ifndef _WIN32
// Programs started at once on a store that is not there yet: creating and migrating it waits
// for the lock as an append does, and every run is recorded (or the program says it was not).
TEST_P(HistorySuite, ProcessesStartingTogetherOnANewStoreRecordEveryRun) {
  constexpr int kProcesses = 8;
  constexpr int kRuns = 25;
  for (int round = 0; round < 5; ++round) {
    const Location where = round == 0 ? where_ : backend_->Fresh();
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::close(start[1]);
        char byte = 0;
        (void)::read(start[0], &byte, 1);  // all start when the pipe closes
        int status = 0;
        for (int i = 0; i < kRuns; ++i) {
          try {
            OpenStore(where)->AppendRun(
                SampleRun("SN-" + std::to_string(i % 3), "2026-08-01T00:00:00.000Z"));
          } catch (const std::exception& e) {
            std::fprintf(stderr, "process %d, run %d: %s\n", p, i, e.what());
            status = 3;
          }
        }
        ::_exit(status);
      }
      children.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);
    int failed = 0;
    for (const pid_t child : children) {
      int status = 0;
      ::waitpid(child, &status, 0);
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    }
    EXPECT_EQ(failed, 0) << "round " << round;
    const VerifyResult v = OpenStore(where, OpenMode::ReadOnly)->Verify();
    EXPECT_TRUE(v.ok());
    EXPECT_EQ(v.entries, kProcesses * kRuns) << "round " << round;
  }
}

// A writer killed at random moments during appends: the file stays sound, and every chain
// verifies; at most the entry being written is lost.
TEST(HistoryCrash, TwoHundredKillsDuringAppendsLeaveASoundStore) {
  TempDir dir;
  const Location where{Location::Kind::Sqlite, dir.File("crash/history.sqlite")};
  OpenStore(where);
  std::mt19937 random(20261220);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same kills each run
  std::uniform_int_distribution<int> delayUs(0, 4000);
  for (int kill = 0; kill < 200; ++kill) {
    // The writer says when its first append is done, so that every kill lands among appends
    // however slowly the process starts (under a sanitizer, say).
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      try {
        auto store = OpenStore(where);
        for (int i = 0;; ++i) {
          store->AppendRun(SampleRun(i % 2 ? "A" : "B", "2026-07-01T00:00:00.000Z"));
          if (i == 0 && ::write(ready[1], "x", 1) != 1) break;
        }
      } catch (...) {
      }
      ::_exit(3);
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the writer stopped before its first append";
    ::close(ready[0]);
    ::usleep(static_cast<useconds_t>(delayUs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own: " << status;
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(where.target.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* check = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
  sqlite3_finalize(check);
  sqlite3_close(db);

  auto store = OpenStore(where);
  const VerifyResult v = store->Verify();
  EXPECT_TRUE(v.ok()) << v.breaks.front().reason;
  EXPECT_GE(v.entries, 200) << "every writer completed its first append";
  // The history goes on after the kills.
  store->AppendRun(SampleRun("A", "2026-07-02T00:00:00.000Z"));
  EXPECT_TRUE(store->Verify().ok());
}
#endif

}  // namespace
}  // namespace valdix::history
