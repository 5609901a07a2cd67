// The settings rules over the QSettings store, through real INI files.
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "calc/settings.h"
#include "platform/qsettings_store.h"
#include "platform/regional.h"

using valdix::AppSettings;
using valdix::QSettingsStore;
using valdix::SettingsError;

class TestSettingsStore : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;

  QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

  static void WriteFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
  }

  // The message of the SettingsError that LoadSettings throws, or "" when it does not throw.
  static QString LoadError(const QString& path, char separator) {
    QSettingsStore store(path);
    AppSettings s;
    std::string sn;
    try {
      valdix::LoadSettings(store, s, sn, separator);
    } catch (const SettingsError& e) {
      return QString::fromStdString(e.what());
    }
    return {};
  }

 private slots:
  void initTestCase() { QVERIFY(dir_.isValid()); }

  void missingFileGivesDefaults() {
    QSettingsStore store(Path("absent.ini"));
    AppSettings s;
    s.detection.wavelength = 1;
    std::string sn = "x";
    valdix::LoadSettings(store, s, sn, '.');
    QCOMPARE(s.detection.wavelength, 250);
    QCOMPARE(s.detection.numberOfPeaks, 3);
    QCOMPARE(s.driftLimit, 0.00005);
    QCOMPARE(s.dataPath, std::string("D:\\K-TRACE\\Data"));
    QCOMPARE(sn, std::string());
  }

  void roundTripUnderDecimalComma() {
    const QString path = Path("comma.ini");
    AppSettings saved;
    saved.zeroStart = 0.9;
    saved.detection.level = 0.25;
    saved.noiseLimit = 0.0001;
    saved.dataPath = "D:\\Daten, alt\\K-TRACE";
    {
      QSettingsStore store(path);
      valdix::SaveSettings(store, saved, "K17, 0042", ',');
    }
    {
      // The text forms as stored, the serial number at top level.
      QSettings raw(path, QSettings::IniFormat);
      QCOMPARE(raw.value("Detection/ZeroStart").toString(), QStringLiteral("0,9"));
      QCOMPARE(raw.value("Detection/Level").toString(), QStringLiteral("0,25"));
      QCOMPARE(raw.value("Limits/Noise").toString(), QStringLiteral("0,0001"));
      QCOMPARE(raw.value("Limits/Drift").toString(), QStringLiteral("5E-5"));
      QCOMPARE(raw.value("Detection/Wavelength").toString(), QStringLiteral("250"));
      QCOMPARE(raw.value("SN").toString(), QStringLiteral("K17, 0042"));
      QCOMPARE(raw.childKeys(), QStringList{QStringLiteral("SN")});
      QCOMPARE(raw.allKeys().size(), 14);
    }
    QSettingsStore store(path);
    AppSettings loaded;
    std::string sn;
    valdix::LoadSettings(store, loaded, sn, ',');
    QCOMPARE(loaded.zeroStart, 0.9);
    QCOMPARE(loaded.detection.level, 0.25);
    QCOMPARE(loaded.noiseLimit, 0.0001);
    QCOMPARE(loaded.dataPath, saved.dataPath);
    QCOMPARE(sn, std::string("K17, 0042"));
    // Under a decimal point the same file does not start.
    QCOMPARE(LoadError(path, '.'), QStringLiteral("'0,25' is not a valid floating point value"));
  }

  void handEditedValues() {
    // Unquoted commas make QSettings split the value; the store reads the text as written.
    const QString path = Path("hand.ini");
    WriteFile(path,
              "[Detection]\nZeroStart=0,9\nZeroEnd = 1,1 \nNumberOfPeaks=three\n"
              "[Limits]\nSignal=1,50\nNoise=1e-4\n[General]\nSN=A-1\n");
    QSettingsStore store(path);
    AppSettings s;
    std::string sn;
    valdix::LoadSettings(store, s, sn, ',');
    QCOMPARE(s.zeroStart, 0.9);
    QCOMPARE(s.zeroEnd, 1.1);
    QCOMPARE(s.detection.numberOfPeaks, 3);
    QCOMPARE(s.signalLimit, 1.5);
    QCOMPARE(sn, std::string("A-1"));
    valdix::SaveSettings(store, s, sn, ',');
    QSettings raw(path, QSettings::IniFormat);
    QCOMPARE(raw.value("Limits/Signal").toString(), QStringLiteral("1,5"));
    QCOMPARE(raw.value("Limits/Noise").toString(), QStringLiteral("0,0001"));
    QCOMPARE(raw.value("Detection/NumberOfPeaks").toString(), QStringLiteral("3"));
  }

  void badValues_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("junk float") << QByteArray("[Detection]\nLevel=abc\n")
                                << QStringLiteral("'abc' is not a valid floating point value");
    QTest::newRow("empty float") << QByteArray("[Detection]\nWidth=\n")
                                 << QStringLiteral("'' is not a valid floating point value");
    QTest::newRow("point under comma")
        << QByteArray("[Limits]\nTime=0.5\n")
        << QStringLiteral("'0.5' is not a valid floating point value");
    QTest::newRow("byte array") << QByteArray("[Detection]\nWidth=@ByteArray(abc)\n")
                                << QStringLiteral("Invalid data type for 'Width'");
    QTest::newRow("integer variant")
        << QByteArray("[Path]\nPath=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n")
        << QStringLiteral("Invalid data type for 'Path'");
  }

  void badValues() {
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QString path = Path("bad.ini");
    WriteFile(path, content);
    QCOMPARE(LoadError(path, ','), message);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), content);  // a failed start leaves the file alone
  }

  void malformedFileIsReadAsFarAsItGoes() {
    const QString path = Path("broken.ini");
    WriteFile(path, "[Detection\nWavelength=254\nno equals sign here\n");
    QSettingsStore store(path);
    AppSettings s;
    std::string sn;
    valdix::LoadSettings(store, s, sn, '.');
    QCOMPARE(s.detection.wavelength, 254);
    valdix::SaveSettings(store, s, sn, '.');
    QSettings raw(path, QSettings::IniFormat);
    QCOMPARE(raw.value("Detection/Wavelength").toString(), QStringLiteral("254"));
    QCOMPARE(raw.allKeys().size(), 14);
  }

  void unreadableStoreFailsToOpen() {
    // A folder where the file should be cannot be read, even as root.
    const QString path = Path("folder.ini");
    QVERIFY(QDir().mkpath(path));
    QVERIFY(LoadError(path, '.').startsWith(QStringLiteral("Failed to read the settings from")));
  }

  void writeFailureNamesTheValue() {
    // A regular file where the folder should be: nothing can be written, even as root.
    const QString blocker = Path("blocker");
    WriteFile(blocker, "x");
    QSettingsStore store(blocker + QStringLiteral("/settings.ini"));
    try {
      valdix::SaveSettings(store, AppSettings{}, "", '.');
      QFAIL("saving did not fail");
    } catch (const SettingsError& e) {
      // The value on the first line, where the store is on the second.
      QCOMPARE(QString::fromStdString(e.what()),
               "Failed to set data for 'Wavelength'\nin '" + blocker + "/settings.ini'");
    }
  }

  void decimalSeparatorOfLocale() {
    QCOMPARE(valdix::DecimalSeparatorOf(QLocale(QLocale::German, QLocale::Germany)), ',');
    QCOMPARE(valdix::DecimalSeparatorOf(QLocale(QLocale::Russian, QLocale::Russia)), ',');
    QCOMPARE(valdix::DecimalSeparatorOf(QLocale(QLocale::English, QLocale::UnitedStates)), '.');
    QCOMPARE(valdix::DecimalSeparatorOf(QLocale::c()), '.');
    // A separator outside ASCII cannot be carried by the conversions.
    QCOMPARE(valdix::DecimalSeparatorOf(QLocale(QLocale::Arabic, QLocale::Egypt)), '.');
  }
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settings_store.moc"
