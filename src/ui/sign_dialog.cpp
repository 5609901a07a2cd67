// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sign_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <fstream>
#include <iterator>
#include <memory>
#include <utility>

#include "base/file_io.h"
#include "base/format.h"
#include "base/secret_input.h"
#include "base/sha256.h"
#include "history/after_run.h"
#include "history/signature_witness.h"
#include "platform/app_data.h"
#include "platform/dialogs.h"
#include "platform/native_path.h"
#include "platform/regional.h"
#include "report/export.h"
#include "report/qt/preview.h"
#include "sign/signing.h"

namespace valdix {
namespace {

// Replaces the contents of bytes with those of the file. It returns false when the file cannot be
// opened; showing an error is left to the caller.
bool ReadWholeFile(const QString& path, std::string& bytes) {
  std::ifstream file;
  if (!OpenForReading(PathFromUtf8(path.toStdString()), file)) return false;
  bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

// An empty box whose text has room for any password the signing takes: typed characters then go
// into that one buffer, where a growing text would leave its shorter copies in freed memory.
void EmptyPasswordBox(QLineEdit* box) {
  QString room;
  room.reserve(static_cast<qsizetype>(Secret::kCapacity));
  box->setText(room);
}

// Empties the box and wipes the text where it lay: QLineEdit keeps it in one QString, which
// text() shares rather than copies (a text set from a literal is not the box's to wipe).
// setText, unlike clear(), also drops the undo steps, one typed character each.
void ClearPassword(QLineEdit* box) {
  const QString text = box->text();
  if (text.data_ptr().isMutable()) {
    // The cast is needed because the non-const data() would first detach from the box's shared
    // text, and the wipe would then hit a fresh copy.
    WipeMemory(const_cast<QChar*>(text.constData()),
               static_cast<std::size_t>(text.size()) * sizeof(QChar));
  }
  EmptyPasswordBox(box);
}

// What verify-report says of the file, the history's witness of its signings included.
QString VerificationText(const QString& path, const history::Location& where,
                         SettingsStore& settings) {
  std::string pdf;
  if (!ReadWholeFile(path, pdf)) {
    return SignDialog::tr("The report %1 cannot be read.").arg(QDir::toNativeSeparators(path));
  }
  // Checks the signatures against the policy taken from the settings, the same source accept()
  // uses for signing.
  const sign::Verification v = sign::VerifyPdf(pdf, sign::PolicyOf(settings));
  QStringList lines;
  lines << SignDialog::tr("File: %1").arg(QDir::toNativeSeparators(path));
  std::vector<std::string> problems = v.problems;
  history::SignatureWitness witness;
  try {
    // Read-only, since this function only looks the report up.
    const std::unique_ptr<history::HistoryStore> store =
        history::OpenStore(where, history::OpenMode::ReadOnly);
    // The run is looked up by the digest of the unsigned report. The signatures go along, so that
    // each can be matched with a recorded signing below.
    witness = history::WitnessSignatures(*store, v.unsignedSha256, history::PresentedSignatures(v));
    problems.insert(problems.end(), witness.problems.begin(), witness.problems.end());
  } catch (const history::NoHistoryError&) {
    // Nothing recorded there: no run, and nothing held against the file.
  } catch (const std::exception& e) {
    // Any other failure counts as a problem. The closing line that everything is trusted thus
    // cannot appear when the history could not be consulted.
    problems.push_back(history::WitnessUnavailableText(e.what()));
  }
  // Without a history, or after a failure above, witness is still in its default state, and the
  // report is shown as not saved by any run.
  if (const std::optional<history::StoredEntry>& run = witness.run) {
    const history::RunFigures& f = run->columns.figures;
    lines << SignDialog::tr("Serial number %1, run #%2 of %3")
                 .arg(Q(run->columns.serialNumber), Q(FormatInteger(run->columns.seq)),
                      Q(run->columns.recordedUtc));
    lines << SignDialog::tr("Run %1").arg(Q(run->hash));
    lines << (f.AnyFailed() ? SignDialog::tr("Verdicts: a limit was exceeded")
                            : SignDialog::tr("Verdicts: every judged figure within its limit"));
  } else {
    lines << SignDialog::tr("No run of the history saved this report.");
  }
  if (v.pdf) lines << SignDialog::tr("Unsigned report SHA-256 %1").arg(Q(v.unsignedSha256));
  if (v.signatures.empty()) lines << SignDialog::tr("Not signed yet.");
  for (std::size_t i = 0; i < v.signatures.size(); ++i) {
    const sign::SignatureCheck& s = v.signatures[i];
    // Three cases: no reason gives the plain "Signed by", a recognised meaning gives its own text,
    // and any other reason is shown as the signature states it.
    const QString reason = s.reason.empty() ? SignDialog::tr("Signed by")
                           : s.meaning      ? Q(sign::MeaningText(*s.meaning))
                                            : Q(s.reason);
    lines << SignDialog::tr("%1. %2 %3, %4")
                 .arg(Q(FormatInteger(static_cast<long long>(i) + 1)), reason,
                      Q(s.signer.commonName), Q(s.timeText));
    lines << SignDialog::tr("   subject %1").arg(Q(s.signer.subject));
    lines << SignDialog::tr("   certificate SHA-256 %1").arg(Q(s.signer.certSha256));
    // The two findings are independent: a signature can be intact while its certificate leads to
    // no trust anchor, and the chain status then says why.
    lines << SignDialog::tr("   %1; %2")
                 .arg(s.intact ? SignDialog::tr("intact")
                               : SignDialog::tr("NOT INTACT: %1").arg(Q(s.problem)),
                      s.chained ? SignDialog::tr("chains to a trust anchor") : Q(s.chainStatus));
    // The size is tested first because entryOf may hold fewer entries than there are signatures,
    // as when no history was read. An entry that is set is an index into witness.recorded.
    if (i < witness.entryOf.size() && witness.entryOf[i]) {
      lines << SignDialog::tr("   recorded as %1")
                   .arg(Q(history::RecordedSigningText(witness.recorded[*witness.entryOf[i]])));
    }
  }
  for (const std::string& p : problems) {
    lines << SignDialog::tr("Problem: %1").arg(Q(p));
  }
  // Rests on the merged list, so that a finding of the history alone is enough to withhold this
  // line. An unsigned report does not get it either.
  if (!v.signatures.empty() && problems.empty()) {
    lines << SignDialog::tr("Every signature is intact and trusted.");
  }
  return lines.join(u'\n');
}

}  // namespace

// Checks the report while the dialog is being built, so the status is complete when it first
// appears. accept() reads the file anew rather than signing the bytes checked here.
SignDialog::SignDialog(const QString& reportPath, SettingsStore& settings, history::Location where,
                       QWidget* parent)
    : QDialog(parent), path_(reportPath), settings_(settings), where_(std::move(where)) {
  setWindowTitle(tr("Sign the report"));
  setMinimumWidth(660);  // a SHA-256 in hex on one line
  auto* layout = new QVBoxLayout(this);
  status_ = new QLabel(VerificationText(path_, where_, settings_), this);
  status_->setObjectName(QStringLiteral("signStatus"));
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // A history's finding names the entry, the signer and the store: a long line to wrap.
  status_->setWordWrap(true);
  layout->addWidget(status_);
  auto* form = new QFormLayout;
  certificate_ = new QLineEdit(this);
  certificate_->setObjectName(QStringLiteral("signCertificate"));
  auto* browse = new QPushButton(tr("Browse..."), this);
  connect(browse, &QPushButton::clicked, this, [this] {
    const QString file = QFileDialog::getOpenFileName(this, tr("Certificate file"), QString(),
                                                      tr("PKCS#12 files (*.p12 *.pfx)"));
    // Cancelling the file dialog gives an empty name, and the path already in the box stays.
    if (!file.isEmpty()) certificate_->setText(file);
  });
  auto* row = new QHBoxLayout;
  row->addWidget(certificate_);
  row->addWidget(browse);
  form->addRow(tr("Certificate file:"), row);
  password_ = new QLineEdit(this);
  password_->setObjectName(QStringLiteral("signPassword"));
  password_->setEchoMode(QLineEdit::Password);
  // Must come before any typing, as the room has to be there when the first character arrives.
  EmptyPasswordBox(password_);
  form->addRow(tr("Password:"), password_);
  meaning_ = new QComboBox(this);
  meaning_->setObjectName(QStringLiteral("signMeaning"));
  for (const sign::Meaning meaning :
       {sign::Meaning::Performed, sign::Meaning::Reviewed, sign::Meaning::Approved}) {
    // The enum value travels as item data and accept() casts it back, so the shown texts and their
    // order can change without affecting what is signed.
    meaning_->addItem(Q(sign::MeaningText(meaning)), static_cast<int>(meaning));
  }
  form->addRow(tr("Meaning:"), meaning_);
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // Only the label changes; the button keeps its Ok role, and so still raises accepted.
  buttons->button(QDialogButtonBox::Ok)->setText(tr("Sign"));
  connect(buttons, &QDialogButtonBox::accepted, this, &SignDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &SignDialog::reject);
  layout->addWidget(buttons);
}

QString SignDialog::statusText() const { return status_->text(); }

// Reads both files, signs in memory, saves the result over the report and then records the
// signing. A failure up to and including the save shows an error and leaves the dialog open for
// another try; once the file is saved the dialog closes, whether or not the recording succeeds.
void SignDialog::accept() {
  std::string pdf, pkcs12;
  if (!ReadWholeFile(path_, pdf)) {
    Dialogs::error(this, tr("The report %1 cannot be read").arg(QDir::toNativeSeparators(path_)));
    return;
  }
  if (!ReadWholeFile(certificate_->text(), pkcs12)) {
    Dialogs::error(this, tr("The certificate file %1 cannot be read")
                             .arg(QDir::toNativeSeparators(certificate_->text())));
    return;
  }
  sign::SignRequest request;
  request.pdf = pdf;
  request.pkcs12 = pkcs12;
  request.meaning = static_cast<sign::Meaning>(meaning_->currentData().toInt());
  request.policy = sign::PolicyOf(settings_);
  // One reading supplies both the time and the offset, so that they belong to the same moment.
  const ClockReading now = ReadClock();
  request.timeUtc = now.utcSeconds;
  request.utcOffsetMinutes = now.utcOffsetMinutes;
  sign::SignResult result;
  std::string problem;
  {
    // The box's text goes into a buffer that is wiped, and the box is emptied at once: every
    // signing asks for the password again.
    Secret password;
    // The conversion makes one more copy of the password, which has to be wiped separately below.
    QByteArray typed = password_->text().toUtf8();
    for (const char c : std::as_const(typed)) password.Append(c);
    WipeMemory(typed.data(), static_cast<std::size_t>(typed.size()));
    // Done before signing, so that the box is empty after a failed attempt too.
    ClearPassword(password_);
    request.password = password.view();
    problem = sign::SignPdf(request, result);
    // The view points into password, which goes at the end of this block, while request is still
    // used further down.
    request.password = {};
  }
  // SignPdf reports failure through its text; an empty one means success.
  if (!problem.empty()) {
    Dialogs::error(this, QString::fromStdString(problem));
    return;
  }
  try {
    // From here on the signed report stands in place of the one that was read. If saving throws,
    // nothing is recorded in the history.
    SaveFileAtomically(path_.toStdString(), result.pdf);
  } catch (const std::exception& e) {
    Dialogs::error(this, QString::fromStdString(e.what()));
    return;
  }
  // Works on the bytes just saved, still in memory, and supplies the digests for the record.
  const sign::Verification after = sign::VerifyPdf(result.pdf, request.policy);
  history::SignatureRecord record;
  record.context = history::CurrentContext();
  record.path = SavedReportPathOf(path_).shown;
  record.unsignedSha256 = after.unsignedSha256;
  // pdf still holds the file as it was before this signing, so the record ties both states
  // together. For a second signature this digest covers the report with the first one in it.
  record.beforeSha256 = Sha256Hex(pdf);
  record.sizeBytes = result.pdf.size();
  record.sha256Hex = after.fileSha256;
  record.meaning = sign::MeaningName(request.meaning);
  record.signerSubject = result.signer.subject;
  record.certSha256 = result.signer.certSha256;
  record.signingTime = result.timeText;
  // The signed file is not taken back when this fails: the message says what is missing, and the
  // dialog still closes as accepted.
  if (!history::RecordSigning(where_, record, problem)) {
    Dialogs::error(this, tr("The report was signed, but the signing was not recorded in the "
                            "history: %1")
                             .arg(QString::fromStdString(problem)));
  }
  QDialog::accept();
}

// Sets up two actions that end in the same SignDialog: one for the PDF last saved from the
// preview, one for a report picked from disk. The settings are held by reference and must outlive
// both windows' actions; where is copied.
void InstallSigning(QWidget* main, TPreview* preview, SettingsStore& settings,
                    const std::function<history::Location()>& where) {
  const auto signFile = [&settings, where](QWidget* parent, const QString& path) {
    history::Location at;
    try {
      // Asked anew for each signing rather than once at installation, so that the location is the
      // one valid at that moment.
      at = where();
    } catch (const std::exception& e) {
      // A signing must be recorded where the runs are: never in a stand-in store.
      Dialogs::error(parent, QObject::tr("No report can be signed: the history cannot be "
                                         "opened.\n%1")
                                 .arg(QString::fromUtf8(e.what())));
      return;
    }
    SignDialog dialog(path, settings, at, parent);
    dialog.exec();
  };
  auto* saved = new QAction(QObject::tr("Sign..."), preview);
  saved->setObjectName(QStringLiteral("actionSignSaved"));
  // Stays disabled until the preview reports a saved PDF.
  saved->setEnabled(false);
  // Shared by the two lambdas below, which outlive this function. It is freed when the preview is
  // destroyed.
  auto* lastPdf = new QString;
  QObject::connect(preview, &QObject::destroyed, [lastPdf] { delete lastPdf; });
  QObject::connect(preview, &TPreview::reportSaved, saved,
                   [saved, lastPdf](const QString& path, ReportFormat format) {
                     const bool pdf = format == ReportFormat::Pdf;
                     if (pdf) *lastPdf = path;
                     // Saving in another format disables the action again. The path of an earlier
                     // PDF is kept but cannot be signed from here until the next PDF is saved.
                     saved->setEnabled(pdf);
                   });
  QObject::connect(saved, &QAction::triggered, preview,
                   [preview, lastPdf, signFile] { signFile(preview, *lastPdf); });
  auto* earlier = new QAction(QObject::tr("Sign a saved report..."), main);
  earlier->setObjectName(QStringLiteral("actionSignReport"));
  earlier->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+G")));
  QObject::connect(earlier, &QAction::triggered, main, [main, signFile] {
    const QString path = QFileDialog::getOpenFileName(
        main, QObject::tr("Sign a saved report"), QString(), QObject::tr("PDF reports (*.pdf)"));
    // The main window is the parent even when the action is started from the preview's tool bar. A
    // cancelled choice does nothing.
    if (!path.isEmpty()) signFile(main, path);
  });
  // Adding the action to the window makes its shortcut work there without a menu entry or button.
  main->addAction(earlier);
  // Without a tool bar in the preview neither button appears, but the shortcut in the main window
  // still works.
  if (QToolBar* bar = preview->findChild<QToolBar*>()) {
    bar->addAction(saved);
    bar->addAction(earlier);
  }
}

}  // namespace valdix
