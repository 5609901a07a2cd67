// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/sha256.h"

#include <stdexcept>

#ifdef _WIN32
// Windows has SHA-256 in the system (CNG), which also uses the processor's SHA instructions.
#include "base/windows_api.h"
// windows.h first: bcrypt.h needs its types.
#include <bcrypt.h>

#include <algorithm>
#else
#include <openssl/crypto.h>
#include <openssl/evp.h>
#endif

namespace valdix {
namespace {

#ifdef _WIN32
struct CngHash {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  BCRYPT_HASH_HANDLE hash = nullptr;
};
CngHash* Context(void* context) { return static_cast<CngHash*>(context); }
[[noreturn]] void Fail() { throw std::runtime_error("SHA-256: the system's hashing failed"); }
#else
EVP_MD_CTX* Context(void* context) { return static_cast<EVP_MD_CTX*>(context); }
[[noreturn]] void Fail() { throw std::runtime_error("SHA-256: libcrypto failed"); }

// Fetched once: EVP_sha256() is looked up again by name at every init, and libcrypto's default
// initialisation registers every cipher and reads the system's configuration first, under
// locks that the loading threads would all queue on. The digest needs none of that.
const EVP_MD* Method() {
  static const EVP_MD* const method = [] {
    OPENSSL_init_crypto(OPENSSL_INIT_NO_ADD_ALL_CIPHERS | OPENSSL_INIT_NO_ADD_ALL_DIGESTS |
                            OPENSSL_INIT_NO_LOAD_CONFIG,
                        nullptr);
    // A fetched digest takes its type from the table by name, which the options above leave
    // empty: without its entry, the cached SHA-256 would have no type, and CMS (signatures)
    // could not match it to its algorithm identifier later on.
    EVP_add_digest(EVP_sha256());
    return EVP_MD_fetch(nullptr, "SHA256", nullptr);
  }();
  return method;
}
#endif

}  // namespace

#ifdef _WIN32
Sha256::Sha256() : context_(new CngHash) {
  CngHash* c = Context(context_);
  if (!BCRYPT_SUCCESS(
          BCryptOpenAlgorithmProvider(&c->algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0))) {
    delete c;
    Fail();
  }
  if (!BCRYPT_SUCCESS(BCryptCreateHash(c->algorithm, &c->hash, nullptr, 0, nullptr, 0, 0))) {
    BCryptCloseAlgorithmProvider(c->algorithm, 0);
    delete c;
    Fail();
  }
}

Sha256::~Sha256() {
  CngHash* c = Context(context_);
  BCryptDestroyHash(c->hash);
  BCryptCloseAlgorithmProvider(c->algorithm, 0);
  delete c;
}

void Sha256::Update(const void* data, std::size_t size) {
  // CNG takes at most a ULONG's worth of bytes at a time.
  auto* bytes = static_cast<UCHAR*>(const_cast<void*>(data));
  while (size > 0) {
    const auto piece = static_cast<ULONG>(std::min<std::size_t>(size, std::size_t{1} << 30));
    if (!BCRYPT_SUCCESS(BCryptHashData(Context(context_)->hash, bytes, piece, 0))) Fail();
    bytes += piece;
    size -= piece;
  }
}

Sha256::Digest Sha256::Finish() {
  Digest digest{};
  if (!BCRYPT_SUCCESS(BCryptFinishHash(Context(context_)->hash, digest.data(),
                                       static_cast<ULONG>(digest.size()), 0))) {
    Fail();
  }
  return digest;
}
#else
Sha256::Sha256() : context_(EVP_MD_CTX_new()) {
  if (context_ == nullptr) Fail();
  const EVP_MD* method = Method();
  if (method == nullptr || EVP_DigestInit_ex(Context(context_), method, nullptr) != 1) {
    EVP_MD_CTX_free(Context(context_));
    Fail();
  }
}

Sha256::~Sha256() { EVP_MD_CTX_free(Context(context_)); }

void Sha256::Update(const void* data, std::size_t size) {
  if (size == 0) return;
  if (EVP_DigestUpdate(Context(context_), data, size) != 1) Fail();
}

Sha256::Digest Sha256::Finish() {
  Digest digest{};
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(Context(context_), digest.data(), &length) != 1 ||
      length != digest.size()) {
    Fail();
  }
  return digest;
}
#endif

std::string Sha256::Hex(const Digest& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(2 * digest.size());
  for (const std::uint8_t byte : digest) {
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 0x0F]);
  }
  return text;
}

std::string Sha256Hex(std::string_view bytes) {
  Sha256 hash;
  hash.Update(bytes);
  return Sha256::Hex(hash.Finish());
}

}  // namespace valdix
