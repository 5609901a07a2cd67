// SPDX-License-Identifier: GPL-3.0-or-later
// The qualification history at the size a laboratory reaches: 100 000 runs of one serial
// number. One append (durable: synced before it returns), the listing the History window
// reads, and a full verification, on SQLite and on a private PostgreSQL server.
//
// VALDIX_BENCH_HISTORY_DIR=<folder> keeps the SQLite store between runs (building it takes a
// while); otherwise it lives in a temporary folder for the length of the run.
//
// At scale, SQLite stores of 1 000 to 1 000 000 runs: verify in this process, and the command
// line's listing, JSON export and verify as the user runs them (VALDIX_BENCH_CLI=<valdix-cli>),
// timed with the child's peak RSS. The store of a million runs (about 1.5 GB, a few minutes to
// build) is built only with VALDIX_BENCH_HISTORY_MILLION=1. The verification at scale runs on
// PostgreSQL as well, one database per size.
//
// VALDIX_BENCH_PG=<libpq connection string> uses that server (its stores kept between runs,
// like the SQLite folder) instead of a private one started for the run; psql must be there to
// make the databases of the sizes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "history/listing.h"
#include "history_fixture.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace vh = valdix::history;
namespace bh = valdix::benchhistory;

using bh::kRuns;
using bh::kSerial;

// A private server with fsync on, as a laboratory's would run; none when the binaries are
// missing.
class PostgresServer {
 public:
  static PostgresServer& Get() {
    static PostgresServer server;
    return server;
  }
  bool ok() const { return !conninfo_.empty(); }
  vh::Location Where() const { return {vh::Location::Kind::Postgres, conninfo_}; }
  // A database of its own for a store of `runs` runs, made when it is not there; libpq takes
  // the last dbname of a connection string.
  vh::Location Sized(long long runs) const {
    const std::string name = "valdix_bench_" + std::to_string(runs);
    std::system(
        ("psql -X -q -d '" + conninfo_ + "' -c 'CREATE DATABASE " + name + "' > /dev/null 2>&1")
            .c_str());
    return {vh::Location::Kind::Postgres, conninfo_ + " dbname=" + name};
  }
  ~PostgresServer() {
    if (ok() && !kept_) std::system(("bash '" + Script() + "' stop '" + dir_ + "'").c_str());
  }

 private:
  PostgresServer() {
#ifndef _WIN32
    if (const char* kept = std::getenv("VALDIX_BENCH_PG")) {
      kept_ = true;
      conninfo_ = kept;
      return;
    }
    dir_ = (std::filesystem::temp_directory_path() /
            ("valdix-bench-pg-" + std::to_string(static_cast<long long>(::getpid()))))
               .string();
    const std::string out = dir_ + ".conninfo";
    if (std::system(
            ("bash '" + Script() + "' start '" + dir_ + "' durable > '" + out + "'").c_str()) ==
        0) {
      std::ifstream in(out);
      std::getline(in, conninfo_);
    }
    std::filesystem::remove(out);
#endif
  }
  static std::string Script() {
    return std::string(VALDIX_SOURCE_DIR) + "/tests/support/pg_server.sh";
  }
  std::string dir_;
  std::string conninfo_;
  bool kept_ = false;
};

bool Available(benchmark::State& state, bool postgres) {
  if (postgres && !PostgresServer::Get().ok()) {
    state.SkipWithError("no PostgreSQL server binaries");
    return false;
  }
  return true;
}

// The store of kRuns runs, filled on first use.
vh::Location Store(bool postgres) {
  if (!postgres) return bh::KeptSqliteStore();
  static const vh::Location where = [] {
    const vh::Location l = PostgresServer::Get().Where();
    bh::Fill(l, kSerial, kRuns);
    return l;
  }();
  return where;
}

// One run appended to a store already open: the append itself, without opening the store.
void BM_HistoryAppendOpenStore(benchmark::State& state) {
  const bool postgres = state.range(0) != 0;
  if (!Available(state, postgres)) return;
  auto store = vh::OpenStore(Store(postgres));
  long long i = 2 * kRuns;
  for (auto _ : state) store->AppendRun(bh::Run(kSerial, i++));
}
BENCHMARK(BM_HistoryAppendOpenStore)
    ->ArgName("postgres")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// One run recorded as both programs record it: open, append, close.
void BM_HistoryAppend(benchmark::State& state) {
  const bool postgres = state.range(0) != 0;
  if (!Available(state, postgres)) return;
  const vh::Location where = Store(postgres);
  long long i = kRuns;
  for (auto _ : state) {
    vh::OpenStore(where)->AppendRun(bh::Run(kSerial, i++));
  }
}
BENCHMARK(BM_HistoryAppend)->ArgName("postgres")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The run of a large list as valdix-cli records it (files 1000 and 5000): the entry's text,
// its columns and hash, the insert and the durable commit, to a store already open, then the
// store closed as the run ends. The record is built outside the timing.
void BM_HistoryAppendManyFiles(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  vh::RunRecord record = bh::Run(kSerial, 0);
  record.files.clear();
  for (std::size_t f = 0; f < count; ++f) {
    const std::string name = std::to_string(f);
    record.files.push_back({"/data/Квалификация 2026/серия 14/проба " + name + ".chr", true, 48213,
                            std::string(64, static_cast<char>('a' + f % 6)), 0,
                            static_cast<std::int32_t>(f % 99)});
    record.descriptions.push_back({f, {"instrument", {{"Column", "file"}, {"Operator", "file"}}}});
  }
  const valdix::testsupport::TempDir dir;
  const vh::Location where{vh::Location::Kind::Sqlite, dir.File("история.sqlite")};
  for (auto _ : state) {
    state.PauseTiming();  // opening runs beside the calculation in valdix-cli
    auto store = vh::OpenStore(where);
    state.ResumeTiming();
    store->AppendRun(record);
    store.reset();
  }
}
BENCHMARK(BM_HistoryAppendManyFiles)
    ->ArgName("files")
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond);

// What the History window reads: the runs of one serial number with their reports.
void BM_HistoryListing(benchmark::State& state) {
  const bool postgres = state.range(0) != 0;
  if (!Available(state, postgres)) return;
  const vh::Location where = Store(postgres);
  vh::Query q;
  q.serialNumber = kSerial;
  for (auto _ : state) {
    const std::vector<vh::RunRow> rows = vh::GroupRuns(vh::OpenStore(where)->Entries(q));
    benchmark::DoNotOptimize(rows.data());
    state.counters["runs"] = static_cast<double>(rows.size());
  }
}
BENCHMARK(BM_HistoryListing)->ArgName("postgres")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_HistoryVerify(benchmark::State& state) {
  const bool postgres = state.range(0) != 0;
  if (!Available(state, postgres)) return;
  const vh::Location where = Store(postgres);
  for (auto _ : state) {
    const vh::VerifyResult v = vh::OpenStore(where)->Verify();
    if (!v.ok()) state.SkipWithError(v.breaks.front().reason.c_str());
    state.counters["entries"] = static_cast<double>(v.entries);
  }
}
BENCHMARK(BM_HistoryVerify)
    ->ArgName("postgres")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// ---- At scale ----

constexpr long long kMillion = 1000000;

// The store of `runs` runs (a report saved from every tenth), built on first use.
bool SizedStore(benchmark::State& state, long long runs, vh::Location& where,
                bool postgres = false) {
  if (!Available(state, postgres)) return false;
  if (runs == kRuns) {
    where = Store(postgres);
    return true;
  }
  const char* million = std::getenv("VALDIX_BENCH_HISTORY_MILLION");
  if (runs >= kMillion && (million == nullptr || std::string(million) != "1")) {
    state.SkipWithError("set VALDIX_BENCH_HISTORY_MILLION=1 to build the store of a million runs");
    return false;
  }
  static valdix::testsupport::TempDir temp;
  static std::map<std::pair<bool, long long>, vh::Location> built;
  if (const auto it = built.find({postgres, runs}); it != built.end()) {
    where = it->second;
    return true;
  }
  if (postgres) {
    where = PostgresServer::Get().Sized(runs);
    bh::Fill(where, kSerial, runs);
    built[{postgres, runs}] = where;
    return true;
  }
  const char* keep = std::getenv("VALDIX_BENCH_HISTORY_DIR");
  const std::filesystem::path dir = keep ? std::filesystem::path(keep) : temp.path();
  std::filesystem::create_directories(dir);
  where = {vh::Location::Kind::Sqlite,
           (dir / ("history-" + std::to_string(runs) + ".sqlite")).string()};
  bh::Fill(where, kSerial, runs);
  built[{postgres, runs}] = where;
  return true;
}

void BM_HistoryVerifyAtScale(benchmark::State& state) {
  vh::Location where;
  if (!SizedStore(state, state.range(1), where, state.range(0) != 0)) return;
  for (auto _ : state) {
    const vh::VerifyResult v = vh::OpenStore(where, vh::OpenMode::ReadOnly)->Verify();
    if (!v.ok()) state.SkipWithError("the store does not verify");
    state.counters["entries"] = static_cast<double>(v.entries);
  }
}
BENCHMARK(BM_HistoryVerifyAtScale)
    ->ArgNames({"postgres", "runs"})
    ->ArgsProduct({{0, 1}, {1000, 10000, kRuns, kMillion}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

#ifndef _WIN32
// valdix-cli history ... as the user runs it, its output thrown away: wall time and peak RSS.
void BM_HistoryCommandAtScale(benchmark::State& state) {
  const char* cli = std::getenv("VALDIX_BENCH_CLI");
  if (cli == nullptr) {
    state.SkipWithError("set VALDIX_BENCH_CLI to the valdix-cli to run");
    return;
  }
  vh::Location where;
  if (!SizedStore(state, state.range(1), where, state.range(2) != 0)) return;
  const std::string variable =
      where.kind == vh::Location::Kind::Postgres ? "postgresql:" + where.target : where.target;
  static const std::vector<std::vector<std::string>> kCommands = {{"history", "--sn", kSerial},
                                                                  {"history", "--json"},
                                                                  {"history", "--csv"},
                                                                  {"history", "verify"}};
  const std::vector<std::string>& command = kCommands[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(command.back());
  // The peak RSS through /usr/bin/time: a child's own figure from wait4 would count the pages
  // it shared with this process before its exec.
  const std::string rssFile = std::filesystem::temp_directory_path().string() +
                              "/valdix-bench-rss-" +
                              std::to_string(static_cast<long long>(::getpid()));
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
      ::setenv("VALDIX_HISTORY", variable.c_str(), 1);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      std::vector<std::string> args{"time", "-f", "%M", "-o", rssFile, cli};
      args.insert(args.end(), command.begin(), command.end());
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv("/usr/bin/time", argv.data());
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("valdix-cli failed (or there is no /usr/bin/time)");
    }
    std::ifstream in(rssFile);
    double kilobytes = 0;
    in >> kilobytes;
    state.counters["maxRSS_MB"] = kilobytes / 1024.0;
  }
  std::filesystem::remove(rssFile);
}
BENCHMARK(BM_HistoryCommandAtScale)
    ->ArgNames({"command", "runs", "postgres"})
    ->ArgsProduct({{0, 1, 2, 3}, {1000, 10000, kRuns, kMillion}, {0, 1}})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
#endif

}  // namespace
