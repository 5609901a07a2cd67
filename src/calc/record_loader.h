// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the records of a file list on a few threads: each file is read, hashed and searched
// for peaks on its own, and the records are handed out strictly in list order, so that
// everything done with them happens exactly as in a run that loads one file after the other.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "calc/suitability.h"
#include "chrom/chrom.h"
#include "chrom/peak.h"

namespace valdix {

// Measures a chromatogram for the suitability while loading still holds its samples, on the
// thread that loads it: the record, the channel searched, the finished search (every detected
// peak, in time order) and the selection made from it.
using InjectionMeasurer = std::function<InjectionMeasure(
    const CHROM& record, int channel, const PEAK_TABLE& all, const PeakSelection& selection)>;

struct RecordLoaderOptions {
  // What each record keeps. Its select is replaced when measure is set.
  LoadOptions load;
  // Run in the peak selection of every chromatogram that reaches it, when set.
  InjectionMeasurer measure;
  // The path loaded as the detector record (LoadOptions::detector), or -1.
  int detectorIndex = -1;
};

// A record as the loader hands it out, with what measure found in it.
struct LoadedRecord {
  std::unique_ptr<CHROM> record;
  // Not measured (measured false) when the record did not reach the peak selection, no
  // measure was set, or memory ran short in the measurement: the injection is then left out
  // of the suitability, and the record stands as loaded.
  InjectionMeasure measure;
};

class RecordLoader {
 public:
  // Threads to use by default: one per core, at most sixteen. Each file's decoding, digest and
  // peak search keep a core busy once its bytes are cached; beyond that the disk is the limit.
  static int DefaultThreads();

  // Starts loading at once. threads <= 1 loads each record when it is taken.
  RecordLoader(std::vector<std::string> paths, const DetectionSettings& settings,
               const RecordLoaderOptions& options, int threads = DefaultThreads());
  // Stops the threads; records not taken are released.
  ~RecordLoader();
  RecordLoader(const RecordLoader&) = delete;
  RecordLoader& operator=(const RecordLoader&) = delete;

  // Record i, where i runs 0, 1, 2, ... (each taken once, in order). While it is not ready,
  // waiting() is called about every 20 ms. An exception that loading it threw is rethrown.
  LoadedRecord Take(std::size_t i, const std::function<void()>& waiting);

 private:
  void Work();
  // Loads file i (size bytes), claimed by the caller, and stores its record; called and
  // returns with the lock held.
  void LoadClaimed(std::size_t i, std::unique_lock<std::mutex>& lock,
                   std::vector<std::int32_t>& window, std::uint64_t size);
  // window: the calling thread's own, kept from file to file. (Not thread_local: mingw's
  // thread-exit handling of those corrupted the heap.)
  LoadedRecord Load(std::size_t i, std::vector<std::int32_t>& window) const;

  const std::vector<std::string> paths_;
  const DetectionSettings settings_;
  const RecordLoaderOptions options_;
  // Records loaded ahead of the one being taken: enough to keep every thread busy, few
  // enough that records waiting to be taken hold little memory.
  std::size_t window_ = 0;

  std::mutex mutex_;
  std::condition_variable ready_;
  std::condition_variable room_;
  std::condition_variable budget_;
  std::uint64_t loadingBytes_ = 0;  // what the files being loaded may keep, at most
  std::vector<LoadedRecord> records_;
  std::vector<std::exception_ptr> errors_;
  std::vector<char> done_;
  std::size_t next_ = 0;   // next file a thread starts on
  std::size_t taken_ = 0;  // records taken so far
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t wanted_ = kNone;  // the record Take waits for
  bool stop_ = false;
  std::vector<std::thread> threads_;
  std::vector<std::int32_t> takerWindow_;  // the taking thread's window
};

}  // namespace valdix
