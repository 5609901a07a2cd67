// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program's signing dialog over a saved two-page PDF and the test PKI: it shows the
// file and its signatures, signs with the certificate and meaning chosen, empties the password
// box after every signing, and refuses a wrong password with the file left as it was, in the
// program's language.
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#ifdef __linux__
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "base/sha256.h"
#include "helpers/program.h"
#include "history/store.h"
#include "platform/dialogs.h"
#include "platform/language.h"
#include "platform/qsettings_store.h"
#include "report/document.h"
#include "report/export.h"
#include "report/qt/renderer.h"
#include "report/qt/report_export.h"
#include "sign/signing.h"
#include "ui/sign_dialog.h"

using namespace valdix;

namespace {

QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

#ifdef __linux__
// The UTF-16 unit of the UTF-8 character at i (BMP only), and i moved past it; no string made.
char16_t NextUnit(const char* text, std::size_t& i) {
  const auto byte = [&](std::size_t k) {
    return static_cast<unsigned>(static_cast<unsigned char>(text[k]));
  };
  const unsigned c = byte(i);
  if (c >= 0xE0) {
    i += 3;
    return static_cast<char16_t>((c & 0x0Fu) << 12 | (byte(i - 2) & 0x3Fu) << 6 |
                                 (byte(i - 1) & 0x3Fu));
  }
  if (c >= 0xC0) {
    i += 2;
    return static_cast<char16_t>((c & 0x1Fu) << 6 | (byte(i - 1) & 0x3Fu));
  }
  ++i;
  return static_cast<char16_t>(c);
}

// The process's own writable memory searched for a password typed into the dialog, in UTF-8 and
// in UTF-16 as QString holds it (whole, and its first `prefix` characters, which a string that
// grew as it was typed leaves behind). The needles and the read buffer live in a mapping of
// their own that the search skips, so that nothing it makes is found. UTF-8 in, BMP only.
class OwnMemory {
 public:
  explicit OwnMemory(const char* password, std::size_t prefix) {
    area_ = static_cast<char*>(
        mmap(nullptr, kArea, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    char* at = area_;
    const std::size_t utf8 = std::strlen(password);
    std::copy(password, password + utf8, at);
    needles_.push_back({"UTF-8", at, utf8});
    at += utf8;
    char* utf16 = at;
    std::size_t units = 0;
    for (std::size_t i = 0; i < utf8; ++units) {
      const char16_t code = NextUnit(password, i);
      *at++ = static_cast<char>(code & 0xFF);
      *at++ = static_cast<char>(code >> 8);
    }
    needles_.push_back({"UTF-16", utf16, units * 2});
    needles_.push_back({"UTF-16 prefix", utf16, std::min(units, prefix) * 2});
    buffer_ = area_ + kArea / 2;
  }
  ~OwnMemory() { munmap(area_, kArea); }
  OwnMemory(const OwnMemory&) = delete;
  OwnMemory& operator=(const OwnMemory&) = delete;

  // "UTF-16 at 0x55d0...: 1" for each needle found; empty when none is.
  QStringList Found() const {
    QStringList found;
    const int mem = open("/proc/self/mem", O_RDONLY);
    std::FILE* maps = std::fopen("/proc/self/maps", "r");
    char line[512];
    while (maps != nullptr && std::fgets(line, sizeof line, maps) != nullptr) {
      // "start-end perms ...", the addresses in hex.
      char* rest = nullptr;
      const unsigned long start = std::strtoul(line, &rest, 16);
      const unsigned long end = *rest == '-' ? std::strtoul(rest + 1, &rest, 16) : 0;
      if (end <= start || rest[0] != ' ' || rest[1] != 'r' || rest[2] != 'w' ||
          start == reinterpret_cast<unsigned long>(area_)) {
        continue;
      }
      for (unsigned long at = start; at < end;) {
        const std::size_t want = std::min<std::size_t>(end - at, kArea / 2);
        const ssize_t got = pread(mem, buffer_, want, static_cast<off_t>(at));
        if (got <= 0) break;
        for (const Needle& n : needles_) {
          const std::string_view hay(buffer_, static_cast<std::size_t>(got));
          for (std::size_t k = hay.find(std::string_view(n.bytes, n.size));
               k != std::string_view::npos;
               k = hay.find(std::string_view(n.bytes, n.size), k + 1)) {
            found << QStringLiteral("%1 at 0x%2").arg(QLatin1String(n.name)).arg(at + k, 0, 16);
          }
        }
        at += static_cast<unsigned long>(got);
      }
    }
    if (maps != nullptr) std::fclose(maps);
    if (mem >= 0) close(mem);
    return found;
  }

 private:
  struct Needle {
    const char* name;
    const char* bytes;
    std::size_t size;
  };
  static constexpr std::size_t kArea = std::size_t{4} << 20;
  char* area_ = nullptr;
  char* buffer_ = nullptr;
  std::vector<Needle> needles_;
};

// Types the text into the widget a key at a time, as a person does, without a QString of it.
void TypeUtf8(QWidget* widget, const char* text) {
  for (std::size_t i = 0; text[i] != 0;) {
    const char16_t code = NextUnit(text, i);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(code)));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(QChar(code)));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }
}
#endif

}  // namespace

class TestSignDialog : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    const QString bash = QStandardPaths::findExecutable(QStringLiteral("bash"));
    if (bash.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty()) {
      QSKIP("bash and openssl make the test PKI");
    }
    QVERIFY(dir_.isValid());
    QProcess pki;
    pki.start(bash, {QStringLiteral(VALDIX_SOURCE_DIR "/tests/support/make_pki.sh"), dir_.path()});
    QVERIFY(pki.waitForFinished(60000) && pki.exitCode() == 0);
    ReportDocument document = ReportDocument::FromDesign();
    document.SetMemoText("SN", "SN-4711");
    for (ReportPage& page : document.Pages()) page.visible = true;
    const PreparedReport report =
        PrepareReport(document, "20.04.2016", "14:35:07", ReportTextMeasurer());
    QFile out(report_);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(RenderPdf(report));
    out.close();
    QFile ini(dir_.filePath(QStringLiteral("lab.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[Signatures]\nTrustAnchors=" + dir_.filePath(QStringLiteral("ca.pem")).toUtf8() +
              "\n");
  }

  void cleanup() {
    Dialogs::reset();
    InstallLanguage(QStringLiteral("en"));
  }

  void signsAndAsksThePasswordAgain() {
    QSettingsStore settings(dir_.filePath(QStringLiteral("lab.ini")));
    SignDialog dialog(report_, settings, history(), nullptr);
    QVERIFY(dialog.statusText().contains(QStringLiteral("Not signed yet")));
    dialog.findChild<QLineEdit*>(QStringLiteral("signCertificate"))
        ->setText(dir_.filePath(QStringLiteral("operator.p12")));
    auto* password = dialog.findChild<QLineEdit*>(QStringLiteral("signPassword"));
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    password->setText(QStringLiteral("pw-operator"));
    dialog.show();
    dialog.grab().save(dir_.filePath(QStringLiteral("sign-dialog.png")));
    if (const QByteArray keep = qgetenv("VALDIX_SCREENSHOT_DIR"); !keep.isEmpty()) {
      dialog.grab().save(QString::fromLocal8Bit(keep) + QStringLiteral("/sign-dialog.png"));
    }
    Dialogs::setTestMode(true);
    dialog.accept();
    // The report is not in this history: signed all the same, and the one message says so.
    const QList<Dialogs::Shown> shown = Dialogs::takeShown();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown.front().text.contains(QStringLiteral("not recorded in the history")));
    QVERIFY(password->text().isEmpty());
    const QByteArray signedPdf = ReadBytes(report_);
    sign::Policy policy;
    policy.trustAnchorsFile = dir_.filePath(QStringLiteral("ca.pem")).toStdString();
    const sign::Verification v = sign::VerifyPdf(signedPdf.toStdString(), policy);
    QVERIFY2(v.ok(), v.problems.empty() ? "" : v.problems.front().c_str());
    QCOMPARE(v.signatures.size(), std::size_t{1});
    QCOMPARE(v.signatures.front().signer.commonName, std::string("Ivan Petrov"));

    SignDialog again(report_, settings, history(), nullptr);
    QVERIFY(again.statusText().contains(QStringLiteral("Performed by Ivan Petrov")));
    QVERIFY(again.findChild<QLineEdit*>(QStringLiteral("signPassword"))->text().isEmpty());
  }

  // A report the history knows: the dialog names each signature's entry, and a copy cut back to
  // its first signature, or one signed where no record was taken, is shown as verify-report
  // shows it.
  void showsWhatTheHistoryRecordedOfTheReport() {
    const QString known = dir_.filePath(QStringLiteral("known.pdf"));
    {
      ReportDocument document = ReportDocument::FromDesign();
      document.SetMemoText("SN", "SN-5000");
      const PreparedReport report =
          PrepareReport(document, "21.04.2016", "09:00:00", ReportTextMeasurer());
      const QByteArray pdf = RenderPdf(report);
      QFile out(known);
      QVERIFY(out.open(QIODevice::WriteOnly));
      out.write(pdf);
      out.close();
      auto store = history::OpenStore(history());
      history::RunRecord run;
      run.serialNumber = "SN-5000";
      run.context = {"2027-01-02T08:00:00.000Z", 0, "u", "h", "1.2.0.1"};
      const history::StoredEntry entry = store->AppendRun(run);
      history::ReportRecord saved;
      saved.context = run.context;
      saved.serialNumber = "SN-5000";
      saved.runHash = entry.hash;
      saved.runSeq = entry.columns.seq;
      saved.path = known.toStdString();
      saved.format = "pdf";
      saved.sizeBytes = static_cast<std::uint64_t>(pdf.size());
      saved.sha256Hex = Sha256Hex(pdf.toStdString());
      store->AppendReport(saved);
    }
    QSettingsStore settings(dir_.filePath(QStringLiteral("lab.ini")));
    Dialogs::setTestMode(true);
    const auto signAs = [&](const char* who, sign::Meaning meaning) {
      SignDialog dialog(known, settings, history(), nullptr);
      dialog.findChild<QLineEdit*>(QStringLiteral("signCertificate"))
          ->setText(dir_.filePath(QStringLiteral("%1.p12").arg(QLatin1String(who))));
      dialog.findChild<QLineEdit*>(QStringLiteral("signPassword"))
          ->setText(QStringLiteral("pw-%1").arg(QLatin1String(who)));
      auto* box = dialog.findChild<QComboBox*>(QStringLiteral("signMeaning"));
      box->setCurrentIndex(box->findData(static_cast<int>(meaning)));
      dialog.accept();
    };
    signAs("operator", sign::Meaning::Performed);
    const QByteArray performed = ReadBytes(known);
    signAs("approver", sign::Meaning::Approved);
    QVERIFY2(Dialogs::takeShown().isEmpty(), "both signings recorded");
    const QString whole = SignDialog(known, settings, history(), nullptr).statusText();
    QVERIFY2(whole.contains(QStringLiteral("recorded as history entry #3 of SN-5000")),
             qPrintable(whole));
    QVERIFY2(whole.contains(QStringLiteral("recorded as history entry #4 of SN-5000")),
             qPrintable(whole));
    QVERIFY2(whole.contains(QStringLiteral("Every signature is intact and trusted.")),
             qPrintable(whole));

    const QString cut = dir_.filePath(QStringLiteral("cut.pdf"));
    QFile out(cut);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(performed);
    out.close();
    const QString text = SignDialog(cut, settings, history(), nullptr).statusText();
    QVERIFY2(text.contains(QStringLiteral(
                 "Problem: history entry #4 of SN-5000 records a signature that this file does "
                 "not carry: approved by Анна Смирнова")),
             qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("Every signature is intact")));

    // Signed past the history: the file carries a signature that has no entry.
    sign::SignRequest request;
    const std::string bytes = performed.toStdString();
    const QByteArray p12 = ReadBytes(dir_.filePath(QStringLiteral("approver.p12")));
    request.pdf = bytes;
    request.pkcs12 = std::string_view(p12.constData(), static_cast<std::size_t>(p12.size()));
    request.password = "pw-approver";
    request.meaning = sign::Meaning::Reviewed;
    request.policy = sign::PolicyOf(settings);
    request.timeUtc = QDateTime::currentSecsSinceEpoch();
    const QString at = QDateTime::fromSecsSinceEpoch(request.timeUtc, QTimeZone::utc())
                           .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    sign::SignResult result;
    QCOMPARE(sign::SignPdf(request, result), std::string());
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(QByteArray::fromStdString(result.pdf));
    out.close();
    SignDialog shown(cut, settings, history(), nullptr);
    if (const QByteArray keep = qgetenv("VALDIX_SCREENSHOT_DIR"); !keep.isEmpty()) {
      shown.show();
      shown.grab().save(QString::fromLocal8Bit(keep) + QStringLiteral("/sign-dialog-history.png"));
    }
    const QString unrecorded = shown.statusText();
    QVERIFY2(
        unrecorded.contains(QStringLiteral("Problem: signature 2 (Reviewed by Анна Смирнова, %1 "
                                           "+00:00) has no entry in the history")
                                .arg(at)),
        qPrintable(unrecorded));
  }

  // The password typed into the box, used and gone: no copy of it in the process's memory after
  // the signing, in UTF-8 or UTF-16, nor the first characters of it.
  void leavesNoCopyOfThePassword() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("a sanitized build's shadow memory is terabytes to read");
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    QSKIP("a sanitized build's shadow memory is terabytes to read");
#endif
#endif
#ifndef __linux__
    QSKIP("the process's memory is read through /proc");
#else
    static const char kPassword[] = "Zq7-Пароль-кварц-4711";
    const QString p12 = dir_.filePath(QStringLiteral("typed.p12"));
    // Written past every buffer of ours, so that only the dialog could leave a copy.
    const QString passFile = dir_.filePath(QStringLiteral("typed.pw"));
    {
      QFile pass(passFile);
      QVERIFY(pass.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
      QVERIFY(pass.write(kPassword, static_cast<qint64>(std::strlen(kPassword))) > 0);
    }
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("pkcs12"), QStringLiteral("-export"), QStringLiteral("-inkey"),
                   dir_.filePath(QStringLiteral("operator.key")), QStringLiteral("-in"),
                   dir_.filePath(QStringLiteral("operator.pem")), QStringLiteral("-out"), p12,
                   QStringLiteral("-passout"), QStringLiteral("file:") + passFile});
    QVERIFY(openssl.waitForFinished(30000) && openssl.exitCode() == 0);
    QSettingsStore settings(dir_.filePath(QStringLiteral("lab.ini")));
    const QString copy = dir_.filePath(QStringLiteral("typed.pdf"));
    QFile::remove(copy);
    QVERIFY(QFile::copy(report_, copy));
    const QByteArray before = ReadBytes(copy);
    Dialogs::setTestMode(true);
    {
      SignDialog dialog(copy, settings, history(), nullptr);
      dialog.findChild<QLineEdit*>(QStringLiteral("signCertificate"))->setText(p12);
      auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("signPassword"));
      dialog.show();
      box->setFocus();
      TypeUtf8(box, kPassword);
      QVERIFY(!box->text().isEmpty());
      dialog.accept();
      Dialogs::takeShown();
    }
    QVERIFY2(ReadBytes(copy) != before, "signed with the typed password");
    const OwnMemory memory(kPassword, 6);
    const QStringList found = memory.Found();
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u' ')));
#endif
  }

  // In the program's language: the refusal is the signing library's own text.
  void refusesAWrongPassword_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("en") << "en"
                        << "password does not open";
    QTest::newRow("ru") << "ru"
                        << "Пароль не подходит к файлу сертификата";
    QTest::newRow("de") << "de"
                        << "Das Passwort öffnet die Zertifikatsdatei nicht";
  }

  void refusesAWrongPassword() {
    QFETCH(QString, language);
    QFETCH(QString, refusal);
    InstallLanguage(language);
    QSettingsStore settings(dir_.filePath(QStringLiteral("lab.ini")));
    const QByteArray before = ReadBytes(report_);
    SignDialog dialog(report_, settings, history(), nullptr);
    dialog.findChild<QLineEdit*>(QStringLiteral("signCertificate"))
        ->setText(dir_.filePath(QStringLiteral("approver.p12")));
    dialog.findChild<QLineEdit*>(QStringLiteral("signPassword"))->setText(QStringLiteral("wrong"));
    auto* meaning = dialog.findChild<QComboBox*>(QStringLiteral("signMeaning"));
    meaning->setCurrentIndex(meaning->findData(static_cast<int>(sign::Meaning::Approved)));
    Dialogs::setTestMode(true);
    dialog.accept();
    const QList<Dialogs::Shown> shown = Dialogs::takeShown();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.front().text.contains(refusal), qPrintable(shown.front().text));
    QCOMPARE(ReadBytes(report_), before);
  }

 private:
  history::Location history() const {
    return {history::Location::Kind::Sqlite,
            dir_.filePath(QStringLiteral("history.sqlite")).toStdString()};
  }

  QTemporaryDir dir_;
  QString report_ = dir_.filePath(QStringLiteral("report.pdf"));
};

VALDIX_QTEST_MAIN(TestSignDialog)
#include "tst_sign_dialog.moc"
