// SPDX-License-Identifier: GPL-3.0-or-later
// The history as the second witness of a signed report: every signing it recorded of the report
// beside the signatures the file carries. A copy cut back to an earlier update, or another copy
// of the same report, lacks a signature the history holds; a signature made outside the program
// (or whose recording failed) has no entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "history/record.h"
#include "history/store.h"

namespace valdix::history {

// A signature as the file carries it.
struct PresentedSignature {
  std::string revisionSha256;  // the file from its start to the end of the update it signs
  std::string signerName;
  std::string caption;  // the meaning as the file shows it ("Approved by")
  std::string timeText;
};

struct RecordedSigning {
  StoredEntry entry;
  SignatureRecord record;
};

struct SignatureWitness {
  // The run that saved the unsigned report; none when this history does not know the report.
  std::optional<StoredEntry> run;
  std::vector<RecordedSigning> recorded;  // every signing of the report, oldest first
  // Per presented signature, in the file's order: its entry in recorded, none without one.
  std::vector<std::optional<std::size_t>> entryOf;
  std::vector<std::size_t> missing;  // into recorded: signings the file does not carry
  // What fails the report: a recorded signing the file lacks, and, for a report this history
  // knows, a signature it never recorded. A history that does not know the report at all is not
  // its record and holds nothing against it.
  std::vector<std::string> problems;
};

// The signatures of a verification of the signing library (sign::Verification, which this layer
// does not reach), for both programs alike.
template <typename Verification>
std::vector<PresentedSignature> PresentedSignatures(const Verification& v) {
  std::vector<PresentedSignature> out;
  out.reserve(v.signatures.size());
  for (const auto& s : v.signatures) {
    out.push_back({s.revisionSha256, s.signer.commonName, s.reason, s.timeText});
  }
  return out;
}

// Reads what the store holds of the report whose bytes before the first signature have the
// digest; `where` names the store in the texts. Throws HistoryError.
SignatureWitness WitnessSignatures(HistoryStore& store, const std::string& unsignedSha256,
                                   const std::vector<PresentedSignature>& presented);

// Why nothing can be said of the signings when the store cannot be read (which fails the report:
// without its second witness it cannot be called complete).
std::string WitnessUnavailableText(const std::string& why);

// "history entry #7 of BT-4417", for the line of a signature that has one.
std::string RecordedSigningText(const RecordedSigning& signing);

// The signer's common name of an RFC 2253 subject ("CN=Анна Смирнова,O=Lab"); the whole
// subject when it has none.
std::string CommonNameOfSubject(const std::string& subject);

}  // namespace valdix::history
