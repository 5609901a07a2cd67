// SPDX-License-Identifier: GPL-3.0-or-later
// SHA-256 through OpenSSL's libcrypto (the system's CNG on Windows), which picks the
// processor's SHA instructions itself.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace valdix {

// SHA-256 (FIPS 180-4), fed in pieces of any size. Throws std::runtime_error when libcrypto
// fails (it only does so when it runs out of memory).
class Sha256 {
 public:
  using Digest = std::array<std::uint8_t, 32>;

  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  void Update(const void* data, std::size_t size);
  void Update(std::string_view bytes) { Update(bytes.data(), bytes.size()); }
  // The digest of everything fed so far; the object must not be fed afterwards.
  Digest Finish();

  static std::string Hex(const Digest& digest);  // 64 lower-case hex digits

 private:
  void* context_;  // EVP_MD_CTX (CNG handles on Windows), kept out of this header
};

// The SHA-256 of bytes as 64 lower-case hex digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace valdix
