// SPDX-License-Identifier: GPL-3.0-or-later
// The settings rules over the QSettings store, through real INI files.
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "calc/settings.h"
#include "platform/ini_text.h"
#include "platform/qsettings_store.h"
#include "platform/regional.h"

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

using valdix::AppSettings;
using valdix::QSettingsStore;
using valdix::SettingsError;

// Runs LoadSettings and SaveSettings through a QSettingsStore on real INI files in one temporary
// folder. A typical test writes a file with chosen bytes, loads it, changes a value and saves it,
// then judges the result from the raw bytes or through a separate QSettings, so the store's writer
// is not checked by its own reader alone. Failures arrive as SettingsError, whose text is compared
// together with the key and path it names. The files stay for the life of the test object, so a
// test either uses a file name of its own or rewrites the file before use. Tests about links,
// modes and pipes skip themselves on Windows.
class TestSettingsStore : public QObject {
  Q_OBJECT

 private:
  // Shared by all tests, because Qt Test calls the slots on one object; the folder is removed when
  // that object is destroyed. A file left by one data row is still there for the next.
  QTemporaryDir dir_;

  QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

  // Opens without QIODevice::Text, so line ends reach the disk exactly as given, which the CR and
  // CRLF tests depend on. Truncate drops what an earlier row left in the same file. A failed
  // QVERIFY marks the test as failed but returns only from this helper.
  static void WriteFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
  }

  // The marker for a file that cannot be opened differs from an empty array, so a missing file
  // does not pass for an empty one in a comparison.
  static QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
  }

  // The message of the SettingsError that LoadSettings throws, or "" when it does not throw.
  static QString LoadError(const QString& path, char separator) {
    // Built ahead of the try block, so that only a SettingsError raised by LoadSettings turns into
    // text; an exception of another type also passes through and fails the test.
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
  // Qt Test calls this slot before the tests and runs none of them if it fails, so no test works
  // with a folder that could not be created.
  void initTestCase() { QVERIFY(dir_.isValid()); }

  void missingFileGivesDefaults() {
    QSettingsStore store(Path("absent.ini"));
    AppSettings s;
    // Start values that differ from the defaults: loading has to put 250 over the 1 and clear the
    // serial number "x", not just leave the variables as they were.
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
    // The commas in the path and in the serial number are part of the text. QSettings splits an
    // unquoted value at commas, so both must be written in a way that brings them back as one
    // string.
    saved.dataPath = "D:\\Daten, alt\\K-TRACE";
    {
      // The inner scope ends the store's life before the file is inspected, so the checks below
      // see what reached the disk.
      QSettingsStore store(path);
      valdix::SaveSettings(store, saved, "K17, 0042", ',');
    }
    {
      // The text forms as stored, the serial number at top level.
      QSettings raw(path, QSettings::IniFormat);
      QCOMPARE(raw.value("Detection/ZeroStart").toString(), QStringLiteral("0,9"));
      QCOMPARE(raw.value("Detection/Level").toString(), QStringLiteral("0,25"));
      QCOMPARE(raw.value("Limits/Noise").toString(), QStringLiteral("0,0001"));
      // The drift limit was not changed, so this is the default 0.00005. It is stored with an
      // exponent, while 0.0001 one line above is still written out in plain decimals.
      QCOMPARE(raw.value("Limits/Drift").toString(), QStringLiteral("5E-5"));
      QCOMPARE(raw.value("Detection/Wavelength").toString(), QStringLiteral("250"));
      QCOMPARE(raw.value("SN").toString(), QStringLiteral("K17, 0042"));
      // QSettings shows the keys of the INI section [General] as top-level keys without a prefix,
      // so the serial number is the only child key here.
      QCOMPARE(raw.childKeys(), QStringList{QStringLiteral("SN")});
      // Seven values in Detection, four in Limits, one each in Drift and Path, and the serial
      // number: 7 + 4 + 1 + 1 + 1 = 14. A new stored setting changes this number here and in the
      // other tests that count keys.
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
    // After a change to a decimal point the same file reads as it was meant, and the next save
    // writes the point.
    AppSettings english;
    // The file still holds "0,9" and "0,25" while the separator is now a point. The comma has to
    // be read as a decimal sign all the same, otherwise changing the regional settings would make
    // an existing file unreadable.
    valdix::LoadSettings(store, english, sn, '.');
    QCOMPARE(english.zeroStart, 0.9);
    QCOMPARE(english.detection.level, 0.25);
    valdix::SaveSettings(store, english, sn, '.');
    QCOMPARE(QSettings(path, QSettings::IniFormat).value("Detection/Level").toString(),
             QStringLiteral("0.25"));
  }

  void handEditedValues() {
    // Unquoted commas make QSettings split the value; the store reads the text as written.
    const QString path = Path("hand.ini");
    // Covers blanks around the equals sign and after the value, a trailing zero, an exponent, and
    // a word where an integer belongs.
    WriteFile(path,
              "[Detection]\nZeroStart=0,9\nZeroEnd = 1,1 \nNumberOfPeaks=three\n"
              "[Limits]\nSignal=1,50\nNoise=1e-4\n[General]\nSN=A-1\n");
    QSettingsStore store(path);
    AppSettings s;
    std::string sn;
    valdix::LoadSettings(store, s, sn, ',');
    QCOMPARE(s.zeroStart, 0.9);
    QCOMPARE(s.zeroEnd, 1.1);
    // The word "three" is not understood as a number: 3 is also what a missing file gives. A bad
    // integer is passed over without an error, whereas a bad floating point value makes loading
    // throw, as badValues shows.
    QCOMPARE(s.detection.numberOfPeaks, 3);
    QCOMPARE(s.signalLimit, 1.5);
    QCOMPARE(sn, std::string("A-1"));
    // Saving writes the values in the program's own form, so "1,50" becomes "1,5", "1e-4" becomes
    // "0,0001" and the unusable "three" is replaced by 3.
    valdix::SaveSettings(store, s, sn, ',');
    QSettings raw(path, QSettings::IniFormat);
    QCOMPARE(raw.value("Limits/Signal").toString(), QStringLiteral("1,5"));
    QCOMPARE(raw.value("Limits/Noise").toString(), QStringLiteral("0,0001"));
    QCOMPARE(raw.value("Detection/NumberOfPeaks").toString(), QStringLiteral("3"));
  }

  void suitabilitySectionIsReadAndKeptAsWritten() {
    // The section has no dialog: a save leaves its lines as the user wrote them.
    const QString path = Path("suitability.ini");
    // The uneven spacing is deliberate input, since these bytes must be found unchanged after the
    // save. The empty RSDArea means that no limit is set; an empty value in Detection is an error
    // instead.
    const QByteArray section =
        "[Suitability]\nPlates = 2000\nSymmetryMax=1,8\nRSDArea=\nNoiseWindow=20\nPage=1\n";
    WriteFile(path, "[Detection]\nWavelength=254\n\n" + section);
    QSettingsStore store(path);
    AppSettings s;
    std::string sn;
    valdix::LoadSettings(store, s, sn, ',');
    QCOMPARE(s.suitability.minPlates, std::optional<double>(2000));
    QCOMPARE(s.suitability.maxSymmetry, std::optional<double>(1.8));
    QVERIFY(!s.suitability.maxRsdArea.has_value());
    QCOMPARE(s.suitability.noiseWindowFactor, 20);
    QVERIFY(s.suitability.page);
    // Makes the value in memory differ from the file. If the save wrote this section, the line
    // "Plates = 2000" would change and the search for the original bytes would fail.
    s.suitability.minPlates = 1;
    valdix::SaveSettings(store, s, sn, ',');
    QVERIFY2(ReadFile(path).contains(section), ReadFile(path).constData());
    QCOMPARE(LoadError(path, ','), QString());
  }

  // Each row gives the file's content and the expected message without the file name, which
  // badValues adds. The rows are loaded with a comma as the separator.
  void badValues_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    // The message, then the value and the file it lives in.
    QTest::newRow("junk float")
        << QByteArray("[Detection]\nLevel=abc\n")
        << QStringLiteral("'abc' is not a valid floating point value\nDetection/Level");
    QTest::newRow("empty float") << QByteArray("[Detection]\nWidth=\n")
                                 << QStringLiteral(
                                        "'' is not a valid floating point value\nDetection/Width");
    // A comma alone or a point alone is taken as the decimal sign, but a value holding both is
    // refused and not guessed at.
    QTest::newRow("both separators")
        << QByteArray("[Limits]\nTime=\"0.5,1\"\n")
        << QStringLiteral("'0.5,1' is not a valid floating point value\nLimits/Time");
    QTest::newRow("byte array") << QByteArray("[Detection]\nWidth=@ByteArray(abc)\n")
                                << QStringLiteral("Invalid data type for 'Width'\nDetection/Width");
    // QSettings turns such an entry into a value that is not a string. It is refused for its type
    // even where the setting is plain text, and not converted silently.
    QTest::newRow("integer variant")
        << QByteArray("[Path]\nPath=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n")
        << QStringLiteral("Invalid data type for 'Path'\nPath/Path");
    // The second line of the message is just "SN", without the section name, because the key
    // stands at the top level.
    QTest::newRow("serial number") << QByteArray("[General]\nSN=@ByteArray(abc)\n")
                                   << QStringLiteral("Invalid data type for 'SN'\nSN");
    // The only expected message without a line break: it already names its key, so the file name
    // follows on a line of its own.
    QTest::newRow("noise window") << QByteArray("[Suitability]\nNoiseWindow=7\n")
                                  << QStringLiteral(
                                         "Suitability/NoiseWindow must be 5 or 20, not 7");
  }

  void badValues() {
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    const QString path = Path("bad.ini");
    WriteFile(path, content);
    // Starts with a blank so that it can follow a key directly: "Detection/Level in '...'". A
    // message of one line gets a line break instead, and mid(1) drops the blank, which gives "...
    // not 7", then "in '...'" on the next line.
    const QString where = QStringLiteral(" in '") + QDir::toNativeSeparators(path) + u'\'';
    QCOMPARE(LoadError(path, ','),
             message.contains(u'\n') ? message + where : message + u'\n' + where.mid(1));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), content);  // a failed start leaves the file alone
  }

  void malformedFileIsReadAsFarAsItGoes() {
    const QString path = Path("broken.ini");
    // The section header lacks its closing bracket. The 254 differs from the default 250, so
    // finding it after the load proves that the line was still assigned to Detection.
    WriteFile(path, "[Detection\nWavelength=254\nno equals sign here\n");
    QSettingsStore store(path);
    AppSettings s;
    std::string sn;
    valdix::LoadSettings(store, s, sn, '.');
    QCOMPARE(s.detection.wavelength, 254);
    valdix::SaveSettings(store, s, sn, '.');
    QSettings raw(path, QSettings::IniFormat);
    QCOMPARE(raw.value("Detection/Wavelength").toString(), QStringLiteral("254"));
    // The usual fourteen: the line without an equals sign does not count as a key, and the save
    // has not put a second set of values under another section name.
    QCOMPARE(raw.allKeys().size(), 14);
  }

  void unreadableStoreFailsToOpen() {
    // A folder where the file should be cannot be read, even as root.
    const QString path = Path("folder.ini");
    QVERIFY(QDir().mkpath(path));
    QVERIFY(LoadError(path, '.').startsWith(QStringLiteral("Failed to read the settings from")));
  }

  void pipeIsRefusedBeforeItIsOpened() {
#ifdef Q_OS_WIN
    QSKIP("no named pipes in the file system");
#else
    // Opening a pipe for reading blocks until a writer comes: the check must come first, for
    // an explicit file and for the user's own store alike.
    const QString fifo = Path("fifo.ini");
    // Nothing ever writes to this pipe, so a store that opened it would make the test hang here
    // and not fail with a message.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QCOMPARE(LoadError(fifo, '.'), "Failed to read the settings from " + fifo);

    const QByteArray savedHome = qgetenv("XDG_CONFIG_HOME");
    const QString config = Path("config");
    QVERIFY(QDir().mkpath(config + "/Tarnwel"));
    QCOMPARE(::mkfifo(QFile::encodeName(config + "/Tarnwel/Valdix.ini").constData(), 0600), 0);
    // Set before the store is constructed without a path, so that its location falls inside the
    // test folder and not in the real configuration of whoever runs the tests.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    QSettingsStore user;
    QCOMPARE(user.Location(), config + "/Tarnwel/Valdix.ini");
    AppSettings s;
    std::string sn;
    QString message;
    // The message is kept in a variable and compared only after the environment variable has been
    // put back, because a failing QCOMPARE leaves the function at once.
    try {
      valdix::LoadSettings(user, s, sn, '.');
    } catch (const SettingsError& e) {
      message = QString::fromStdString(e.what());
    }
    qputenv("XDG_CONFIG_HOME", savedHome);
    QCOMPARE(message, "Failed to read the settings from " + config + "/Tarnwel/Valdix.ini");
#endif
  }

  void saveKeepsWhatTheProgramDoesNotOwn() {
    // Junk, comments, foreign keys and sections stay byte for byte, the stored values are set
    // where they stand (a duplicate too, and a value continued on the next line), missing
    // ones are added to their section (the lines ahead of the first section are the top
    // level), missing sections at the end.
    const QString path = Path("foreign.ini");
    // The last line has no line end, so the values added to [Limits] must first complete it. The
    // byte \xff is not valid UTF-8 and would not survive if the whole file were decoded and
    // written again as text.
    WriteFile(path,
              "; hand-written\r\n"
              "Key=1,2,3\r\n"
              "\x01\x02 binary junk \xff\r\n"
              "[Detection]\r\n"
              "Wavelength=254\r\n"
              "Other = keep me \r\n"
              "Wavelength=260\r\n"
              "ZeroStart=0.\\\r\n"
              "95\r\n"
              "\r\n"
              "[Tool]\r\n"
              "List=a,b , c\r\n"
              "[Limits]\r\n"
              "Noise=0.002");
    QSettingsStore store(path);
    AppSettings s;
    std::string sn;
    valdix::LoadSettings(store, s, sn, '.');
    // Of two lines with the same key the last one counts, so 260 wins over 254. The save then
    // writes 260 to both lines. The backslash at the line end joins "0." and "95" into 0.95.
    QCOMPARE(s.detection.wavelength, 260);
    QCOMPARE(s.zeroStart, 0.95);
    s.dataPath = "/data/\u0445\u0440\u043E\u043C";
    valdix::SaveSettings(store, s, "K-17; 0042", '.');
    // Added keys follow the last key line of their section, not its last line: SN stands after Key
    // and before the junk, and the five new Detection keys stand before the blank line. The serial
    // number is quoted because an unquoted semicolon would start a comment, while the Cyrillic
    // path is written as plain UTF-8.
    QCOMPARE(ReadFile(path), QByteArray("; hand-written\r\n"
                                        "Key=1,2,3\r\n"
                                        "SN=\"K-17; 0042\"\r\n"
                                        "\x01\x02 binary junk \xff\r\n"
                                        "[Detection]\r\n"
                                        "Wavelength=260\r\n"
                                        "Other = keep me \r\n"
                                        "Wavelength=260\r\n"
                                        "ZeroStart=0.95\r\n"
                                        "Level=0\r\n"
                                        "Width=0\r\n"
                                        "MinimalArea=20\r\n"
                                        "ZeroEnd=1.1\r\n"
                                        "NumberOfPeaks=3\r\n"
                                        "\r\n"
                                        "[Tool]\r\n"
                                        "List=a,b , c\r\n"
                                        "[Limits]\r\n"
                                        "Noise=0.002\r\n"
                                        "Signal=1\r\n"
                                        "Time=1\r\n"
                                        "Drift=5E-5\r\n"
                                        "\r\n"
                                        "[Drift]\r\n"
                                        "MeasureStart=0\r\n"
                                        "\r\n"
                                        "[Path]\r\n"
                                        "Path=/data/\u0445\u0440\u043E\u043C\r\n"));
    // Saving again changes nothing.
    const QByteArray once = ReadFile(path);
    valdix::SaveSettings(store, s, "K-17; 0042", '.');
    QCOMPARE(ReadFile(path), once);
  }

  void saveKeepsTheFilesLineEnds_data() {
    QTest::addColumn<QByteArray>("newline");
    QTest::newRow("LF") << QByteArray("\n");
    QTest::newRow("CRLF") << QByteArray("\r\n");
    QTest::newRow("CR") << QByteArray("\r");
  }

  void saveKeepsTheFilesLineEnds() {
    // Every kind of line end ends a line: a value is set where it stands, never added again
    // at the end of the last section, and new lines take the file's own line end.
    QFETCH(QByteArray, newline);
    const QString path = Path("line-ends.ini");
    QByteArray text = "SN=K-0\n[Detection]\nWavelength=254\n[Limits]\nNoise=0.002\n";
    // The text is written with LF for reading ease and converted here. With CR alone the file
    // contains no LF at all, so a reader that splits only at LF would see a single line.
    text.replace('\n', newline);
    WriteFile(path, text);
    QSettingsStore store(path);
    AppSettings s;
    std::string sn;
    valdix::LoadSettings(store, s, sn, '.');
    QCOMPARE(s.detection.wavelength, 254);
    s.detection.wavelength = 230;
    valdix::SaveSettings(store, s, "K-1", '.');
    const QByteArray saved = ReadFile(path);
    QVERIFY2(
        saved.startsWith("SN=K-1" + newline + "[Detection]" + newline + "Wavelength=230" + newline),
        saved);
    QCOMPARE(saved.count("Wavelength="), 1);
    // Removing the expected line end must leave no CR or LF behind. In a CRLF file, for example,
    // an added line that ended in a bare LF would leave that LF over.
    QByteArray others = saved;
    others.replace(newline, "");
    QVERIFY2(!others.contains('\r') && !others.contains('\n'), saved);
    AppSettings back;
    // A second store on the same path, so the values come from the saved file and not from
    // anything the first store may hold.
    QSettingsStore again(path);
    valdix::LoadSettings(again, back, sn, '.');
    QCOMPARE(back.detection.wavelength, 230);
    QCOMPARE(sn, std::string("K-1"));
  }

  // The text with a NUL needs its explicit length, since a C string would end at the zero. Length
  // 5 takes n, u, l, the NUL and the digit 1. That digit is there because a hexadecimal escape
  // written for the NUL could swallow it on reading.
  void storedTextsComeBackAsTheyWere() {
    // Every text QSettings would have to quote or escape, through our writer and its reader.
    const std::vector<std::string> texts = {"",
                                            " lead",
                                            "trail ",
                                            "a,b",
                                            "a;b",
                                            "a=b",
                                            "\"quoted\"",
                                            "back\\slash",
                                            "@at",
                                            "@@two",
                                            "tab\tnew\nline\rret",
                                            std::string("nul\0"
                                                        "1f",
                                                        5),
                                            std::string("\x01"
                                                        "a\x1f"
                                                        "b\x7f"),
                                            "\u0416\u0443\u0440\u043D\u0430\u043B \u2116 5",
                                            "%41%",
                                            "D:\\K-TRACE\\Data",
                                            "[Detection]",
                                            "; not a comment"};
    const QString path = Path("texts.ini");
    for (const std::string& text : texts) {
      // Each text starts without a file, so a line left by the previous text cannot influence how
      // the next one is written.
      QFile::remove(path);
      AppSettings s;
      s.dataPath = text;
      {
        QSettingsStore store(path);
        valdix::SaveSettings(store, s, text, '.');
      }
      QSettings raw(path, QSettings::IniFormat);
      QCOMPARE(raw.value("Path/Path").toString(), QString::fromStdString(text));
      QCOMPARE(raw.value("SN").toString(), QString::fromStdString(text));
      // Still fourteen keys: a text with line breaks, an equals sign or the look of a section
      // header has not spilled into lines of its own.
      QCOMPARE(raw.allKeys().size(), 14);
    }
  }

  void saveReplacesTheLinkedFileAndKeepsItsMode() {
#ifdef Q_OS_WIN
    QSKIP("POSIX links and modes");
#else
    const QString real = Path("real.ini");
    const QString link = Path("link.ini");
    WriteFile(real, "[Limits]\nNoise=0.5\n");
    // Narrower than the usual mode of a new file, so a save that creates a replacement without
    // copying the mode shows up below.
    QVERIFY(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner));
    QVERIFY(QFile::link(real, link));
    QSettingsStore store(link);
    AppSettings s;
    std::string sn;
    valdix::LoadSettings(store, s, sn, '.');
    valdix::SaveSettings(store, s, "SN1", '.');
    QVERIFY(QFileInfo(link).isSymLink());
    // The mask removes Qt's owner bits and leaves those for the current user, the group and
    // others. What remains must be read and write for the user and nothing for anyone else.
    QCOMPARE(QFile::permissions(real) & 0x0FFF, QFile::ReadUser | QFile::WriteUser);
    // This file has no lines ahead of its first section, so the serial number gets a [General]
    // section at the front. In a file that does have top-level lines it is added among them
    // without a header.
    QVERIFY(ReadFile(real).startsWith("[General]\nSN=SN1\n\n[Limits]\nNoise=0.5\n"));
    // Hidden files are included, so a temporary or backup file left beside the target under its
    // name would raise the count above one.
    QCOMPARE(QDir(dir_.path()).entryList({"real.ini*"}, QDir::Files | QDir::Hidden).size(), 1);
#endif
  }

  void saveKeepsAReadOnlyFileAndRefusesAPlantedLink() {
#ifdef Q_OS_WIN
    QSKIP("POSIX links and modes");
#else
    // Saves default settings through a fresh store and returns the error text, or an empty string
    // if the save went through, so a save that wrongly succeeds fails the comparison.
    const auto saveError = [](const QString& path) {
      QSettingsStore store(path);
      try {
        valdix::SaveSettings(store, AppSettings{}, "SN1", '.');
      } catch (const SettingsError& e) {
        return QString::fromStdString(e.what());
      }
      return QString();
    };
    // Nobody may write it: kept, also when the tests run as root.
    const QString locked = Path("locked.ini");
    WriteFile(locked, "[Limits]\nNoise=0.5\n");
    // The system lets root write in spite of the mode, so the refusal expected below cannot rest
    // on a failed write alone; it has to follow from the file's permissions.
    QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner));
    QCOMPARE(saveError(locked),
             "Failed to set data for 'Wavelength'\nDetection/Wavelength in '" + locked + "'");
    QCOMPARE(ReadFile(locked), QByteArray("[Limits]\nNoise=0.5\n"));

    // A link that another user planted in a shared folder is not followed.
    if (::geteuid() != 0) QSKIP("needs root to give a link to another user");
    const QString target = Path("mine.ini");
    WriteFile(target, "[Limits]\nNoise=0.5\n");
    const QString shared = Path("shared");
    QVERIFY(QDir().mkpath(shared));
    // Writable for everyone with the sticky bit set, as is usual for a shared temporary folder.
    QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QString link = shared + "/Valdix.ini";
    QVERIFY(QFile::link(target, link));
    // Changes the owner of the link itself; chown would follow it and change the target. The group
    // argument of -1 leaves the group as it is.
    QCOMPARE(::lchown(QFile::encodeName(link).constData(), 65534, static_cast<gid_t>(-1)), 0);
    QCOMPARE(saveError(link),
             "Failed to set data for 'Wavelength'\nDetection/Wavelength in '" + link + "'");
    QCOMPARE(ReadFile(target), QByteArray("[Limits]\nNoise=0.5\n"));
#endif
  }

  void holdsSettingsOnlyWithItsSections() {
    // A file counts only if it has a value under one of the program's sections or a serial number;
    // foreign keys or a bare section header are not enough. The inputs with zero bytes carry
    // explicit lengths: the UTF-16 one is 2 bytes of byte order mark plus 11 characters of 2
    // bytes, 24 in all.
    const struct {
      const char* name;
      QByteArray content;
      bool holds;
    } cases[] = {
        {"junk", "garbage\nmore=1\n[Other]\nx=2\n", false},
        {"binary",
         QByteArray("\x7f"
                    "ELF\x02\x01\0\0\xff\xfe",
                    10),
         false},
        {"utf16", QByteArray("\xff\xfe[\0D\0e\0t\0e\0c\0t\0i\0o\0n\0]\0", 24), false},
        {"empty", "", false},
        {"one section", "[Limits]\nNoise=0.001\n", true},
        {"serial only", "SN=K17\n", true},
        {"section without values", "[Drift]\n", false},
    };
    for (const auto& c : cases) {
      const QString path = Path("holds.ini");
      WriteFile(path, c.content);
      QSettingsStore store(path);
      QVERIFY2(store.HoldsSettings() == c.holds, c.name);
    }
  }

  void writeFailureNamesTheValue() {
    // A regular file where the folder should be: nothing can be written, even as root.
    const QString blocker = Path("blocker");
    WriteFile(blocker, "x");
    // The path leads through a regular file, so its folder can neither be found nor created.
    QSettingsStore store(blocker + QStringLiteral("/settings.ini"));
    try {
      valdix::SaveSettings(store, AppSettings{}, "", '.');
      QFAIL("saving did not fail");
    } catch (const SettingsError& e) {
      // The value on the first line, where the store is on the second.
      QCOMPARE(QString::fromStdString(e.what()),
               "Failed to set data for 'Wavelength'\nDetection/Wavelength in '" + blocker +
                   "/settings.ini'");
    }
  }

  // The locales are named outright, so the result does not depend on the regional settings of the
  // machine running the tests.
  void decimalSeparatorOfLocale() {
    QCOMPARE(valdix::DecimalSeparatorOf(QLocale(QLocale::German, QLocale::Germany)), ',');
    QCOMPARE(valdix::DecimalSeparatorOf(QLocale(QLocale::Russian, QLocale::Russia)), ',');
    QCOMPARE(valdix::DecimalSeparatorOf(QLocale(QLocale::English, QLocale::UnitedStates)), '.');
    QCOMPARE(valdix::DecimalSeparatorOf(QLocale::c()), '.');
    // A separator outside ASCII cannot be carried by the conversions.
    QCOMPARE(valdix::DecimalSeparatorOf(QLocale(QLocale::Arabic, QLocale::Egypt)), '.');
  }
};

// Creates a QCoreApplication without any GUI, so these tests run without a display.
QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settings_store.moc"
