// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/record.h"

#include <nlohmann/json.hpp>

namespace valdix::history {
namespace {

using nlohmann::json;

constexpr int kPayloadVersion = 1;

json Number(double value) { return std::isfinite(value) ? json(value) : json(nullptr); }

double NumberOf(const json& value) { return value.is_number() ? value.get<double>() : kNoValue; }

json FigureJson(const Figure& f) {
  if (!f.present) return nullptr;
  json j = {{"value", Number(f.value)}, {"limit", Number(f.limit)}, {"failed", f.failed}};
  // Only where it applies, so that the contents of every judged figure stay as they were.
  if (f.notJudged) j["notJudged"] = f.notJudgedReason;
  return j;
}

Figure FigureOf(const json& j) {
  Figure f;
  if (!j.is_object()) return f;
  f.present = true;
  f.value = NumberOf(j.at("value"));
  f.limit = NumberOf(j.at("limit"));
  f.failed = j.at("failed").get<bool>();
  if (const auto it = j.find("notJudged"); it != j.end()) {
    f.notJudged = true;
    f.notJudgedReason = it->get<std::string>();
  }
  return f;
}

json SuitabilityJson(const SuitabilityEntry& s) {
  const SuitabilityLimits& l = s.limits;
  json limits = {{"minPlates", Number(l.minPlates)},
                 {"minSymmetry", Number(l.minSymmetry)},
                 {"maxSymmetry", Number(l.maxSymmetry)},
                 {"minResolution", Number(l.minResolution)},
                 {"minSignalToNoise", Number(l.minSignalToNoise)},
                 {"maxRsdTime", Number(l.maxRsdTime)},
                 {"maxRsdArea", Number(l.maxRsdArea)},
                 {"assayUpperLimit", Number(l.assayUpperLimit)},
                 {"noiseWindowFactor", l.noiseWindowFactor}};
  json peaks = json::array();
  const auto figure = [](const SuitabilityFigure& f) {
    return json{{"value", Number(f.value)}, {"verdict", f.verdict}};
  };
  for (const PeakSuitabilityEntry& p : s.peaks) {
    peaks.push_back({{"plates", figure(p.plates)},
                     {"symmetry", figure(p.symmetry)},
                     {"resolution", figure(p.resolution)},
                     {"signalToNoise", figure(p.signalToNoise)},
                     {"rsdRetentionTime", figure(p.rsdRetentionTime)},
                     {"rsdArea", figure(p.rsdArea)}});
  }
  return {{"limits", limits}, {"peaks", peaks}, {"verdict", s.verdict}};
}

SuitabilityEntry SuitabilityOf(const json& j) {
  SuitabilityEntry s;
  s.present = true;
  const json& l = j.at("limits");
  s.limits.minPlates = NumberOf(l.at("minPlates"));
  s.limits.minSymmetry = NumberOf(l.at("minSymmetry"));
  s.limits.maxSymmetry = NumberOf(l.at("maxSymmetry"));
  s.limits.minResolution = NumberOf(l.at("minResolution"));
  s.limits.minSignalToNoise = NumberOf(l.at("minSignalToNoise"));
  s.limits.maxRsdTime = NumberOf(l.at("maxRsdTime"));
  s.limits.maxRsdArea = NumberOf(l.at("maxRsdArea"));
  s.limits.assayUpperLimit = NumberOf(l.at("assayUpperLimit"));
  s.limits.noiseWindowFactor = l.at("noiseWindowFactor").get<int>();
  const auto figure = [](const json& f) {
    return SuitabilityFigure{NumberOf(f.at("value")), f.at("verdict").get<std::string>()};
  };
  for (const json& p : j.at("peaks")) {
    s.peaks.push_back({figure(p.at("plates")), figure(p.at("symmetry")), figure(p.at("resolution")),
                       figure(p.at("signalToNoise")), figure(p.at("rsdRetentionTime")),
                       figure(p.at("rsdArea"))});
  }
  s.verdict = j.at("verdict").get<std::string>();
  return s;
}

bool SameNumber(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

json ContextJson(const RecordContext& c) {
  return {{"recordedUtc", c.recordedUtc},
          {"utcOffsetMinutes", c.utcOffsetMinutes},
          {"user", c.user},
          {"host", c.host},
          {"programVersion", c.programVersion}};
}

RecordContext ContextOf(const json& j) {
  RecordContext c;
  c.recordedUtc = j.at("recordedUtc").get<std::string>();
  c.utcOffsetMinutes = j.at("utcOffsetMinutes").get<int>();
  c.user = j.at("user").get<std::string>();
  c.host = j.at("host").get<std::string>();
  c.programVersion = j.at("programVersion").get<std::string>();
  return c;
}

// Texts that are not valid UTF-8 (a path from the command line) are replaced, never fatal;
// the replaced text is what is kept and hashed.
std::string Canonical(const json& j) {
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Parses a payload that must be in its canonical form.
std::optional<json> ParseCanonical(const std::string& payload) {
  json j = json::parse(payload, nullptr, false);
  if (j.is_discarded() || !j.is_object() || Canonical(j) != payload) return std::nullopt;
  if (!j.contains("v") || j["v"] != kPayloadVersion) return std::nullopt;
  return j;
}

}  // namespace

const std::string kGenesisHash(64, '0');

bool Figure::operator==(const Figure& other) const {
  return present == other.present && SameNumber(value, other.value) &&
         SameNumber(limit, other.limit) && failed == other.failed && notJudged == other.notJudged;
}

std::string RunPayload(const RunRecord& r, std::int64_t seq, const std::string& prevHash) {
  json j = ContextJson(r.context);
  j["v"] = kPayloadVersion;
  j["kind"] = "run";
  j["seq"] = seq;
  j["prev"] = prevHash;
  j["serialNumber"] = r.serialNumber;
  json settings = json::array();
  for (const auto& [name, value] : r.settings) settings.push_back(json::array({name, value}));
  j["settings"] = settings;
  json files = json::array();
  for (const FileEntry& f : r.files) {
    files.push_back({{"path", f.path},
                     {"readable", f.readable},
                     {"size", f.readable ? json(f.sizeBytes) : json(nullptr)},
                     {"sha256", f.readable ? json(f.sha256Hex) : json(nullptr)},
                     {"status", f.status},
                     {"vial", f.vial}});
  }
  j["files"] = files;
  json peaks = json::array();
  for (const PeakEntry& p : r.perPeak) {
    peaks.push_back({{"meanRetentionTime", Number(p.meanRetentionTime)},
                     {"sdRetentionTime", Number(p.sdRetentionTime)},
                     {"rsdRetentionTime", Number(p.rsdRetentionTime)},
                     {"meanArea", Number(p.meanArea)},
                     {"sdArea", Number(p.sdArea)},
                     {"rsdArea", Number(p.rsdArea)}});
  }
  j["perPeak"] = peaks;
  j["drift"] = FigureJson(r.figures.drift);
  j["noise"] = FigureJson(r.figures.noise);
  j["rsdRetentionTime"] = FigureJson(r.figures.rsdRetentionTime);
  j["rsdArea"] = FigureJson(r.figures.rsdArea);
  j["driftUncertainty"] = Number(r.driftUncertainty);
  j["wavelength"] = r.wavelength;
  // Only for a run that computed it, so that the contents of every other run stay as they were.
  if (r.suitability.present) j["suitability"] = SuitabilityJson(r.suitability);
  return Canonical(j);
}

std::string ReportPayload(const ReportRecord& r, std::int64_t seq, const std::string& prevHash) {
  json j = ContextJson(r.context);
  j["v"] = kPayloadVersion;
  j["kind"] = "report";
  j["seq"] = seq;
  j["prev"] = prevHash;
  j["serialNumber"] = r.serialNumber;
  j["run"] = r.runHash;
  j["runSeq"] = r.runSeq;
  j["path"] = r.path;
  j["format"] = r.format;
  j["size"] = r.sizeBytes;
  j["sha256"] = r.sha256Hex;
  return Canonical(j);
}

std::string SignaturePayload(const SignatureRecord& r, std::int64_t seq,
                             const std::string& prevHash) {
  json j = ContextJson(r.context);
  j["v"] = kPayloadVersion;
  j["kind"] = "signature";
  j["seq"] = seq;
  j["prev"] = prevHash;
  j["serialNumber"] = r.serialNumber;
  j["run"] = r.runHash;
  j["runSeq"] = r.runSeq;
  j["path"] = r.path;
  j["unsignedSha256"] = r.unsignedSha256;
  j["beforeSha256"] = r.beforeSha256;
  j["size"] = r.sizeBytes;
  j["sha256"] = r.sha256Hex;
  j["meaning"] = r.meaning;
  j["signer"] = r.signerSubject;
  j["certSha256"] = r.certSha256;
  j["signingTime"] = r.signingTime;
  return Canonical(j);
}

std::optional<EntryColumns> ColumnsOfPayload(const std::string& payload) {
  const std::optional<json> parsed = ParseCanonical(payload);
  if (!parsed) return std::nullopt;
  const json& j = *parsed;
  try {
    EntryColumns c;
    const std::string kind = j.at("kind").get<std::string>();
    if (kind == "run") {
      c.kind = EntryKind::Run;
      c.figures.drift = FigureOf(j.at("drift"));
      c.figures.noise = FigureOf(j.at("noise"));
      c.figures.rsdRetentionTime = FigureOf(j.at("rsdRetentionTime"));
      c.figures.rsdArea = FigureOf(j.at("rsdArea"));
    } else if (kind == "report") {
      c.kind = EntryKind::Report;
      c.refHash = j.at("run").get<std::string>();
      c.reportSha256 = j.at("sha256").get<std::string>();
    } else if (kind == "signature") {
      c.kind = EntryKind::Signature;
      c.refHash = j.at("run").get<std::string>();
      c.reportSha256 = j.at("sha256").get<std::string>();
    } else {
      return std::nullopt;
    }
    c.serialNumber = j.at("serialNumber").get<std::string>();
    c.seq = j.at("seq").get<std::int64_t>();
    c.prevHash = j.at("prev").get<std::string>();
    c.recordedUtc = j.at("recordedUtc").get<std::string>();
    c.user = j.at("user").get<std::string>();
    c.host = j.at("host").get<std::string>();
    return c;
  } catch (const json::exception&) {
    return std::nullopt;
  }
}

std::optional<RunRecord> RunOfPayload(const std::string& payload) {
  const std::optional<json> parsed = ParseCanonical(payload);
  if (!parsed || parsed->value("kind", "") != "run") return std::nullopt;
  const json& j = *parsed;
  try {
    RunRecord r;
    r.context = ContextOf(j);
    r.serialNumber = j.at("serialNumber").get<std::string>();
    for (const json& s : j.at("settings")) {
      r.settings.emplace_back(s.at(0).get<std::string>(), s.at(1).get<std::string>());
    }
    for (const json& f : j.at("files")) {
      FileEntry e;
      e.path = f.at("path").get<std::string>();
      e.readable = f.at("readable").get<bool>();
      if (e.readable) {
        e.sizeBytes = f.at("size").get<std::uint64_t>();
        e.sha256Hex = f.at("sha256").get<std::string>();
      }
      e.status = f.at("status").get<std::int32_t>();
      e.vial = f.at("vial").get<std::int32_t>();
      r.files.push_back(std::move(e));
    }
    for (const json& p : j.at("perPeak")) {
      r.perPeak.push_back({NumberOf(p.at("meanRetentionTime")), NumberOf(p.at("sdRetentionTime")),
                           NumberOf(p.at("rsdRetentionTime")), NumberOf(p.at("meanArea")),
                           NumberOf(p.at("sdArea")), NumberOf(p.at("rsdArea"))});
    }
    r.figures.drift = FigureOf(j.at("drift"));
    r.figures.noise = FigureOf(j.at("noise"));
    r.figures.rsdRetentionTime = FigureOf(j.at("rsdRetentionTime"));
    r.figures.rsdArea = FigureOf(j.at("rsdArea"));
    r.driftUncertainty = NumberOf(j.at("driftUncertainty"));
    r.wavelength = j.at("wavelength").get<std::int32_t>();
    if (const auto it = j.find("suitability"); it != j.end()) r.suitability = SuitabilityOf(*it);
    return r;
  } catch (const json::exception&) {
    return std::nullopt;
  }
}

std::optional<ReportRecord> ReportOfPayload(const std::string& payload) {
  const std::optional<json> parsed = ParseCanonical(payload);
  if (!parsed || parsed->value("kind", "") != "report") return std::nullopt;
  const json& j = *parsed;
  try {
    ReportRecord r;
    r.context = ContextOf(j);
    r.serialNumber = j.at("serialNumber").get<std::string>();
    r.runHash = j.at("run").get<std::string>();
    r.runSeq = j.at("runSeq").get<std::int64_t>();
    r.path = j.at("path").get<std::string>();
    r.format = j.at("format").get<std::string>();
    r.sizeBytes = j.at("size").get<std::uint64_t>();
    r.sha256Hex = j.at("sha256").get<std::string>();
    return r;
  } catch (const json::exception&) {
    return std::nullopt;
  }
}

std::optional<SignatureRecord> SignatureOfPayload(const std::string& payload) {
  const std::optional<json> parsed = ParseCanonical(payload);
  if (!parsed || parsed->value("kind", "") != "signature") return std::nullopt;
  const json& j = *parsed;
  try {
    SignatureRecord r;
    r.context = ContextOf(j);
    r.serialNumber = j.at("serialNumber").get<std::string>();
    r.runHash = j.at("run").get<std::string>();
    r.runSeq = j.at("runSeq").get<std::int64_t>();
    r.path = j.at("path").get<std::string>();
    r.unsignedSha256 = j.at("unsignedSha256").get<std::string>();
    r.beforeSha256 = j.at("beforeSha256").get<std::string>();
    r.sizeBytes = j.at("size").get<std::uint64_t>();
    r.sha256Hex = j.at("sha256").get<std::string>();
    r.meaning = j.at("meaning").get<std::string>();
    r.signerSubject = j.at("signer").get<std::string>();
    r.certSha256 = j.at("certSha256").get<std::string>();
    r.signingTime = j.at("signingTime").get<std::string>();
    return r;
  } catch (const json::exception&) {
    return std::nullopt;
  }
}

}  // namespace valdix::history
