// SPDX-License-Identifier: GPL-3.0-or-later
// valdix-cli and the qualification history: recording each run and each saved report, and the
// "history" commands that list, verify and search it.
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <nlohmann/json.hpp>

#include "base/format.h"
#include "base/utf8.h"
#include "cli/cli.h"
#include "history/after_run.h"
#include "history/file_digest.h"
#include "history/listing.h"
#include "platform/app_data.h"
#include "platform/native_path.h"
#include "platform/qsettings_store.h"
#include "platform/regional.h"
#include "report/trace.h"

namespace valdix::cli {
namespace {

using nlohmann::json;

struct HistoryOptions {
  std::optional<QString> settingsFile;
  std::optional<QString> serialNumber;
  QString since;
  bool json = false;
  bool csv = false;
  QString command;  // "", "verify" or "find-report"
  QString reportFile;
};

// Parses what follows "history". Returns an error text, empty when the arguments are good.
QString ParseHistoryArguments(const QStringList& arguments, HistoryOptions& o) {
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    QString arg = arguments[i];
    std::optional<QString> inlineValue;
    if (arg.startsWith(QLatin1String("--"))) {
      if (const qsizetype eq = arg.indexOf(u'='); eq > 0) {
        inlineValue = arg.mid(eq + 1);
        arg = arg.left(eq);
      }
    }
    const auto value = [&]() -> std::optional<QString> {
      if (inlineValue) return inlineValue;
      if (i + 1 >= arguments.size()) return std::nullopt;
      return arguments[++i];
    };
    if ((arg == QLatin1String("--json") || arg == QLatin1String("--csv")) && !inlineValue) {
      (arg == QLatin1String("--json") ? o.json : o.csv) = true;
    } else if (arg == QLatin1String("--sn") || arg == QLatin1String("--since") ||
               arg == QLatin1String("--settings")) {
      const std::optional<QString> v = value();
      if (!v || (arg != QLatin1String("--sn") && v->isEmpty())) return arg + " needs a value";
      if (arg == QLatin1String("--sn")) {
        o.serialNumber = *v;
      } else if (arg == QLatin1String("--since")) {
        o.since = *v;
      } else {
        o.settingsFile = *v;
      }
    } else if (arg.startsWith(QLatin1String("--"))) {
      return "unknown option " + arguments[i];
    } else if (o.command.isEmpty() &&
               (arg == QLatin1String("verify") || arg == QLatin1String("find-report"))) {
      o.command = arg;
      if (arg == QLatin1String("find-report")) {
        if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty()) {
          return QStringLiteral("find-report needs a report file");
        }
        o.reportFile = arguments[++i];
      }
    } else {
      return "unexpected argument " + arg;
    }
  }
  if (o.json && o.csv) return QStringLiteral("--json and --csv exclude each other");
  if (!o.command.isEmpty() && (o.json || o.csv || o.serialNumber || !o.since.isEmpty())) {
    return "--sn, --since, --json and --csv belong to the listing, not to " + o.command;
  }
  if (!o.since.isEmpty()) {
    // A date, or a date and time, in UTC; compared with the recorded UTC texts.
    const QDate date = QDate::fromString(o.since, Qt::ISODate);
    const QDateTime time = QDateTime::fromString(o.since, Qt::ISODate);
    if (date.isValid()) {
      o.since = date.toString(Qt::ISODate);
    } else if (time.isValid()) {
      o.since = time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    } else {
      return "--since: not a date (YYYY-MM-DD or YYYY-MM-DDTHH:MM:SS, UTC): " + o.since;
    }
  }
  return QString();
}

json Number(double value) { return std::isfinite(value) ? json(value) : json(nullptr); }

json FigureJson(const history::Figure& f) {
  if (!f.present) return nullptr;
  json j = {{"value", Number(f.value)}, {"limit", Number(f.limit)}, {"failed", f.failed}};
  if (f.notJudged) j["notJudged"] = true;
  return j;
}

std::string RunsJson(const std::vector<history::RunRow>& rows) {
  json out = json::array();
  for (const history::RunRow& row : rows) {
    const history::EntryColumns& c = row.run.columns;
    json reports = json::array();
    for (const history::StoredEntry& r : row.reports) {
      const std::optional<history::ReportRecord> report = history::ReportOfPayload(r.payload);
      reports.push_back({{"sha256", r.columns.reportSha256},
                         {"recordedUtc", r.columns.recordedUtc},
                         {"path", report ? json(report->path) : json(nullptr)},
                         {"format", report ? json(report->format) : json(nullptr)},
                         {"hash", r.hash}});
    }
    // The whole record as it was written.
    json record = json::parse(row.run.payload, nullptr, false);
    out.push_back({{"serialNumber", c.serialNumber},
                   {"seq", c.seq},
                   {"recordedUtc", c.recordedUtc},
                   {"user", c.user},
                   {"host", c.host},
                   {"drift", FigureJson(c.figures.drift)},
                   {"noise", FigureJson(c.figures.noise)},
                   {"rsdRetentionTime", FigureJson(c.figures.rsdRetentionTime)},
                   {"rsdArea", FigureJson(c.figures.rsdArea)},
                   {"reports", reports},
                   {"hash", row.run.hash},
                   {"record", record.is_discarded() ? json(nullptr) : record}});
  }
  return out.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

int Verify(history::HistoryStore& store) {
  const history::VerifyResult v = store.Verify();
  const std::string where = store.Where().Describe();
  // An emptied store passes every chain check; it is no history to vouch for.
  if (v.ok() && v.entries == 0) {
    PrintOut("No history at " + where + ": it holds no entries.\n");
    return kExitFailed;
  }
  if (v.ok()) {
    PrintOut("History at " + where + ": " + FormatInteger(v.entries) + " entries of " +
             FormatInteger(v.chains) + (v.chains == 1 ? " serial number" : " serial numbers") +
             ", every chain intact.\n");
    return kExitCompleted;
  }
  std::string text = "History at " + where + ": BROKEN.\n";
  for (const history::VerifyResult::Break& b : v.breaks) {
    text += "  serial number \"" + VisibleControls(b.serialNumber) + "\"";
    if (b.seq > 0) text += ", entry " + FormatInteger(b.seq);
    if (!b.recordedUtc.empty()) text += " (recorded " + b.recordedUtc + ")";
    text += ": " + b.reason + "\n";
  }
  PrintOut(text);
  return kExitFailed;
}

int FindReport(history::HistoryStore& store, const QString& file) {
  const std::string path = VisibleControls(QDir::toNativeSeparators(file).toStdString());
  const history::FileDigest digest = history::DigestOfFile(NativeFromPath(file));
  if (!digest.readable) {
    PrintError("valdix-cli: cannot read " + path);
    return kExitFailed;
  }
  const std::vector<history::StoredEntry> reports = store.ReportsWithDigest(digest.sha256Hex);
  if (reports.empty()) {
    PrintOut("No recorded run saved " + path + " (SHA-256 " + digest.sha256Hex + ").\n");
    return kExitFailed;
  }
  std::string text;
  for (const history::StoredEntry& r : reports) {
    const std::optional<history::ReportRecord> report = history::ReportOfPayload(r.payload);
    const std::optional<history::StoredEntry> run = store.EntryWithHash(r.columns.refHash);
    text += path + " was saved";
    if (report) text += " as " + VisibleControls(report->path);
    text += " on " + r.columns.recordedUtc + " by " + VisibleControls(r.columns.user) + "@" +
            VisibleControls(r.columns.host) + "\n";
    if (run) {
      const std::vector<history::RunRow> rows = history::GroupRuns({*run});
      text += "  from the run " + history::RunsText(rows, valdix::DecimalSeparator());
    } else {
      text += "  from a run that is not in the history (run " + r.columns.refHash + ")\n";
    }
  }
  PrintOut(text);
  return kExitCompleted;
}

// Nothing is recorded there: the listing shows nothing, as for an empty history; verify and
// find-report have nothing to vouch for, a failure.
int NoHistory(const HistoryOptions& o, const history::Location& where) {
  const std::string text = "No history at " + where.Describe() + ".";
  if (o.command == QLatin1String("find-report")) {
    PrintOut(text + " No recorded run saved " +
             VisibleControls(QDir::toNativeSeparators(o.reportFile).toStdString()) + ".\n");
    return kExitFailed;
  }
  if (!o.command.isEmpty()) {
    PrintOut(text + "\n");
    return kExitFailed;
  }
  if (o.json) {
    PrintOut(RunsJson({}));
  } else if (o.csv) {
    PrintOut(history::RunsCsv({}));
  }
  if (o.json || o.csv) {
    PrintError("valdix-cli: " + text);
  } else {
    PrintOut(text + "\n");
  }
  return kExitCompleted;
}

}  // namespace

history::Location HistoryLocationOf(SettingsStore& store) {
  return history::LocationFromSettings(store, DefaultHistoryFile());
}

int RunHistoryCommand(const QStringList& arguments) {
  HistoryOptions o;
  const QString error = ParseHistoryArguments(arguments, o);
  if (!error.isEmpty()) {
    PrintError(("valdix-cli history: " + error + "\n" + UsageText()).toStdString());
    return kExitUsage;
  }
  std::unique_ptr<QSettingsStore> settings;
  if (o.settingsFile) {
    const QFileInfo info(*o.settingsFile);
    if (!info.isFile() || !info.isReadable()) {
      PrintError("Cannot read the settings file " +
                 VisibleControls(QDir::toNativeSeparators(*o.settingsFile).toStdString()));
      return kExitFailed;
    }
    settings = std::make_unique<QSettingsStore>(*o.settingsFile);
  } else {
    settings = std::make_unique<QSettingsStore>();
  }
  try {
    const history::Location where = HistoryLocationOf(*settings);
    std::unique_ptr<history::HistoryStore> store;
    try {
      store = history::OpenStore(where, history::OpenMode::ReadOnly);
    } catch (const history::NoHistoryError&) {
      return NoHistory(o, where);
    }
    for (const std::string& warning : store->Warnings()) {
      PrintError("valdix-cli: warning: " + warning);
    }
    if (o.command == QLatin1String("verify")) return Verify(*store);
    if (o.command == QLatin1String("find-report")) return FindReport(*store, o.reportFile);

    history::Query query;
    if (o.serialNumber) query.serialNumber = o.serialNumber->toStdString();
    query.sinceUtc = o.since.toStdString();
    query.withPayload = o.json;
    const std::vector<history::RunRow> rows = history::GroupRuns(store->Entries(query));
    if (o.json) {
      PrintOut(RunsJson(rows));
    } else if (o.csv) {
      PrintOut(history::RunsCsv(rows));
    } else if (rows.empty()) {
      PrintOut("No recorded runs in the history at " + where.Describe() + ".\n");
    } else {
      PrintOut(history::RunsText(rows, valdix::DecimalSeparator()));
    }
    return kExitCompleted;
  } catch (const std::exception& e) {
    PrintError(std::string("valdix-cli: ") + e.what());
    return kExitFailed;
  }
}

}  // namespace valdix::cli
