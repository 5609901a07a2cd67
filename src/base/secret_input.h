// SPDX-License-Identifier: GPL-3.0-or-later
// A password typed for one use: read from the terminal without echo, or from standard input,
// into one fixed buffer that is wiped when it goes (never a growing string that leaves copies).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace valdix {

class Secret {
 public:
  Secret() = default;
  ~Secret() { Wipe(); }
  Secret(const Secret&) = delete;
  Secret& operator=(const Secret&) = delete;

  std::string_view view() const { return {bytes_.data(), size_}; }
  bool empty() const { return size_ == 0; }
  // The longest password it holds, in bytes.
  static constexpr std::size_t kCapacity = 1024;
  // False when the buffer is full.
  bool Append(char c);
  void Wipe();

 private:
  std::array<char, kCapacity> bytes_{};
  std::size_t size_ = 0;
};

// Zeroes memory in a way the compiler may not leave out.
void WipeMemory(void* data, std::size_t size);

// Shows the prompt on the terminal and reads one line without echo. False, with the reason,
// when there is no terminal or the line is too long.
bool ReadPasswordFromTerminal(const std::string& prompt, Secret& out, std::string& problem);
// The first line of standard input, without its end of line.
bool ReadPasswordFromStdin(Secret& out, std::string& problem);

}  // namespace valdix
