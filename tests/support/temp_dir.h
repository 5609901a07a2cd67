// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh directory under the system's temporary folder, removed with everything in it.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace valdix::testsupport {

class TempDir {
 public:
  TempDir() {
    static std::atomic<unsigned> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = std::filesystem::temp_directory_path() /
            ("valdix-test-" + std::to_string(stamp) + "-" + std::to_string(std::random_device{}()) +
             "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Path of a file inside, as UTF-8 (the form the readers take).
  std::string File(const std::string& utf8Name) const {
    const std::u8string name(utf8Name.begin(), utf8Name.end());
    const std::u8string full = (path_ / std::filesystem::path(name)).u8string();
    return std::string(full.begin(), full.end());
  }

 private:
  std::filesystem::path path_;
};

}  // namespace valdix::testsupport
