// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/signature_witness.h"

#include <algorithm>
#include <set>

#include "base/format.h"
#include "base/string_table.h"
#include "base/utf8.h"

namespace valdix::history {
namespace {

// Matches the signatures a report file presents against the signings the history recorded for the
// same unsigned bytes, and words what does not match. WitnessSignatures goes from the digest of
// the unsigned bytes to the runs that saved them, then to those runs' signature entries, and pairs
// the two sides by revision digest. A recorded signing left over becomes a problem; a presented
// signature left over does so only when a run entry was found. CommonNameOfSubject supplies the
// signer's name for these texts.
std::string SignedBy(const std::string& meaning, const std::string& name) {
  if (meaning == "performed")
    return Translated("valdix-history-performed-by", "performed by %1", {name});
  if (meaning == "reviewed")
    return Translated("valdix-history-reviewed-by", "reviewed by %1", {name});
  if (meaning == "approved")
    return Translated("valdix-history-approved-by", "approved by %1", {name});
  return Translated("valdix-history-signed-as", "signed as \"%1\" by %2", {meaning, name});
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // A negative result tells CommonNameOfSubject that a backslash does not start a two-digit hex
  // escape.
  return -1;
}

}  // namespace

std::string CommonNameOfSubject(const std::string& subject) {
  // Attribute by attribute; a backslash escapes the next character or gives two hex digits.
  std::size_t i = 0;
  while (i < subject.size()) {
    std::string type, value;
    while (i < subject.size() && subject[i] != '=' && subject[i] != ',' && subject[i] != '+') {
      type += subject[i++];
    }
    if (i < subject.size() && subject[i] == '=') ++i;
    while (i < subject.size() && subject[i] != ',' && subject[i] != '+') {
      // A backslash that ends the subject has nothing to escape, so it falls to the last branch
      // and is kept as an ordinary character.
      if (subject[i] == '\\' && i + 1 < subject.size()) {
        const int high = HexValue(subject[i + 1]);
        const int low = i + 2 < subject.size() ? HexValue(subject[i + 2]) : -1;
        if (high >= 0 && low >= 0) {
          // Each hex pair gives one byte, not one character: \C3\A9 becomes 12*16+3 = 195 and
          // 10*16+9 = 169, which together are one UTF-8 letter.
          value += static_cast<char>(high * 16 + low);
          i += 3;
        } else {
          // For "CN=Lab\, QA,O=X" the escaped comma is added here and does not end the value, so
          // the name is "Lab, QA".
          value += subject[i + 1];
          i += 2;
        }
      } else {
        value += subject[i++];
      }
    }
    // Steps over the separator that stopped the value; without this the outer loop would stay on
    // it for ever.
    if (i < subject.size()) ++i;
    if (type == "CN" && !value.empty()) return value;
  }
  return subject;
}

std::string WitnessUnavailableText(const std::string& why) {
  return Translated("valdix-history-witness-unavailable",
                    "the history cannot be read, so the signings it recorded cannot be "
                    "compared: %1",
                    {why});
}

std::string RecordedSigningText(const RecordedSigning& signing) {
  return Translated("valdix-history-signing-entry", "history entry #%1 of %2",
                    {FormatInteger(signing.entry.columns.seq),
                     VisibleControls(signing.entry.columns.serialNumber)});
}

SignatureWitness WitnessSignatures(HistoryStore& store, const std::string& unsignedSha256,
                                   const std::vector<PresentedSignature>& presented) {
  SignatureWitness w;
  w.entryOf.assign(presented.size(), std::nullopt);
  // The runs that saved these bytes (one, unless the same bytes were saved from two runs).
  std::vector<std::string> runs;
  for (const StoredEntry& e : store.ReportsWithDigest(unsignedSha256)) {
    // The query also returns signature entries with this digest; only a report entry is taken as
    // naming a run that saved the bytes.
    if (e.columns.kind != EntryKind::Report) continue;
    if (std::find(runs.begin(), runs.end(), e.columns.refHash) != runs.end()) continue;
    runs.push_back(e.columns.refHash);
    // Stays empty when no entry has that hash, and the next run is then tried. The signings are
    // gathered from runs either way.
    if (!w.run) w.run = store.EntryWithHash(e.columns.refHash);
  }
  for (const std::string& runHash : runs) {
    for (StoredEntry& e : store.SignaturesOfRun(runHash)) {
      std::optional<SignatureRecord> record = SignatureOfPayload(e.payload);
      // One run may have saved several reports, so signings of its other reports are dropped here.
      if (!record || record->unsignedSha256 != unsignedSha256) continue;
      w.recorded.push_back({std::move(e), std::move(*record)});
    }
  }
  std::set<std::size_t> carried;
  for (std::size_t i = 0; i < presented.size(); ++i) {
    for (std::size_t k = 0; k < w.recorded.size(); ++k) {
      // Equal digests mean the same bytes up to the end of that update, so the pairing needs
      // neither signer name nor time.
      if (w.recorded[k].record.sha256Hex == presented[i].revisionSha256) {
        w.entryOf[i] = k;
        carried.insert(k);
        break;
      }
    }
  }
  for (std::size_t k = 0; k < w.recorded.size(); ++k) {
    if (carried.contains(k)) continue;
    w.missing.push_back(k);
    const RecordedSigning& s = w.recorded[k];
    w.problems.push_back(Translated(
        "valdix-history-signature-missing",
        "%1 records a signature that this file does not carry: %2, %3 (a copy cut back to an "
        "earlier signature, or another copy of the report)",
        {RecordedSigningText(s),
         SignedBy(s.record.meaning, VisibleControls(CommonNameOfSubject(s.record.signerSubject))),
         VisibleControls(s.record.signingTime)}));
  }
  if (w.run) {
    for (std::size_t i = 0; i < presented.size(); ++i) {
      if (w.entryOf[i]) continue;
      const PresentedSignature& p = presented[i];
      w.problems.push_back(Translated(
          "valdix-history-signature-unrecorded",
          "signature %1 (%2 %3, %4) has no entry in the history at %5: it was not made by "
          "Valdix with this history, or its signing was not recorded",
          {FormatInteger(static_cast<long long>(i) + 1), VisibleControls(p.caption),
           VisibleControls(p.signerName), VisibleControls(p.timeText), store.Where().Describe()}));
    }
  }
  return w;
}

}  // namespace valdix::history
