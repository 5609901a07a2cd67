// SPDX-License-Identifier: GPL-3.0-or-later
// "valdix-cli sign" and "valdix-cli verify-report": electronic signatures on a saved PDF
// report, each one recorded in the history, and the check of every signature in a report.
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <fstream>
#include <iterator>
#include <memory>

#include "base/file_io.h"
#include "base/format.h"
#include "base/secret_input.h"
#include "base/sha256.h"
#include "base/string_table.h"
#include "base/utf8.h"
#include "cli/cli.h"
#include "cli/module_loader.h"
#include "history/after_run.h"
#include "history/signature_witness.h"
#include "history/store.h"
#include "platform/app_data.h"
#include "platform/native_path.h"
#include "platform/qsettings_store.h"
#include "report/export.h"
#include "sign/signing.h"

namespace valdix::cli {
namespace {

struct SignOptions {
  std::optional<QString> settingsFile;
  std::optional<QString> p12;
  std::optional<QString> trust;
  std::optional<sign::Meaning> meaning;
  bool passwordStdin = false;
  QString report;
};

// Parses what follows the command; `signing` tells sign's options from verify-report's.
QString ParseSignArguments(const QStringList& arguments, bool signing, SignOptions& o) {
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const OptionArg option = SplitOption(arguments[i]);
    const QString& arg = option.name;
    const std::optional<QString>& inlineValue = option.inlineValue;
    const auto value = [&] { return TakeOptionValue(option, arguments, i); };
    if (signing && arg == QLatin1String("--password-stdin") && !inlineValue) {
      o.passwordStdin = true;
    } else if (arg == QLatin1String("--password")) {
      return QStringLiteral(
          "a password is never taken from the command line: it is asked on the terminal, or "
          "read from standard input with --password-stdin");
    } else if (arg == QLatin1String("--settings") ||
               (signing && (arg == QLatin1String("--p12") || arg == QLatin1String("--meaning"))) ||
               (!signing && arg == QLatin1String("--trust"))) {
      const std::optional<QString> v = value();
      if (!v || v->isEmpty()) return arg + " needs a value";
      if (arg == QLatin1String("--settings")) {
        o.settingsFile = *v;
      } else if (arg == QLatin1String("--p12")) {
        o.p12 = *v;
      } else if (arg == QLatin1String("--trust")) {
        o.trust = *v;
      } else {
        o.meaning = sign::MeaningOfName(v->toStdString());
        if (!o.meaning) return "--meaning must be performed, reviewed or approved, not " + *v;
      }
    } else if (arg.startsWith(QLatin1String("--"))) {
      return "unknown option " + arguments[i];
    } else if (o.report.isEmpty() && !arg.isEmpty()) {
      o.report = arg;
    } else {
      return "unexpected argument " + arg;
    }
  }
  if (o.report.isEmpty()) return QStringLiteral("no report file given");
  if (signing && !o.p12) return QStringLiteral("--p12 FILE is needed");
  if (signing && !o.meaning) return QStringLiteral("--meaning is needed");
  return {};
}

std::string Shown(const QString& path) {
  return VisibleControls(QDir::toNativeSeparators(path).toStdString());
}

bool ReadWholeFile(const QString& path, std::string& bytes) {
  std::ifstream file;
  if (!OpenForReading(PathFromUtf8(path.toStdString()), file)) return false;
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

// The signing module of this build, checked before it is loaded.
const sign::Module* LoadSigningModule(std::string& problem) {
#ifdef VALDIX_CLI_SIGN_MODULE
  return LoadModule<sign::Module>(SigningModuleFile(), problem);
#else
  problem = "This build of valdix-cli cannot sign or verify reports";
  return nullptr;
#endif
}

// The settings store of the options; nullptr with a message printed when it cannot be read.
std::unique_ptr<QSettingsStore> SettingsOf(const SignOptions& o) {
  if (!o.settingsFile) return std::make_unique<QSettingsStore>();
  const QFileInfo info(*o.settingsFile);
  if (!info.isFile() || !info.isReadable()) {
    PrintError("Cannot read the settings file " + Shown(*o.settingsFile));
    return nullptr;
  }
  return std::make_unique<QSettingsStore>(*o.settingsFile);
}

std::string SignatureLine(std::size_t index, const sign::SignatureCheck& s) {
  std::string line =
      FormatInteger(static_cast<long long>(index) + 1) + ". " +
      (s.reason.empty() ? "Signed by" : VisibleControls(s.reason)) + " " +
      VisibleControls(s.signer.commonName.empty() ? "(no name)" : s.signer.commonName) + ", " +
      VisibleControls(s.timeText) + "\n";
  line += "   subject " + VisibleControls(s.signer.subject) + "\n";
  line += "   certificate SHA-256 " + s.signer.certSha256 + "\n";
  line += "   " + std::string(s.intact ? "intact" : "NOT INTACT: " + s.problem) + "; " +
          (s.chained ? "chains to a trust anchor" : VisibleControls(s.chainStatus)) + "\n";
  return line;
}

}  // namespace

int RunSignCommand(const QStringList& arguments) {
  SignOptions o;
  if (const QString error = ParseSignArguments(arguments, true, o); !error.isEmpty()) {
    PrintError(("valdix-cli sign: " + error + "\n" + UsageText()).toStdString());
    return kExitUsage;
  }
  const std::unique_ptr<QSettingsStore> settings = SettingsOf(o);
  if (!settings) return kExitFailed;
  std::string pdf, pkcs12;
  if (!ReadWholeFile(o.report, pdf)) {
    PrintError("valdix-cli sign: cannot read the report " + Shown(o.report));
    return kExitFailed;
  }
  if (!ReadWholeFile(*o.p12, pkcs12)) {
    PrintError("valdix-cli sign: cannot read the certificate file " + Shown(*o.p12));
    return kExitFailed;
  }
  std::string problem;
  const sign::Module* module = LoadSigningModule(problem);
  if (module == nullptr) {
    PrintError("valdix-cli: " + problem + "; no report can be signed");
    return kExitFailed;
  }
  try {
    sign::SignRequest request;
    request.policy = sign::PolicyOf(*settings);
    const history::Location where = HistoryLocationOf(*settings);
    request.pdf = pdf;
    request.pkcs12 = pkcs12;
    request.meaning = *o.meaning;
    const QDateTime now = QDateTime::currentDateTime();
    request.timeUtc = now.toSecsSinceEpoch();
    request.utcOffsetMinutes = now.offsetFromUtc() / 60;
    sign::SignResult result;
    {
      Secret password;
      const bool read =
          o.passwordStdin
              ? ReadPasswordFromStdin(password, problem)
              : ReadPasswordFromTerminal("Password for " + Shown(*o.p12) + ": ", password, problem);
      if (!read) {
        PrintError("valdix-cli sign: " + problem);
        return kExitFailed;
      }
      request.password = password.view();
      problem = module->signPdf(request, result);
      request.password = {};
    }  // the password is wiped here
    if (!problem.empty()) {
      PrintError("valdix-cli sign: " + Shown(o.report) + ": " + problem);
      return kExitFailed;
    }
    const std::string beforeSha = Sha256Hex(pdf);
    const sign::Verification after = module->verifyPdf(result.pdf, request.policy);
    SaveFileAtomically(o.report.toStdString(), result.pdf);
    std::string text = "Signed " + Shown(o.report) + ": " + sign::MeaningCaption(*o.meaning) + " " +
                       VisibleControls(result.signer.commonName) + ", " + result.timeText +
                       "\n  certificate SHA-256 " + result.signer.certSha256 + "\n";

    history::SignatureRecord record;
    record.context = history::CurrentContext();
    record.path = SavedReportPathOf(o.report).shown;
    record.unsignedSha256 = after.unsignedSha256;
    record.beforeSha256 = beforeSha;
    record.sizeBytes = result.pdf.size();
    record.sha256Hex = after.fileSha256;
    record.meaning = sign::MeaningName(*o.meaning);
    record.signerSubject = result.signer.subject;
    record.certSha256 = result.signer.certSha256;
    record.signingTime = result.timeText;
    int status = kExitCompleted;
    if (const std::optional<history::StoredEntry> entry =
            history::RecordSigning(where, record, problem)) {
      text += "  recorded in the history as entry #" + FormatInteger(entry->columns.seq) + " of " +
              VisibleControls(entry->columns.serialNumber) + "\n";
    } else {
      PrintError("valdix-cli sign: the signing was not recorded in the history: " + problem);
      status = kExitFailed;
    }
    PrintOut(text);
    return status;
  } catch (const std::exception& e) {
    PrintError(std::string("valdix-cli sign: ") + e.what());
    return kExitFailed;
  }
}

int RunVerifyReportCommand(const QStringList& arguments) {
  SignOptions o;
  if (const QString error = ParseSignArguments(arguments, false, o); !error.isEmpty()) {
    PrintError(("valdix-cli verify-report: " + error + "\n" + UsageText()).toStdString());
    return kExitUsage;
  }
  const std::unique_ptr<QSettingsStore> settings = SettingsOf(o);
  if (!settings) return kExitFailed;
  std::string pdf;
  if (!ReadWholeFile(o.report, pdf)) {
    PrintError("valdix-cli verify-report: cannot read the report " + Shown(o.report));
    return kExitFailed;
  }
  std::string problem;
  const sign::Module* module = LoadSigningModule(problem);
  if (module == nullptr) {
    PrintError("valdix-cli: " + problem + "; no report can be verified");
    return kExitFailed;
  }
  try {
    sign::Policy policy = sign::PolicyOf(*settings);
    if (o.trust) policy.trustAnchorsFile = o.trust->toStdString();
    const sign::Verification v = module->verifyPdf(pdf, policy);
    std::string text = Shown(o.report) + "\n";
    if (v.pdf && v.signatures.empty()) text += "No signature.\n";
    // The signatures' lines go here, once the history has said which entry records each.
    const std::size_t signaturesAt = text.size();
    std::vector<std::string> problems = v.problems;
    history::SignatureWitness witness;
    if (v.pdf) {
      const history::Location where = HistoryLocationOf(*settings);
      const std::string unsignedText = "the unsigned report (SHA-256 " + v.unsignedSha256 + ")";
      try {
        const std::unique_ptr<history::HistoryStore> store =
            history::OpenStore(where, history::OpenMode::ReadOnly);
        witness =
            history::WitnessSignatures(*store, v.unsignedSha256, history::PresentedSignatures(v));
        problems.insert(problems.end(), witness.problems.begin(), witness.problems.end());
        const std::optional<history::StoredEntry>& run = witness.run;
        if (run) {
          text += "Run #" + FormatInteger(run->columns.seq) + " of " +
                  VisibleControls(run->columns.serialNumber) + ", recorded " +
                  run->columns.recordedUtc + " (run " + run->hash + "), saved " + unsignedText +
                  "\n";
        } else {
          text += "No run of the history at " + where.Describe() + " saved " + unsignedText + "\n";
        }
      } catch (const history::NoHistoryError&) {
        text +=
            "No history at " + where.Describe() + ": no run is known for " + unsignedText + "\n";
      } catch (const history::HistoryError& e) {
        // Without its second witness the report cannot be called complete.
        problems.push_back(history::WitnessUnavailableText(e.what()));
      }
    }
    std::string signatureLines;
    for (std::size_t i = 0; i < v.signatures.size(); ++i) {
      signatureLines += SignatureLine(i, v.signatures[i]);
      if (i < witness.entryOf.size() && witness.entryOf[i]) {
        signatureLines +=
            "   " +
            Translated("valdix-cli-verify-recorded", "recorded as %1",
                       {history::RecordedSigningText(witness.recorded[*witness.entryOf[i]])}) +
            "\n";
      }
    }
    text.insert(signaturesAt, signatureLines);
    // Nothing to vouch for is not a verified report.
    if (v.pdf && v.signatures.empty()) problems.push_back("the report carries no signature");
    for (const std::string& p : problems) text += "FAILED: " + VisibleControls(p) + "\n";
    if (problems.empty()) text += "Every signature is intact and trusted.\n";
    PrintOut(text);
    return problems.empty() ? kExitCompleted : kExitFailed;
  } catch (const std::exception& e) {
    PrintError(std::string("valdix-cli verify-report: ") + e.what());
    return kExitFailed;
  }
}

}  // namespace valdix::cli
