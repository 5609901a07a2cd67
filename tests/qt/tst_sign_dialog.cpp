// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program's signing dialog over a saved two-page PDF and the test PKI: it shows the
// file and its signatures, signs with the certificate and meaning chosen, empties the password
// box after every signing, and refuses a wrong password with the file left as it was.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "helpers/program.h"
#include "platform/dialogs.h"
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

  void cleanup() { Dialogs::reset(); }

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

  void refusesAWrongPassword() {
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
    QVERIFY(shown.front().text.contains(QStringLiteral("password does not open")));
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
