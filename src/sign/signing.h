// SPDX-License-Identifier: GPL-3.0-or-later
// Electronic signatures on a saved PDF report: each one an incremental update that adds a
// signature field with a detached CMS (SHA-256, signing time, signing-certificate-v2) over the
// whole file but the signature itself, so that any PDF reader verifies it.
//
// Plain types only: valdix-cli reaches this through a module that it loads when it signs or
// verifies (qpdf and its libraries cost start-up time that a run should not pay).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/string_table.h"
#include "calc/settings.h"

namespace valdix::sign {

enum class Meaning { Performed, Reviewed, Approved };

// Header-only, as PolicyOf below: valdix-cli uses them without linking the signing library.
inline constexpr std::array<const char*, 3> kMeaningNames = {"performed", "reviewed", "approved"};
// What the page shows and the signature dictionary's /Reason says.
inline constexpr std::array<const char*, 3> kMeaningCaptions = {"Performed by", "Reviewed by",
                                                                "Approved by"};

inline const char* MeaningName(Meaning meaning) {
  return kMeaningNames[static_cast<std::size_t>(meaning)];
}
inline const char* MeaningCaption(Meaning meaning) {
  return kMeaningCaptions[static_cast<std::size_t>(meaning)];
}
// The caption as a person reads it, in the current language; the signature keeps the designed
// caption.
inline std::string MeaningText(Meaning meaning) {
  switch (meaning) {
    case Meaning::Performed:
      return Translated("valdix-sign-performed-by", "Performed by");
    case Meaning::Reviewed:
      return Translated("valdix-sign-reviewed-by", "Reviewed by");
    case Meaning::Approved:
      break;
  }
  return Translated("valdix-sign-approved-by", "Approved by");
}
// "performed", "reviewed", "approved"; none for another text.
inline std::optional<Meaning> MeaningOfName(std::string_view name) {
  for (std::size_t i = 0; i < kMeaningNames.size(); ++i) {
    if (name == kMeaningNames[i]) return static_cast<Meaning>(i);
  }
  return std::nullopt;
}
inline std::optional<Meaning> MeaningOfCaption(std::string_view caption) {
  for (std::size_t i = 0; i < kMeaningCaptions.size(); ++i) {
    if (caption == kMeaningCaptions[i]) return static_cast<Meaning>(i);
  }
  return std::nullopt;
}

// What the laboratory decides about who may sign (the settings' "Signatures" section).
struct Policy {
  std::string trustAnchorsFile;  // PEM file of the CA certificates; empty: none configured
  bool separateApprover = true;  // the approver must not be the performer
};

// The section and values of the settings store.
inline constexpr char kSettingsSection[] = "Signatures";
inline constexpr char kTrustAnchors[] = "TrustAnchors";
inline constexpr char kSeparateApprover[] = "SeparateApprover";

// The policy as the settings store holds it; SeparateApprover is on unless it reads 0.
// Header-only: valdix-cli reads it without linking the signing library.
inline Policy PolicyOf(SettingsStore& store) {
  Policy policy;
  WithOpenStore(store, [&] {
    policy.trustAnchorsFile = store.ReadString(kSettingsSection, kTrustAnchors, "");
    policy.separateApprover = store.ReadInteger(kSettingsSection, kSeparateApprover, 1) != 0;
  });
  return policy;
}

// Where a signature's visible line goes: the page (0-based) and the rectangle in PDF points
// from the page's lower left corner. Drawn as outlines, so that no font needs embedding.
struct Placement {
  int page = 0;
  double left = 0, bottom = 0, right = 0, top = 0;
  std::string appearance;  // the content stream of the appearance, in the rectangle's frame
};

struct SignRequest {
  std::string_view pdf;       // the report as saved, possibly signed before
  std::string_view pkcs12;    // the certificate file's bytes
  std::string_view password;  // the caller wipes it after the call
  Meaning meaning = Meaning::Performed;
  Policy policy;
  std::int64_t timeUtc = 0;  // seconds since the epoch
  int utcOffsetMinutes = 0;  // of the local time shown
  // Every page the manifestation appears on; empty: an invisible signature on the first page.
  std::vector<Placement> placements;
};

// The signer as the certificate names it.
struct Signer {
  std::string commonName;
  std::string subject;     // the whole distinguished name, RFC 2253
  std::string certSha256;  // fingerprint of the certificate's DER, lower-case hex
};

struct SignResult {
  std::string pdf;
  Signer signer;
  std::string timeText;  // "2027-01-02 10:45:00 +03:00"
};

// Checks the certificate against the policy and the signatures already in the file, then
// signs. Returns an empty text and fills result when signed, otherwise the reason.
std::string SignPdf(const SignRequest& request, SignResult& result);

// The signer and meaning that a certificate file would give, for a dialog to show before it
// signs; empty when it opens, otherwise why not.
std::string ReadSigner(std::string_view pkcs12, std::string_view password, Signer& signer);

struct SignatureCheck {
  Signer signer;
  std::optional<Meaning> meaning;
  std::string reason;           // /Reason as written
  std::string timeText;         // the signing time as the signature dictionary gives it
  std::string signingTimeUtc;   // from the signed attributes, "2027-01-02T07:45:00Z"
  std::size_t revisionEnd = 0;  // the end of the bytes it covers
  std::string revisionSha256;   // of the file up to revisionEnd: what it was when just signed
  bool intact = false;          // digest and signature match the covered bytes
  bool chained = false;         // the certificate chains to a trust anchor
  std::string chainStatus;      // "trusted", or why not
  std::string problem;          // empty when intact; otherwise why not
};

struct Verification {
  bool pdf = false;                        // false: not a PDF (problems says so)
  std::vector<SignatureCheck> signatures;  // in signing order
  // The report before its first signature, by which the history knows it.
  std::size_t unsignedSize = 0;
  std::string unsignedSha256;
  std::string fileSha256;
  std::vector<std::string> problems;  // everything that makes the file not intact
  bool ok() const { return pdf && problems.empty(); }
};

// Verifies every signature against the policy's anchors (a PEM file; empty: none, so no chain
// is trusted) and its rules on meanings. Never throws; a damaged file is a problem of the
// result.
Verification VerifyPdf(std::string_view pdf, const Policy& policy);

// The table the signing module hands valdix-cli.
struct Module {
  const char* version;  // VALDIX_VERSION of the build
  std::string (*signPdf)(const SignRequest& request, SignResult& result);
  Verification (*verifyPdf)(std::string_view pdf, const Policy& policy);
  // The module's texts come from a registry of its own: this makes them speak `language`
  // ("en", "ru", "de") with the program's translations of it (null: the designed English).
  // Once, before signing or verifying.
  void (*useLanguage)(const std::string& language, const TextTranslation* texts);
};

inline constexpr char kModuleEntry[] = "ValdixSigningModule";

}  // namespace valdix::sign
