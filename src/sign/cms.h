// SPDX-License-Identifier: GPL-3.0-or-later
// The cryptography of a signature, on OpenSSL's libcrypto: the key and certificate from a
// PKCS#12 file, the checks a certificate must pass to sign, and the detached CMS.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "sign/signing.h"

namespace valdix::sign {

// A key and its certificate, opened from a PKCS#12 file; the key never leaves it.
class Credential {
 public:
  // Throws SigningRefused when the file does not open with the password.
  Credential(std::string_view pkcs12, std::string_view password);
  ~Credential();
  Credential(const Credential&) = delete;
  Credential& operator=(const Credential&) = delete;

  const Signer& signer() const { return signer_; }
  // Refuses (throws SigningRefused) a certificate outside its validity at `timeUtc`, without
  // the digitalSignature or nonRepudiation key usage, or not chaining to the anchors.
  void CheckForSigning(const std::string& trustAnchorsFile, std::int64_t timeUtc) const;
  // The DER of a detached CMS SignedData over the bytes.
  std::string Sign(const std::vector<std::string_view>& parts, std::int64_t timeUtc) const;

 private:
  struct Keys;
  std::unique_ptr<Keys> keys_;
  Signer signer_;
};

class SigningRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a CMS says about the bytes it was made over.
struct CmsCheck {
  bool intact = false;
  bool chained = false;
  std::string chainStatus;
  std::string problem;
  Signer signer;
  std::string signingTimeUtc;
};
CmsCheck CheckCms(std::string_view der, const std::vector<std::string_view>& parts,
                  const std::string& trustAnchorsFile);

}  // namespace valdix::sign
