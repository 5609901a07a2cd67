// SPDX-License-Identifier: GPL-3.0-or-later
// The floor under any run over a file list: every byte read and its SHA-256 computed, nothing
// else. Sixteen threads take the files in turn; each reads its file in large pieces and hashes
// them with libcrypto's EVP interface (which uses the processor's SHA instructions).
//
//   valdix_read_sha [--threads N] FILE...    or    valdix_read_sha [--threads N] @LIST
//
// LIST holds one path a line. Prints the files, bytes and seconds taken, and an XOR of the
// digests so that the work cannot be left out.
#include <openssl/evp.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

struct Totals {
  std::uint64_t bytes = 0;
  unsigned char digest[32] = {};
  bool failed = false;
};

void HashFiles(const std::vector<std::string>& files, std::atomic<std::size_t>& next,
               Totals& totals) {
  std::vector<unsigned char> piece(kPieceBytes);
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  const EVP_MD* sha256 = EVP_sha256();
  for (;;) {
    const std::size_t i = next.fetch_add(1);
    if (i >= files.size()) break;
    std::FILE* f = std::fopen(files[i].c_str(), "rb");
    if (f == nullptr) {
      totals.failed = true;
      continue;
    }
    std::setvbuf(f, nullptr, _IONBF, 0);
    EVP_DigestInit_ex(context, sha256, nullptr);
    std::size_t got = 0;
    while ((got = std::fread(piece.data(), 1, piece.size(), f)) > 0) {
      EVP_DigestUpdate(context, piece.data(), got);
      totals.bytes += got;
    }
    if (std::ferror(f) != 0) totals.failed = true;
    std::fclose(f);
    unsigned char digest[32];
    unsigned int length = 0;
    EVP_DigestFinal_ex(context, digest, &length);
    for (unsigned int k = 0; k < length && k < 32; ++k) totals.digest[k] ^= digest[k];
  }
  EVP_MD_CTX_free(context);
}

}  // namespace

int main(int argc, char** argv) {
  int threads = 16;
  std::vector<std::string> files;
  for (int a = 1; a < argc; ++a) {
    const std::string arg = argv[a];
    if (arg == "--threads" && a + 1 < argc) {
      threads = std::max(1, std::atoi(argv[++a]));
    } else if (!arg.empty() && arg[0] == '@') {
      std::ifstream list(arg.substr(1));
      for (std::string line; std::getline(list, line);) {
        if (!line.empty()) files.push_back(line);
      }
    } else {
      files.push_back(arg);
    }
  }
  if (files.empty()) {
    std::fprintf(stderr, "usage: valdix_read_sha [--threads N] FILE... | @LIST\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  std::atomic<std::size_t> next{0};
  std::vector<Totals> totals(static_cast<std::size_t>(threads));
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back(HashFiles, std::cref(files), std::ref(next),
                         std::ref(totals[static_cast<std::size_t>(t)]));
  }
  for (std::thread& w : workers) w.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  Totals all;
  for (const Totals& t : totals) {
    all.bytes += t.bytes;
    all.failed = all.failed || t.failed;
    for (int k = 0; k < 32; ++k) all.digest[k] ^= t.digest[k];
  }
  std::printf("%zu files, %llu bytes, %.6f s, xor ", files.size(),
              static_cast<unsigned long long>(all.bytes), seconds);
  for (const unsigned char b : all.digest) std::printf("%02x", b);
  std::printf("\n");
  return all.failed ? 1 : 0;
}
