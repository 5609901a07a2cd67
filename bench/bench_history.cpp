// SPDX-License-Identifier: GPL-3.0-or-later
// The qualification history at the size a laboratory reaches: 100 000 runs of one serial
// number. One append (durable: synced before it returns), the listing the History window
// reads, and a full verification, on SQLite and on a private PostgreSQL server.
//
// VALDIX_BENCH_HISTORY_DIR=<folder> keeps the SQLite store between runs (building it takes a
// while); otherwise it lives in a temporary folder for the length of the run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "history/listing.h"
#include "history_fixture.h"

#ifndef _WIN32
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
  ~PostgresServer() {
    if (ok()) std::system(("bash '" + Script() + "' stop '" + dir_ + "'").c_str());
  }

 private:
  PostgresServer() {
#ifndef _WIN32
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
    if (ok()) bh::Fill(Where(), kSerial, kRuns);
#endif
  }
  static std::string Script() {
    return std::string(VALDIX_SOURCE_DIR) + "/tests/support/pg_server.sh";
  }
  std::string dir_;
  std::string conninfo_;
};

bool Available(benchmark::State& state, bool postgres) {
  if (postgres && !PostgresServer::Get().ok()) {
    state.SkipWithError("no PostgreSQL server binaries");
    return false;
  }
  return true;
}

vh::Location Store(bool postgres) {
  return postgres ? PostgresServer::Get().Where() : bh::KeptSqliteStore();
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

}  // namespace
