// SPDX-License-Identifier: GPL-3.0-or-later
// "valdix-cli sign" and "valdix-cli verify-report": electronic signatures on a saved PDF
// report, each one recorded in the history, and the check of every signature in a report.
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
#include "platform/language.h"
#include "platform/native_path.h"
#include "platform/qsettings_store.h"
#include "platform/regional.h"
#include "report/export.h"
#include "sign/signing.h"

namespace valdix::cli {
namespace {

// Filled by ParseSignArguments for both commands: p12, meaning and passwordStdin can only be set
// by sign, trust only by verify-report. An empty optional means the option was not given. Once
// parsing for sign has succeeded, p12 and meaning are known to be set, and RunSignCommand
// dereferences them without a further test.
struct SignOptions {
  std::optional<QString> settingsFile;
  std::optional<QString> p12;
  std::optional<QString> trust;
  std::optional<sign::Meaning> meaning;
  bool passwordStdin = false;
  QString report;
};

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Parses what follows the command; `signing` tells sign's options from verify-report's.
QString ParseSignArguments(const QStringList& arguments, bool signing, SignOptions& o) {
  // The result is the error text, and an empty string means success. A repeated option overwrites
  // its earlier value, while a second report path is an error.
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const OptionArg option = SplitOption(arguments[i]);
    const QString& arg = option.name;
    const std::optional<QString>& inlineValue = option.inlineValue;
    // Taking the value is deferred until a branch knows that its option needs one, so flags and
    // the report path never call this.
    const auto value = [&] { return TakeOptionValue(option, arguments, i); };
    // With an inline value, as in --password-stdin=x, this branch is skipped and the argument ends
    // up as an unknown option further down.
    if (signing && arg == QLatin1String("--password-stdin") && !inlineValue) {
      o.passwordStdin = true;
    } else if (arg == QLatin1String("--password")) {
      // Refused for both commands, because a command line can show up in shell history and process
      // listings. The message leaves the argument out, so a password typed there is not echoed.
      return Text(Translated("valdix-cli-password-argument",
                             "a password is never taken from the command line: it is asked on the "
                             "terminal, or read from standard input with --password-stdin"));
    } else if (arg == QLatin1String("--settings") ||
               (signing && (arg == QLatin1String("--p12") || arg == QLatin1String("--meaning"))) ||
               (!signing && arg == QLatin1String("--trust"))) {
      const std::optional<QString> v = value();
      // An empty value counts as missing, so a path option that is set is never an empty string.
      if (!v || v->isEmpty()) {
        return Text(Translated("valdix-cli-needs-value", "%1 needs a value", {arg.toStdString()}));
      }
      if (arg == QLatin1String("--settings")) {
        o.settingsFile = *v;
      } else if (arg == QLatin1String("--p12")) {
        o.p12 = *v;
      } else if (arg == QLatin1String("--trust")) {
        o.trust = *v;
      } else {
        // Only --meaning can reach this branch, because the condition above admits no other name.
        // An option added to that condition needs its own branch before this one.
        o.meaning = sign::MeaningOfName(v->toStdString());
        if (!o.meaning) {
          return Text(Translated("valdix-cli-meaning-unknown",
                                 "--meaning must be performed, reviewed or approved, not %1",
                                 {v->toStdString()}));
        }
      }
    } else if (arg.startsWith(QLatin1String("--"))) {
      // The whole argument is quoted here, inline value included. Options that belong to the other
      // command land here too, such as --trust given to sign.
      return Text(Translated("valdix-cli-unknown-option", "unknown option %1",
                             {arguments[i].toStdString()}));
    } else if (o.report.isEmpty() && !arg.isEmpty()) {
      // The first argument that is not an option becomes the report. A second one, or an empty
      // one, falls through to the error below. Only a leading "--" marks an option, so a single
      // dash is taken as part of a path.
      o.report = arg;
    } else {
      return Text(Translated("valdix-cli-unexpected-argument", "unexpected argument %1",
                             {arg.toStdString()}));
    }
  }
  // Required items are checked after the loop, so options and the report may come in whatever
  // order.
  if (o.report.isEmpty()) return Text(Translated("valdix-cli-no-report", "no report file given"));
  if (signing && !o.p12) return Text(Translated("valdix-cli-p12-needed", "--p12 FILE is needed"));
  if (signing && !o.meaning) {
    return Text(Translated("valdix-cli-meaning-needed", "--meaning is needed"));
  }
  return {};
}

// For messages only. Files are opened and saved with the path as it was given, not with this form.
std::string Shown(const QString& path) {
  return VisibleControls(QDir::toNativeSeparators(path).toStdString());
}

// Replaces whatever bytes held. An empty file is a success with an empty string; what it means is
// left to the code that parses it.
bool ReadWholeFile(const QString& path, std::string& bytes) {
  std::ifstream file;
  if (!OpenForReading(PathFromUtf8(path.toStdString()), file)) return false;
  // Stream buffer iterators copy each byte, whitespace included, which formatted reading would
  // skip. The hashes and signatures are computed over exactly these bytes.
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

// The signing module of this build, checked before it is loaded.
const sign::Module* LoadSigningModule(std::string& problem) {
#ifdef VALDIX_CLI_SIGN_MODULE
  const sign::Module* module = LoadModule<sign::Module>(SigningModuleFile(), problem);
  if (module != nullptr) {
    // The language is set before either command calls signPdf or verifyPdf, since texts those
    // calls return, such as the problem of a failed signing, are printed as they come.
    const std::string language = InstalledLanguage().toStdString();
    module->useLanguage(language, RegisteredTranslation(language));
  }
  return module;
#else
  // Both callers place this text as %1 in their own message, so it carries no command prefix or
  // line end.
  problem =
      Translated("valdix-cli-no-signing", "This build of valdix-cli cannot sign or verify reports");
  return nullptr;
#endif
}

// Builds four lines for one signature, with the zero-based index shown from 1: index 0 prints as
// "1.". The reason has three cases: none gives "Signed by", a caption that matches a known meaning
// gives that meaning's text, and other wording is shown as the document has it.
std::string SignatureLine(std::size_t index, const sign::SignatureCheck& s) {
  const std::optional<sign::Meaning> meaning = sign::MeaningOfCaption(s.reason);
  const std::string reason = s.reason.empty() ? Translated("valdix-cli-signed-by", "Signed by")
                             : meaning        ? sign::MeaningText(*meaning)
                                              : VisibleControls(s.reason);
  std::string line = FormatInteger(static_cast<long long>(index) + 1) + ". " + reason + " " +
                     (s.signer.commonName.empty() ? Translated("valdix-cli-no-name", "(no name)")
                                                  : VisibleControls(s.signer.commonName)) +
                     ", " + VisibleControls(s.timeText) + "\n";
  line +=
      "   " +
      Translated("valdix-cli-signer-subject", "subject %1", {VisibleControls(s.signer.subject)}) +
      "\n";
  line +=
      "   " +
      Translated("valdix-cli-certificate-sha", "certificate SHA-256 %1", {s.signer.certSha256}) +
      "\n";
  // The two results are independent: a signature can be intact and still not chain to a trust
  // anchor. The text in s.problem is shown only when the signature is not intact.
  line +=
      "   " +
      (s.intact ? Translated("valdix-cli-signature-intact", "intact")
                : Translated("valdix-cli-signature-not-intact", "NOT INTACT: %1", {s.problem})) +
      "; " +
      (s.chained ? Translated("valdix-cli-signature-chained", "chains to a trust anchor")
                 : VisibleControls(s.chainStatus)) +
      "\n";
  return line;
}

}  // namespace

int RunSignCommand(const QStringList& arguments) {
  SignOptions o;
  if (const QString error = ParseSignArguments(arguments, true, o); !error.isEmpty()) {
    PrintError(("valdix-cli sign: " + error + "\n" + UsageText()).toStdString());
    return kExitUsage;
  }
  const std::unique_ptr<QSettingsStore> settings = OpenSettingsOption(o.settingsFile);
  if (!settings) return kExitFailed;
  // Both files are read and the module is loaded before the password is asked for, so a wrong path
  // is reported without making the user type it.
  std::string pdf, pkcs12;
  if (!ReadWholeFile(o.report, pdf)) {
    PrintError("valdix-cli sign: " + Translated("valdix-cli-report-unreadable",
                                                "cannot read the report %1", {Shown(o.report)}));
    return kExitFailed;
  }
  if (!ReadWholeFile(*o.p12, pkcs12)) {
    PrintError("valdix-cli sign: " + Translated("valdix-cli-p12-unreadable",
                                                "cannot read the certificate file %1",
                                                {Shown(*o.p12)}));
    return kExitFailed;
  }
  std::string problem;
  const sign::Module* module = LoadSigningModule(problem);
  if (module == nullptr) {
    PrintError("valdix-cli: " +
               Translated("valdix-cli-cannot-sign", "%1; no report can be signed", {problem}));
    return kExitFailed;
  }
  try {
    sign::SignRequest request;
    request.policy = sign::PolicyOf(*settings);
    // Worked out before signing, so an exception here leaves the report untouched.
    const history::Location where = HistoryLocationOf(*settings);
    request.pdf = pdf;
    request.pkcs12 = pkcs12;
    request.meaning = *o.meaning;
    // One reading supplies both the UTC time and the offset, so the two cannot come from different
    // moments, such as either side of a clock change.
    const ClockReading now = ReadClock();
    request.timeUtc = now.utcSeconds;
    request.utcOffsetMinutes = now.utcOffsetMinutes;
    // Declared outside the password's block because the signed bytes and the signer's details are
    // needed after the password is gone.
    sign::SignResult result;
    {
      Secret password;
      const bool read =
          o.passwordStdin
              ? ReadPasswordFromStdin(password, problem)
              : ReadPasswordFromTerminal(
                    Translated("valdix-cli-password-prompt", "Password for %1: ", {Shown(*o.p12)}),
                    password, problem);
      if (!read) {
        PrintError("valdix-cli sign: " + problem);
        return kExitFailed;
      }
      request.password = password.view();
      problem = module->signPdf(request, result);
      // The request outlives this block, as its policy is used again for verifying. Clearing the
      // field keeps it from referring to a password that no longer exists.
      request.password = {};
    }  // the password is wiped here
    // An empty text from signPdf means success. On failure the command returns before the report
    // file is written.
    if (!problem.empty()) {
      PrintError("valdix-cli sign: " + Shown(o.report) + ": " + problem);
      return kExitFailed;
    }
    const std::string beforeSha = Sha256Hex(pdf);
    // Checks the signed bytes in memory, before they are saved, and supplies the two hashes that
    // the history record needs. An exception here leaves the file on disk as it was.
    const sign::Verification after = module->verifyPdf(result.pdf, request.policy);
    // The signed PDF replaces the report at the same path. This comes before the recording, so an
    // exception while saving means no signing is recorded.
    SaveFileAtomically(o.report.toStdString(), result.pdf);
    std::string text = Translated("valdix-cli-signed", "Signed %1: %2 %3, %4",
                                  {Shown(o.report), sign::MeaningText(*o.meaning),
                                   VisibleControls(result.signer.commonName), result.timeText}) +
                       "\n  " +
                       Translated("valdix-cli-certificate-sha", "certificate SHA-256 %1",
                                  {result.signer.certSha256}) +
                       "\n";

    history::SignatureRecord record;
    record.context = history::CurrentContext();
    record.path = SavedReportPathOf(o.report).shown;
    // The unsigned hash is the key by which verify-report later finds the run that saved the
    // report. beforeSha256 instead identifies the exact file that was signed: if a second person
    // signs the file as the first signing left it, it is the hash of that already signed file.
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
      text +=
          "  " +
          Translated(
              "valdix-cli-signing-recorded", "recorded in the history as entry #%1 of %2",
              {FormatInteger(entry->columns.seq), VisibleControls(entry->columns.serialNumber)}) +
          "\n";
    } else {
      // The signed report is already saved at this point and is not rolled back. The "Signed" text
      // is therefore still printed, but the command exits with kExitFailed, so that exit code
      // alone does not mean the report is unsigned.
      PrintError("valdix-cli sign: " + Translated("valdix-cli-signing-not-recorded",
                                                  "the signing was not recorded in the history: %1",
                                                  {problem}));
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
  const std::unique_ptr<QSettingsStore> settings = OpenSettingsOption(o.settingsFile);
  if (!settings) return kExitFailed;
  std::string pdf;
  if (!ReadWholeFile(o.report, pdf)) {
    PrintError("valdix-cli verify-report: " + Translated("valdix-cli-report-unreadable",
                                                         "cannot read the report %1",
                                                         {Shown(o.report)}));
    return kExitFailed;
  }
  std::string problem;
  const sign::Module* module = LoadSigningModule(problem);
  if (module == nullptr) {
    PrintError("valdix-cli: " +
               Translated("valdix-cli-cannot-verify", "%1; no report can be verified", {problem}));
    return kExitFailed;
  }
  try {
    sign::Policy policy = sign::PolicyOf(*settings);
    // Replaces the trust anchors file in this local copy of the policy only; the settings are not
    // written.
    if (o.trust) policy.trustAnchorsFile = o.trust->toStdString();
    const sign::Verification v = module->verifyPdf(pdf, policy);
    std::string text = Shown(o.report) + "\n";
    // A file that is not accepted as a PDF gets no "No signature." line and no history lookup; for
    // it, the outcome rests on v.problems alone.
    if (v.pdf && v.signatures.empty()) {
      text += Translated("valdix-cli-no-signature", "No signature.") + "\n";
    }
    // The signatures' lines go here, once the history has said which entry records each.
    const std::size_t signaturesAt = text.size();
    // A copy, because findings from the history and the unsigned case are added below. Whether
    // this list ends up empty decides both the closing line and the exit code.
    std::vector<std::string> problems = v.problems;
    // Stays empty when the history is skipped or cannot be read, which the loop over the
    // signatures has to allow for.
    history::SignatureWitness witness;
    if (v.pdf) {
      const history::Location where = HistoryLocationOf(*settings);
      const std::string unsignedText = Translated(
          "valdix-cli-unsigned-report", "the unsigned report (SHA-256 %1)", {v.unsignedSha256});
      // This inner try keeps a history failure from ending the command, so the results for the
      // signatures are still printed.
      try {
        const std::unique_ptr<history::HistoryStore> store =
            history::OpenStore(where, history::OpenMode::ReadOnly);
        // The lookup goes by the hash of the unsigned report, because each added signature changes
        // the hash of the file itself.
        witness =
            history::WitnessSignatures(*store, v.unsignedSha256, history::PresentedSignatures(v));
        problems.insert(problems.end(), witness.problems.begin(), witness.problems.end());
        const std::optional<history::StoredEntry>& run = witness.run;
        if (run) {
          text += Translated(
                      "valdix-cli-report-run", "Run #%1 of %2, recorded %3 (run %4), saved %5",
                      {FormatInteger(run->columns.seq), VisibleControls(run->columns.serialNumber),
                       run->columns.recordedUtc, run->hash, unsignedText}) +
                  "\n";
        } else {
          // Finding no run adds this line but is not in itself a failure; only entries in problems
          // are.
          text += Translated("valdix-cli-report-run-none", "No run of the history at %1 saved %2",
                             {where.Describe(), unsignedText}) +
                  "\n";
        }
      } catch (const history::NoHistoryError&) {
        // A missing history is likewise reported without failing the check, unlike a history that
        // exists but raises an error. Handlers are tried in order, so this one has to stay ahead
        // of the one for HistoryError.
        text +=
            Translated("valdix-cli-report-no-history", "No history at %1: no run is known for %2",
                       {where.Describe(), unsignedText}) +
            "\n";
      } catch (const history::HistoryError& e) {
        // Without its second witness the report cannot be called complete.
        problems.push_back(history::WitnessUnavailableText(e.what()));
      }
    }
    std::string signatureLines;
    for (std::size_t i = 0; i < v.signatures.size(); ++i) {
      signatureLines += SignatureLine(i, v.signatures[i]);
      // entryOf runs parallel to v.signatures, and its values are indexes into witness.recorded:
      // if entryOf[1] holds 0, the second signature is shown with the text of recorded[0]. The
      // size test is needed because entryOf is empty when no history was read.
      if (i < witness.entryOf.size() && witness.entryOf[i]) {
        signatureLines +=
            "   " +
            Translated("valdix-cli-verify-recorded-as", "recorded as %1",
                       {history::RecordedSigningText(witness.recorded[*witness.entryOf[i]])}) +
            "\n";
      }
    }
    // The saved offset is still valid because text has only been appended to since. The signatures
    // thus appear above the run line, although they were built after it.
    text.insert(signaturesAt, signatureLines);
    // Nothing to vouch for is not a verified report.
    if (v.pdf && v.signatures.empty()) {
      // An unsigned PDF therefore prints both "No signature." and a FAILED line, and the command
      // exits with kExitFailed.
      problems.push_back(
          Translated("valdix-cli-report-unsigned", "the report carries no signature"));
    }
    for (const std::string& p : problems) {
      text += Translated("valdix-cli-verify-failed", "FAILED: %1", {VisibleControls(p)}) + "\n";
    }
    if (problems.empty()) {
      text += Translated("valdix-cli-signatures-intact", "Every signature is intact and trusted.") +
              "\n";
    }
    // Output is held back until everything is known, so an exception caught below prints its error
    // alone and not half a report.
    PrintOut(text);
    return problems.empty() ? kExitCompleted : kExitFailed;
  } catch (const std::exception& e) {
    PrintError(std::string("valdix-cli verify-report: ") + e.what());
    return kExitFailed;
  }
}

}  // namespace valdix::cli
