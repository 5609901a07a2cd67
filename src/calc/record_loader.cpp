// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/record_loader.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <new>
#include <system_error>
#include <utility>

#include "base/file_io.h"

namespace valdix {
namespace {

// Sample bytes that the files being loaded may come to keep, at most (a file that may keep
// more is loaded alone). What a record keeps, not its file's size, is what loading holds.
constexpr std::uint64_t kLoadingBudgetBytes = 600ull * 1024 * 1024;
// How often the taking thread lets its caller know that it is still busy.
constexpr std::chrono::milliseconds kWaitingInterval{20};
// Files the taking thread loads itself while it waits (about 10 ms of work at most).
constexpr std::uint64_t kTakerFileBytes = 8ull * 1024 * 1024;

// The most a file of this size can keep in memory while it loads: every sample is four bytes
// and comes from a data record of ten bytes in the instrument format (the archive format's
// samples are few). One channel kept holds at most one value of every record, as do all
// channels, so the bound holds for both; a record of four channels keeps a quarter of it.
std::uint64_t KeptBytesAtMost(std::uint64_t fileBytes) { return fileBytes / 10 * 4; }

std::uint64_t FileSize(const std::string& utf8Path) {
  std::filesystem::path path;
  std::error_code error;
  if (!TryPathFromUtf8(utf8Path, path)) return 0;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  return error ? 0 : static_cast<std::uint64_t>(size);
}

}  // namespace

int RecordLoader::DefaultThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(cores, 1u, 16u));
}

RecordLoader::RecordLoader(std::vector<std::string> paths, const DetectionSettings& settings,
                           const RecordLoaderOptions& options, int threads)
    : paths_(std::move(paths)), settings_(settings), options_(options) {
  const std::size_t count = paths_.size();
  const auto wanted = static_cast<std::size_t>(std::max(threads, 1));
  const std::size_t workers = std::min(wanted, count);
  if (workers <= 1) return;  // serial: Take loads
  // A loaded record holds no samples (the detector record its one channel until taken), so a
  // wide window costs little; a narrow one made the threads wait on every file the taker was
  // slow to take, and wake once per record taken.
  window_ = 32 * workers;
  records_.resize(count);
  errors_.resize(count);
  done_.resize(count, 0);
  threads_.reserve(workers);
  try {
    for (std::size_t t = 0; t < workers; ++t) threads_.emplace_back([this] { Work(); });
  } catch (...) {
    // Fewer threads than wanted still work; none at all falls back to loading in Take.
    if (threads_.empty()) window_ = 0;
  }
}

RecordLoader::~RecordLoader() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  room_.notify_all();
  budget_.notify_all();
  for (std::thread& t : threads_) t.join();
}

LoadedRecord RecordLoader::Load(std::size_t i, std::vector<std::int32_t>& window) const {
  LoadedRecord loaded;
  LoadOptions options = options_.load;
  options.detector = static_cast<int>(i) == options_.detectorIndex;
  if (!options_.measure) {
    loaded.record = std::make_unique<CHROM>(paths_[i], settings_, options, &window);
    return loaded;
  }
  options.select = [this, &loaded](CHROM& record, int channel, const DetectionSettings& settings) {
    const auto measure = [&](const PEAK_TABLE& all, const PeakSelection& selection) {
      // Running short of memory here must not fail the record: the designed results do not
      // need these figures, and the injection is then left out of them.
      try {
        loaded.measure = options_.measure(record, channel, all, selection);
      } catch (const std::bad_alloc&) {
        loaded.measure = {};
      }
    };
    SelectPeaks(record, channel, settings, measure);
  };
  loaded.record = std::make_unique<CHROM>(paths_[i], settings_, options, &window);
  return loaded;
}

void RecordLoader::Work() {
  std::vector<std::int32_t> window;
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    room_.wait(lock,
               [this] { return stop_ || next_ >= paths_.size() || next_ < taken_ + window_; });
    if (stop_ || next_ >= paths_.size()) return;
    const std::size_t i = next_++;
    lock.unlock();
    const std::uint64_t size = FileSize(paths_[i]);
    lock.lock();
    LoadClaimed(i, lock, window, size);
  }
}

void RecordLoader::LoadClaimed(std::size_t i, std::unique_lock<std::mutex>& lock,
                               std::vector<std::int32_t>& window, std::uint64_t size) {
  // Long records are loaded a few at a time, so that their samples are not all in memory at
  // once.
  const std::uint64_t kept = KeptBytesAtMost(size);
  budget_.wait(lock, [this, kept] {
    return stop_ || loadingBytes_ == 0 || loadingBytes_ + kept <= kLoadingBudgetBytes;
  });
  if (stop_) return;
  loadingBytes_ += kept;
  lock.unlock();

  LoadedRecord record;
  std::exception_ptr error;
  try {
    record = Load(i, window);
  } catch (...) {
    error = std::current_exception();
  }

  lock.lock();
  loadingBytes_ -= kept;
  records_[i] = std::move(record);
  errors_[i] = error;
  done_[i] = 1;
  const bool wanted = i == wanted_;
  lock.unlock();
  // Only the record being waited for wakes the taker: thousands of files that fail at once
  // would otherwise spend the run switching threads.
  if (wanted) ready_.notify_one();
  budget_.notify_all();
  lock.lock();
}

LoadedRecord RecordLoader::Take(std::size_t i, const std::function<void()>& waiting) {
  if (threads_.empty()) return Load(i, takerWindow_);
  LoadedRecord record;
  std::exception_ptr error;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    wanted_ = i;
    auto lastCall = std::chrono::steady_clock::now();
    while (done_[i] == 0) {
      // Rather than wait, the taker loads the next file itself while one may be started: on a
      // busy machine the threads may not get a processor for a while. Only short files, so
      // that a window that waits here still paints.
      const bool canStart = next_ < paths_.size() && next_ < taken_ + window_;
      std::uint64_t size = 0;
      if (canStart) {
        // The file system is asked without the lock, which every thread takes for each file.
        const std::size_t candidate = next_;
        lock.unlock();
        size = FileSize(paths_[candidate]);
        lock.lock();
        if (candidate != next_ || done_[i] != 0) continue;  // claimed meanwhile, or ready
      }
      if (canStart && size <= kTakerFileBytes) {
        LoadClaimed(next_++, lock, takerWindow_, size);
        const auto now = std::chrono::steady_clock::now();
        if (waiting && now - lastCall >= kWaitingInterval) {
          lastCall = now;
          lock.unlock();
          waiting();
          lock.lock();
        }
        continue;
      }
      if (!ready_.wait_for(lock, kWaitingInterval, [this, i] { return done_[i] != 0; }) &&
          waiting) {
        lastCall = std::chrono::steady_clock::now();
        lock.unlock();
        waiting();
        lock.lock();
      }
    }
    record = std::move(records_[i]);
    error = errors_[i];
    errors_[i] = nullptr;
    taken_ = i + 1;
    wanted_ = kNone;
  }
  room_.notify_one();  // one more file may be started
  if (error) std::rethrow_exception(error);
  return record;
}

}  // namespace valdix
