// SPDX-License-Identifier: GPL-3.0-or-later
// Adding many paths to the file list: the rules take time linear in the list and the
// selection, also for long, Cyrillic paths that differ only near their end.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "calc/file_list.h"

namespace {

std::vector<std::string> Paths(int count, const std::string& folder) {
  std::vector<std::string> paths;
  paths.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    paths.push_back(folder + "\xD0\x98\xD0\xBD\xD1\x8A\xD0\xB5\xD0\xBA\xD1\x86\xD0\xB8\xD1\x8F_" +
                    std::to_string(i) + (i % 500 == 0 ? ".DET" : ".chr"));
  }
  return paths;
}

// state.range(0) paths into an empty list, then the same again into the full list (every one
// a duplicate in another letter case).
void BM_AddPaths(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  const std::string folder =
      "D:\\\xD0\x9B\xD0\xB0\xD0\xB1\xD0\xBE\xD1\x80\xD0\xB0\xD1\x82\xD0\xBE\xD1\x80\xD0\xB8\xD1\x8F"
      "\\K-17 Validation 2026\\";
  const std::vector<std::string> selection = Paths(count, folder);
  std::string upperFolder = folder;
  for (char& c : upperFolder) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
  const std::vector<std::string> again = Paths(count, upperFolder);
  for (auto _ : state) {
    std::vector<std::string> list;
    const std::string first = valdix::AddToFileList(list, selection);
    const std::string second = valdix::AddToFileList(list, again);
    benchmark::DoNotOptimize(list.data());
    if (list.size() != static_cast<std::size_t>(count - count / 500 + 1) || second.empty()) {
      state.SkipWithError("unexpected list");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * 2 * count);
}
BENCHMARK(BM_AddPaths)->Arg(1000)->Arg(16000)->Unit(benchmark::kMillisecond);

}  // namespace
