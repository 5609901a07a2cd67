// SPDX-License-Identifier: GPL-3.0-or-later
// Signing and verifying a two-page report (the detector and the system pages), as valdix-cli
// saves it, with a key of the laboratory PKI the tests make. The target: a signing under
// 100 ms, so that it never keeps an operator waiting.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "sign/signing.h"

namespace {

// Both benchmarks work from one Fixture, built on first use through Shared(): a shell script makes
// the keys, the command-line program makes the report, and the PDF and PKCS#12 bytes then stay in
// memory. Request() turns them into the input for signing, so reading those two files stays
// outside the timed loops. The verifying benchmark signs once before its loop and checks that same
// result on every pass. If the fixture could not be built, ok is false and both benchmarks skip
// with an error.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct Fixture {
  std::filesystem::path dir;
  std::string pdf, pkcs12;
  bool ok = false;

  Fixture() {
    dir = std::filesystem::temp_directory_path() /
          ("valdix-bench-sign-" + std::to_string(static_cast<long long>(std::time(nullptr))));
    std::filesystem::create_directories(dir);
    const std::string source = VALDIX_SOURCE_DIR;
    const std::string d = dir.string();
    const std::string pki = "bash '" + source + "/tests/support/make_pki.sh' '" + d + "'";
    const std::string report =
        "QT_QPA_PLATFORM=offscreen '" VALDIX_CLI "' --no-history --settings '" + source +
        "/samples/valdix.ini' --report '" + d + "/r.pdf' '" + source + "/samples/vial-1.chr' '" +
        source + "/samples/vial-2.chr' '" + source + "/samples/vial-3.chr' '" + source +
        "/samples/detector.det' >/dev/null";
    // The report is made only if the key script returned 0, since && stops at the first failure.
    ok = std::system(pki.c_str()) == 0 && std::system(report.c_str()) == 0;
    pdf = ReadAll(dir / "r.pdf");
    pkcs12 = ReadAll(dir / "operator.p12");
    // ReadAll gives an empty string for a file it cannot open, so a missing output clears ok even
    // when both commands returned 0.
    ok = ok && !pdf.empty() && !pkcs12.empty();
  }
  // Runs at program exit, as the one Fixture is static; the error_code overload keeps a failed
  // removal from throwing out of the destructor.
  ~Fixture() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

valdix::sign::SignRequest Request(const Fixture& f, std::string_view pdf) {
  valdix::sign::SignRequest r;
  r.pdf = pdf;
  r.pkcs12 = f.pkcs12;
  r.password = "pw-operator";
  r.meaning = valdix::sign::Meaning::Performed;
  r.policy.trustAnchorsFile = (f.dir / "ca.pem").string();
  r.timeUtc = std::time(nullptr);
  return r;
}

void BM_SignTwoPageReport(benchmark::State& state) {
  const Fixture& f = Shared();
  if (!f.ok) {
    state.SkipWithError("the report or the PKI could not be made");
    return;
  }
  for (auto _ : state) {
    valdix::sign::SignResult result;
    // An empty string means success, otherwise it is the problem's text. Building the request is
    // part of the measured time.
    const std::string problem = valdix::sign::SignPdf(Request(f, f.pdf), result);
    if (!problem.empty()) state.SkipWithError(problem.c_str());
    benchmark::DoNotOptimize(result.pdf.data());
  }
  state.counters["bytes"] = static_cast<double>(f.pdf.size());
}
BENCHMARK(BM_SignTwoPageReport)->Unit(benchmark::kMillisecond);

void BM_VerifySignedReport(benchmark::State& state) {
  const Fixture& f = Shared();
  if (!f.ok) {
    state.SkipWithError("the report or the PKI could not be made");
    return;
  }
  valdix::sign::SignResult signed_;
  if (!valdix::sign::SignPdf(Request(f, f.pdf), signed_).empty()) {
    state.SkipWithError("the report could not be signed");
    return;
  }
  valdix::sign::Policy policy;
  // The same ca.pem that Request() names for signing, here as the anchor for checking the result.
  policy.trustAnchorsFile = (f.dir / "ca.pem").string();
  for (auto _ : state) {
    const valdix::sign::Verification v = valdix::sign::VerifyPdf(signed_.pdf, policy);
    if (!v.ok()) state.SkipWithError("the signed report does not verify");
    benchmark::DoNotOptimize(v.signatures.data());
  }
}
BENCHMARK(BM_VerifySignedReport)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
