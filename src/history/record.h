// SPDX-License-Identifier: GPL-3.0-or-later
// What the qualification history keeps of a run and of a report saved from it, and the one
// canonical text of each entry that its hash is taken over.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace valdix {
class Sha256;
}  // namespace valdix

namespace valdix::history {

inline constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// Who recorded an entry, where and when.
struct RecordContext {
  std::string recordedUtc;   // "2026-12-20T06:30:03.123Z"
  int utcOffsetMinutes = 0;  // local time minus UTC when it was recorded
  std::string user;
  std::string host;
  std::string programVersion;
};
// The clock, the operating-system user and the host of this process.
RecordContext CurrentContext();

struct FileEntry {
  std::string path;
  // False for a file the run did not use (it could not be read or loaded): no size and no
  // digest, so that none vouches for bytes nobody calculated with.
  bool readable = false;
  std::uint64_t sizeBytes = 0;
  std::string sha256Hex;
  std::int32_t status = 0;
  std::int32_t vial = 0;
};

struct PeakEntry {
  double meanRetentionTime = 0;
  double sdRetentionTime = 0;
  double rsdRetentionTime = 0;
  double meanArea = 0;
  double sdArea = 0;
  double rsdArea = 0;
};

// One judged figure. A figure the run did not compute is absent; a value that is not a number
// is kept as such (and failed, as the run judged it).
struct Figure {
  bool present = false;
  double value = kNoValue;
  double limit = kNoValue;
  bool failed = false;
  // The run showed no verdict on it (the window and the page left it out), with the reason;
  // then failed is false. The listing and the charts tell it by the flag alone.
  bool notJudged = false;
  std::string notJudgedReason = {};  // in the recorded contents only, not in the columns

  // Compares what the listed columns hold: presence, value, limit and verdict.
  bool operator==(const Figure& other) const;
};

// The four figures that the history trends: drift (AU/h, judged by its absolute value), noise
// (AU), the combined RSDs of retention time and of area (%).
struct RunFigures {
  Figure drift, noise, rsdRetentionTime, rsdArea;
  bool operator==(const RunFigures& other) const = default;
  bool AnyFailed() const {
    return drift.failed || noise.failed || rsdRetentionTime.failed || rsdArea.failed;
  }
};

// Of a file in an exchange format, or one whose description the operator completed: its
// format ("aia", ...) and where each description field came from, (key, "file" or
// "operator") in key order. The native formats read as they are have none, so that their
// records stay as they always were.
struct FileDescription {
  std::string format;
  std::vector<std::pair<std::string, std::string>> origins;
};

// A system suitability figure of one peak: its mean over the injections (or the RSD of the
// run) and the verdict ("passed", "failed", "not judged", "not determined"), the worst over
// the injections for a figure judged per injection.
struct SuitabilityFigure {
  double value = kNoValue;
  std::string verdict;
};
struct PeakSuitabilityEntry {
  SuitabilityFigure plates, symmetry, resolution, signalToNoise, rsdRetentionTime, rsdArea;
};
// The limits the suitability was judged by; NaN for one that is not set.
struct SuitabilityLimits {
  double minPlates = kNoValue, minSymmetry = kNoValue, maxSymmetry = kNoValue,
         minResolution = kNoValue, minSignalToNoise = kNoValue, maxRsdTime = kNoValue,
         maxRsdArea = kNoValue, assayUpperLimit = kNoValue;
  int noiseWindowFactor = 0;
};
// Kept only for a run that computed the suitability; an entry recorded before it was kept has
// none.
struct SuitabilityEntry {
  bool present = false;
  std::vector<PeakSuitabilityEntry> peaks;  // the selected peaks, in time order
  SuitabilityLimits limits;
  std::string verdict;  // "not judged", "passed", "failed", "not all judged"
};

struct RunRecord {
  RecordContext context;
  std::string serialNumber;
  // "Section/Name" and the stored text, in the settings store's order ("SN" last).
  std::vector<std::pair<std::string, std::string>> settings;
  std::vector<FileEntry> files;
  // By index into files; only those that have one.
  std::vector<std::pair<std::size_t, FileDescription>> descriptions;
  std::vector<PeakEntry> perPeak;  // the peaks the statistics computed, at most three
  RunFigures figures;
  double driftUncertainty = kNoValue;  // AU/h, twice the slope's SD, with a detector record
  std::int32_t wavelength = 0;         // nm of the detector channel used, with a detector record
  SuitabilityEntry suitability;
};

// A listed file as a run's entry writes it, viewed where it is kept (a RunRecord, or a run and
// its trace) rather than copied: what it views must outlive it.
struct FileView {
  std::string_view path;
  bool readable = false;
  std::uint64_t sizeBytes = 0;
  std::string_view sha256Hex;
  std::int32_t status = 0;
  std::int32_t vial = 0;
  // A file with a description (see FileDescription): its format and its origins, where a key
  // given more than once stands with its last origin.
  bool described = false;
  std::string_view format;
  std::span<const std::pair<std::string, std::string>> origins;
};

// The files of a run's entry: how many, and the view of each by its index, which the text of a
// long list asks for from a few threads at once.
struct RunFiles {
  std::size_t count = 0;
  std::function<FileView(std::size_t index)> at;
};
// A record's own files, with its descriptions by index (the last one for a file stands); the
// record must outlive them.
RunFiles FilesOf(const RunRecord& record);

// A report file saved from a recorded run: it names the run by its entry's hash.
struct ReportRecord {
  RecordContext context;
  std::string serialNumber;
  std::string runHash;
  std::int64_t runSeq = 0;
  std::string path;
  std::string format;  // "pdf", "rtf" or "html"
  std::uint64_t sizeBytes = 0;
  std::string sha256Hex;
};

// An electronic signature put on a saved PDF report: the report before and after it, who
// signed with which certificate, when and meaning what.
struct SignatureRecord {
  RecordContext context;
  std::string serialNumber;
  std::string runHash;
  std::int64_t runSeq = 0;
  std::string path;
  std::string unsignedSha256;   // the report as saved, before any signature
  std::string beforeSha256;     // the file this signing started from
  std::uint64_t sizeBytes = 0;  // after signing
  std::string sha256Hex;        // after signing
  std::string meaning;          // "performed", "reviewed" or "approved"
  std::string signerSubject;
  std::string certSha256;
  std::string signingTime;  // as the signature shows it, with its UTC offset
};

enum class EntryKind { Run, Report, Signature, Unknown };

// The columns an entry is listed and found by. They repeat what the payload says; the
// verification checks that they still do.
struct EntryColumns {
  std::string serialNumber;
  std::int64_t seq = 0;  // 1, 2, ... within the serial number's chain
  EntryKind kind = EntryKind::Run;
  std::string recordedUtc;
  std::string user;
  std::string host;
  RunFigures figures;        // runs
  std::string refHash;       // reports and signatures: the run's hash
  std::string reportSha256;  // reports: the file's digest; signatures: the signed file's
  std::string prevHash;

  bool operator==(const EntryColumns& other) const = default;
};

// An entry as stored.
struct StoredEntry {
  std::int64_t id = 0;
  EntryColumns columns;
  std::string payload;  // the canonical text; empty when a listing did not ask for it
  std::string hash;     // SHA-256 of payload
};

// The previous hash of an entry that starts a chain.
extern const std::string kGenesisHash;

// The canonical text: a JSON object with its keys sorted, no blanks, shortest exact numbers,
// null for what is not a number. seq and prevHash are part of it.
std::string RunPayload(const RunRecord& record, std::int64_t seq, const std::string& prevHash);

// An entry's text, with its SHA-256 (hex) where its writer took it as it wrote (empty: not
// taken yet), and the columns it implies where its writer knows them (none: read from the text).
struct EntryText {
  std::string payload;
  std::string hash;
  std::optional<EntryColumns> columns;
};

// The text of a run's entry (RunPayload's, byte for byte), written before the entry's place in
// its chain is known: everything before the previous hash, the long list of files too, is
// written and hashed on construction, and Finish adds the rest once the chain's head is read.
// A long list is written in pieces on a few threads and hashed piece by piece as they come.
class RunEntryDraft {
 public:
  // files stands in for the record's own files and descriptions; both must outlive the draft.
  RunEntryDraft(const RunRecord& record, const RunFiles& files);
  ~RunEntryDraft();
  RunEntryDraft(const RunEntryDraft&) = delete;
  RunEntryDraft& operator=(const RunEntryDraft&) = delete;

  // The whole text and its hash; called once.
  EntryText Finish(std::int64_t seq, const std::string& prevHash);

 private:
  const RunRecord& record_;
  std::string text_;
  std::unique_ptr<Sha256> hash_;
};
std::string ReportPayload(const ReportRecord& record, std::int64_t seq,
                          const std::string& prevHash);
// The columns a payload implies; nullopt for a text that is not such a payload in its
// canonical form.
std::string SignaturePayload(const SignatureRecord& record, std::int64_t seq,
                             const std::string& prevHash);
std::optional<EntryColumns> ColumnsOfPayload(const std::string& payload);
// The same columns read straight from the text without building the whole object, for
// checking a long history: the keys in their sorted order, no blanks, the values the columns
// take checked as ColumnsOfPayload checks them, the others only skipped over as well formed.
// It does not insist on the canonical spelling of numbers (a text rewritten so must also have
// been given a new hash, which the chain shows).
std::optional<EntryColumns> ChainColumnsOfPayload(std::string_view payload);
// The whole run back from its payload (for showing one run); nullopt as above.
std::optional<RunRecord> RunOfPayload(const std::string& payload);
std::optional<ReportRecord> ReportOfPayload(const std::string& payload);
std::optional<SignatureRecord> SignatureOfPayload(const std::string& payload);

}  // namespace valdix::history
