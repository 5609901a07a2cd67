// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program in Russian and German: the language chosen from the setting or the
// system, every window's texts translated (nothing English left in a Russian run but file
// contents and names), Qt's own buttons too, and the report pages in English unless
// Report/Language asks for another. With VALDIX_SCREENSHOTS set, each window is saved there.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "base/string_table.h"
#include "calc/examine.h"
#include "calc/run.h"
#include "helpers/program.h"
#include "history/record.h"
#include "platform/dialogs.h"
#include "platform/language.h"
#include "platform/qsettings_store.h"
#include "report/document.h"
#include "report/export.h"
#include "report/page_fill.h"
#include "report/qt/preview.h"
#include "report/qt/renderer.h"
#include "report/qt/report_export.h"
#include "report/suitability_text.h"
#include "report/trace.h"
#include "ui/about_box.h"
#include "ui/chrom_plot.h"
#include "ui/history_window.h"
#include "ui/main_window.h"
#include "ui/suitability_window.h"

using namespace valdix;
using namespace valdix::qttest;

namespace {

// Every text a person reads in a window: labels, buttons, tooltips, titles, table headings
// and cells, with the widget's name for the message.
QStringList ShownTexts(const QWidget& window) {
  QStringList out;
  const auto add = [&out](const QObject* w, const QString& text) {
    if (!text.trimmed().isEmpty()) out << w->objectName() + ": " + text;
  };
  QList<const QWidget*> widgets{&window};
  for (const QWidget* w : window.findChildren<const QWidget*>()) widgets << w;
  for (const QWidget* w : widgets) {
    if (!w->isVisibleTo(&window) && w != &window) continue;
    add(w, w->toolTip());
    if (w->isWindow()) add(w, w->windowTitle());
    if (const auto* l = qobject_cast<const QLabel*>(w)) add(l, l->text());
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) add(b, b->text());
    if (const auto* g = qobject_cast<const QGroupBox*>(w)) add(g, g->title());
    if (const auto* t = qobject_cast<const QTableWidget*>(w)) {
      for (int c = 0; c < t->columnCount(); ++c) {
        if (const QTableWidgetItem* h = t->horizontalHeaderItem(c)) add(t, h->text());
      }
      for (int r = 0; r < t->rowCount(); ++r) {
        if (const QTableWidgetItem* h = t->verticalHeaderItem(r)) add(t, h->text());
      }
    }
  }
  return out;
}

// The Latin words of a Russian text that are not names, units or symbols: what was left in
// English. File names and paths (any word with a dot or slash around it) are the data's own.
QStringList EnglishWords(const QString& text) {
  static const QStringList kept{
      "Valdix", "Brelvatron", "Tarnwel", "Ltd",    "USP",       "Chromatography",
      "Eur",    "ASTM",       "E685",    "RSD",    "RSDmax",    "SDT",
      "SDS",    "GNU",        "General", "Public", "License",   "CSV",
      "HTML",   "PDF",        "RTF",     "Ctrl",   "SUPERHINT", "chr",
      "det",    "json",       "GPL",     "Del",    "Esc",       "Shift",
      "Alt",    "netCDF",     "AIA",     "sqrt"};
  QStringList out;
  for (const QString& token : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)) {
    if (token.contains('/') || token.contains('\\') || token.contains('.')) continue;
    const QRegularExpression word("[A-Za-z]{3,}");
    for (auto m = word.globalMatch(token); m.hasNext();) {
      const QString w = m.next().captured();
      if (!kept.contains(w)) out << w;
    }
  }
  return out;
}

// The words a German text shares with the English one that are not German as well: what was
// left in English. Paths are the data's own, as above.
QStringList SharedWords(const QString& text, const QString& english) {
  static const QStringList german{"Drift",  "Peak", "Peaks",          "min",  "Vial", "Vials",
                                  "Status", "S/N",  "Chromatogramms", "Test", "Start"};
  QStringList out;
  const QStringList englishWords = EnglishWords(english);
  for (const QString& w : EnglishWords(text)) {
    if (englishWords.contains(w) && !german.contains(w) && !out.contains(w)) out << w;
  }
  return out;
}

// What is left in English of a text in `language`: for Russian every Latin word that is no
// name or symbol; for German the words it shares with the English text of the same run.
QStringList LeftInEnglish(const QString& language, const QString& text, const QString& english) {
  return language == "ru" ? EnglishWords(text) : SharedWords(text, english);
}

// A chromatogram file of the exchange format cut short inside its header, and two files that
// are no chromatogram at all or not there: the readers' and the run's own complaints.
QStringList BadFiles(const TestFiles& f) {
  QFile aia(QStringLiteral(VALDIX_SOURCE_DIR "/samples/aia-vial-1.cdf"));
  if (!aia.open(QIODevice::ReadOnly)) qFatal("no sample AIA file");
  QFile cut(f.path("обрезан.cdf"));
  if (!cut.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(cut.fileName()));
  cut.write(aia.read(300));
  QFile junk(f.path("мусор.chr"));
  if (!junk.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(junk.fileName()));
  junk.write("not a chromatogram");
  return {cut.fileName(), junk.fileName(), f.path("нет такого.chr")};
}

// A run's list: a detector record, three injections, one chromatogram short of a peak and
// the bad files.
QStringList RunFiles(TestFiles& f) {
  return QStringList{f.detector("детектор.det"), f.chromatogram("проба 1.chr", 5),
                     f.chromatogram("проба 2.chr", 7, 0.001),
                     f.chromatogram("проба 3.chr", 8, 0.002),
                     f.chromatogram("два пика.chr", 9, 0, 2)} +
         BadFiles(f);
}

// Records the messages of a run made beside the window's, in the designed English.
class EnglishMessages : public MainView {
 public:
  QStringList messages;
  void ShowMessage(const std::string& text) override { messages << QString::fromStdString(text); }
};

QString Tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

QString Run(const QString& program, const QStringList& arguments) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, arguments);
  p.waitForFinished(120000);
  return QString::fromUtf8(p.readAll());
}

// The words that pdftotext finds outside the boxes of the memos they belong to (each word goes
// to the memo whose box holds its middle), as "page: word".
QStringList WordsOutsideTheirMemos(const PreparedReport& report, const QString& pdf) {
  constexpr double kPtPerMm = 72.0 / 25.4;
  const QString layout = Run(Tool("pdftotext"), {"-bbox-layout", pdf, "-"});
  static const QRegularExpression tag(
      R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  QStringList outside;
  int pageIndex = -1;
  for (auto it = tag.globalMatch(layout); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (m.captured(0) == "<page ") {
      ++pageIndex;
      continue;
    }
    const ReportPage& page = report.pages.at(static_cast<std::size_t>(pageIndex));
    const QRectF word(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                      QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
    bool inside = false;
    for (const Memo& memo : page.memos) {
      if (memo.fit.lines.empty()) continue;
      const QRectF box((page.marginLeftMm + memo.x) * kPtPerMm,
                       (page.marginTopMm + memo.y) * kPtPerMm, memo.fit.widthMm * kPtPerMm,
                       memo.fit.heightMm * kPtPerMm);
      if (!box.contains(word.center())) continue;
      // The glyphs' advance across, the line's top and em down (descenders may touch).
      const double tolerance = 0.3;
      inside = word.left() >= box.left() - tolerance && word.right() <= box.right() + tolerance &&
               word.top() >= box.top() - tolerance &&
               word.top() + word.height() / 1.15 <= box.bottom() + 1.0;
    }
    if (!inside) outside << QString::fromStdString(page.name) + ": " + m.captured(5);
  }
  return outside;
}

// PDFBox's PDF/A-1b validator from Debian's packages; empty when it cannot be run.
QStringList PreflightCommand() {
  const QString java = Tool("java");
  QStringList jars;
  for (const char* jar : {"preflight", "pdfbox2", "xmpbox", "fontbox2", "commons-logging",
                          "javax.activation", "jaxb-api"}) {
    jars << QStringLiteral("/usr/share/java/") + QLatin1String(jar) + ".jar";
    if (!QFileInfo::exists(jars.last())) return {};
  }
  if (java.isEmpty()) return {};
  return {java, "-cp", jars.join(':'), "org.apache.pdfbox.preflight.Validator_A1b"};
}

void Shoot(QWidget& window, const QString& name) {
  if (qEnvironmentVariableIsEmpty("VALDIX_SCREENSHOTS")) return;
  window.grab().save(qEnvironmentVariable("VALDIX_SCREENSHOTS") + "/" + name + ".png");
}

}  // namespace

class TestTranslations : public QObject {
  Q_OBJECT

 private slots:
  void languageFromTheSettingOrTheSystem();
  void windowsInTheLanguage_data();
  void windowsInTheLanguage();
  void reportPagesInTheirOwnLanguage();
  void historyDetailsKeepTheirColumns();
  void commandLineSavesPagesInTheirLanguage();
  void commandLineSummaryInTheLanguage_data() { windowsInTheLanguage_data(); }
  void commandLineSummaryInTheLanguage();
  void cleanup() { InstallLanguage("en"); }
};

void TestTranslations::languageFromTheSettingOrTheSystem() {
  const struct {
    const char* setting;
    QStringList system;
    const char* chosen;
  } cases[] = {
      {"", {"ru-RU", "en-US"}, "ru"}, {"", {"de-AT"}, "de"}, {"", {"fr-FR", "de-DE"}, "de"},
      {"", {"fr-FR"}, "en"},          {"", {}, "en"},        {"en", {"ru-RU"}, "en"},
      {" DE ", {"ru-RU"}, "de"},      {"ru", {"de"}, "ru"},  {"fr", {"ru_RU"}, "ru"},
  };
  for (const auto& c : cases) {
    QCOMPARE(ChooseLanguage(c.setting, c.system), QString(c.chosen));
  }
  // The setting as an INI file holds it: in [General], where QSettings keeps the keys
  // outside any section; a store that cannot be read leaves the choice to the system.
  QTemporaryDir dir;
  const struct {
    QByteArray ini;
    const char* setting;
  } stores[] = {{"[General]\nLanguage=de\n", "de"}, {"[Limits]\nTime=1\n", ""}, {"", ""}};
  for (const auto& c : stores) {
    QFile file(dir.filePath("store.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.ini);
    file.close();
    QSettingsStore store(file.fileName());
    QCOMPARE(LanguageSetting(store), QString(c.setting));
  }
  QSettingsStore folder(dir.path());
  QCOMPARE(LanguageSetting(folder), QString());
  QCOMPARE(LanguageName("ru"), QString("Русский"));
  QCOMPARE(LanguageName("de"), QString("Deutsch"));
  QCOMPARE(LanguageName("en"), QString("English"));
}

void TestTranslations::windowsInTheLanguage_data() {
  QTest::addColumn<QString>("language");
  QTest::newRow("ru") << "ru";
  QTest::newRow("de") << "de";
}

void TestTranslations::windowsInTheLanguage() {
  QFETCH(QString, language);
  ForgetSettings();
  // Limits the noiseless test signals cannot be judged by: the reasons are shown too.
  StoreSettings({{"Suitability/Page", "1"},
                 {"Suitability/Plates", "1000"},
                 {"Suitability/SignalToNoise", "10"},
                 {"Suitability/B", "2"}});
  InstallLanguage(language);
  QCOMPARE(InstalledLanguage(), language);

  TestFiles f;
  const QStringList files = RunFiles(f);
  Program p;
  p.main().show();
  p.control<QLineEdit>("SN")->setText("K17-0042");
  p.select(files);
  p.click("SelectButton");
  p.click("CalculateButton");
  const QList<Dialogs::Shown> dialogs = p.shown();

  // The same run in the designed English, beside the window's: what the messages and the
  // suitability's notes say there.
  EnglishMessages englishView;
  QString englishNotes;
  {
    const ScopedTextLanguage designed("en");
    RunInput input;
    for (const QString& file : files) input.files.push_back(file.toStdString());
    const RunResult english = RunCalculation(input, p.main().settings(), englishView);
    const SuitabilityResult& r = english.suitability;
    englishNotes =
        QString::fromStdString(SuitabilityNoiseText(r) + "\n" + RsdMaxNote(r) + "\n" +
                               SuitabilityUnjudgedText(r, '.') + "\n" + SuitabilityConclusion(r));
  }
  // One message per file that did not load, each in the language.
  QStringList messages;
  for (const Dialogs::Shown& s : dialogs) {
    if (s.kind == "message") messages << s.text;
  }
  QCOMPARE(messages.size(), 4);
  QCOMPARE(englishView.messages.size(), 4);
  // The chromatogram view says why the cut file was refused, as the run's message does.
  const auto refusal = [&p](const QString& path) {
    const AppSettings& s = p.main().settings();
    return ChromStatusMessage(InspectChromatogram(path.toStdString(), s.detection, s.measureStart));
  };
  const QString& cut = files[5];
  messages << refusal(cut);
  {
    const ScopedTextLanguage designed("en");
    englishView.messages << refusal(cut);
  }
  QVERIFY2(messages.back().endsWith("\n" + cut), qPrintable(messages.back()));
  for (qsizetype i = 0; i < messages.size(); ++i) {
    const QStringList left = LeftInEnglish(language, messages[i], englishView.messages[i]);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(' ') + " in:\n" + messages[i]));
  }
  // The string table and the forms speak the language.
  const QString warning = QString::fromStdString(Str(StrId::Warning));
  QCOMPARE(warning, language == "ru" ? QString("ВНИМАНИЕ!") : QString("ACHTUNG!"));
  QVERIFY(p.control<QWidget>("CalculateButton")
              ->toolTip()
              .startsWith(QString::fromStdString(Str(StrId::HintCalculate))));
  QVERIFY(p.control<QWidget>("CalculateButton")->toolTip() !=
          QString::fromStdString(EnglishStr(static_cast<int>(StrId::HintCalculate))));

  QTest::keyClick(&p.main(), Qt::Key_U, Qt::ControlModifier);
  auto* suitability = p.main().findChild<TSuitability*>("Suitability");
  QVERIFY(suitability && suitability->isVisible());
  QTest::keyClick(&p.main(), Qt::Key_H, Qt::ControlModifier);
  auto* history = p.main().findChild<THistory*>("History");
  QVERIFY(history && history->isVisible());
  p.click("PrintButton");
  p.shown();
  QVERIFY(p.preview().isVisible());
  p.main().AboutClick();
  QVERIFY(p.about().isVisible());
  QVERIFY2(p.control<QLabel>("LanguageLine")->text().contains(LanguageName(language)),
           qPrintable(p.control<QLabel>("LanguageLine")->text()));

  QList<QWidget*> windows{&p.main(), suitability, history, &p.about()};
  if (language == "ru") {
    QStringList left;
    for (QWidget* w : windows) {
      for (const QString& text : ShownTexts(*w)) {
        // Markup is no text: the licence line's link.
        const QString shown = text.section(": ", 1).remove(QRegularExpression("<[^>]*>"));
        const QStringList words = EnglishWords(shown);
        if (!words.isEmpty()) left << text.section(": ", 0, 0) + ": " + words.join(' ');
      }
    }
    QVERIFY2(left.isEmpty(), qPrintable(left.join("\n")));
    QVERIFY(
        suitability->footerText().contains("Требования пригодности хроматографической системы"));
    QVERIFY(suitability->headerText().contains("на ближайшем свободном от пиков участке"));
  }
  // The suitability's notes, the calculation's reasons in them, in the language.
  const QString notes = suitability->headerText() + "\n" + suitability->footerText();
  QVERIFY2(notes.contains(language == "ru" ? "не определено" : "nicht bestimmt"),
           qPrintable(notes));
  const QStringList notesLeft = LeftInEnglish(language, notes, englishNotes);
  QVERIFY2(notesLeft.isEmpty(), qPrintable(notesLeft.join(' ') + " in:\n" + notes));
  // The pages stay the designed English: Report/Language is not set.
  const Memo* heading = p.preview().report().FindMemo("dp3");
  QVERIFY(heading);
  QCOMPARE(heading->text, std::string("DETECTOR VALIDATION REPORT"));

  // Qt's own buttons in a message box.
  Dialogs::setTestMode(false);
  QString buttons;
  QTimer::singleShot(200, [&buttons, language] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    for (QAbstractButton* b : box->buttons()) buttons += b->text() + "|";
    Shoot(*box, "message-" + language);
    box->reject();
  });
  Dialogs::question(&p.main(), QString::fromStdString(Str(StrId::QuitCaption)),
                    QString::fromStdString(Str(StrId::QuitQuestion)), Dialogs::Icon::None);
  Dialogs::setTestMode(true);
  QVERIFY2(buttons.contains(language == "ru" ? "Да" : "Ja"), qPrintable(buttons));

  Shoot(p.main(), "main-" + language);
  Shoot(*suitability, "suitability-" + language);
  history->selectRun(0);
  // The run's details are read on the window's own thread.
  QTRY_VERIFY2(
      history->detailsText().contains(language == "ru" ? "Входные файлы" : "Eingabedateien"),
      qPrintable(history->detailsText()));
  Shoot(*history, "history-" + language);
  Shoot(p.preview(), "preview-" + language);
  Shoot(p.about(), "about-" + language);
  ForgetSettings();
}

void TestTranslations::reportPagesInTheirOwnLanguage() {
  // The program in German, the pages in Russian: each follows its own setting.
  ForgetSettings();
  StoreSettings({{"Report/Language", "ru"}, {"Suitability/Page", "1"}});
  InstallLanguage("de");
  TestFiles f;
  Program p;
  p.main().show();
  p.control<QLineEdit>("SN")->setText("K17-0042");
  p.select({f.detector("d.det"), f.chromatogram("a.chr", 5), f.chromatogram("b.chr", 7, 0.001)});
  p.click("SelectButton");
  p.click("CalculateButton");
  p.click("PrintButton");
  p.shown();
  const ReportDocument& report = p.preview().report();
  QCOMPARE(report.FindMemo("dp3")->text, std::string("ПРОТОКОЛ ПРОВЕРКИ ДЕТЕКТОРА"));
  QCOMPARE(report.FindMemo("adr3")->text,
           std::string("ПРОТОКОЛ ПРОВЕРКИ ХРОМАТОГРАФИЧЕСКОЙ СИСТЕМЫ"));
  // Filled from the run, which spoke German (the test files are of the lower cell).
  QCOMPARE(QString::fromStdString(report.FindMemo("Cell")->text), QString("Нижняя кювета"));
  // A design's own text, by its memo's id.
  QCOMPARE(report.FindMemo("sst3")->text, std::string("ПРИГОДНОСТЬ ХРОМАТОГРАФИЧЕСКОЙ СИСТЕМЫ"));
  // The calculation's reasons, made once with the run, in the page's language too.
  QVERIFY2(QString::fromStdString(report.FindMemo("sstNoise")->text).contains("h равно 0"),
           report.FindMemo("sstNoise")->text.c_str());
  QCOMPARE(QString::fromStdString(Str(StrId::Warning)), QString("ACHTUNG!"));
  Shoot(p.preview(), "preview-report-ru");

  // Saved as PDF, with the annex, in Russian and in German (the longer texts): every glyph
  // inside its memo by the same fitting rule as the English pages, and still PDF/A-1b.
  if (Tool("pdftotext").isEmpty()) QSKIP("pdftotext (poppler-utils) is not installed");
  const struct {
    ReportLanguage language;
    const char* code;
    QStringList headings;
  } languages[] = {
      {ReportLanguage::Russian,
       "ru",
       {"ПРОТОКОЛ ПРОВЕРКИ ДЕТЕКТОРА", "ПРИЛОЖЕНИЕ К ПРОТОКОЛУ ПРОВЕРКИ",
        "ПРИГОДНОСТЬ ХРОМАТОГРАФИЧЕСКОЙ СИСТЕМЫ"}},
      {ReportLanguage::German,
       "de",
       {"PRÜFBERICHT DES DETEKTORS", "ANHANG ZUM VALIDIERUNGSBERICHT", "SYSTEMEIGNUNG"}},
  };
  const QStringList preflight = PreflightCommand();
  if (preflight.isEmpty()) qInfo("PDFBox preflight is not installed: no PDF/A-1b validation");
  for (const auto& l : languages) {
    // A run fills the preview's pages in the language of the settings at that moment.
    p.main().settings().report.language = l.language;
    p.click("CalculateButton");
    p.shown();
    ReportDocument document = p.preview().report();
    for (ReportPage& page : document.Pages()) page.visible = true;
    ReportTrace trace = MakeReportTrace({}, p.main().settings(), "K17-0042", '.');
    QCOMPARE(trace.language, std::string(l.code));
    trace.annex = AnnexMode::Always;
    trace.files.push_back({"/srv/данные/проба-1.chr", std::string(64, 'a'), 4096});
    const PreparedReport prepared =
        PrepareReport(document, "20.04.2016", "14:35:07", ReportTextMeasurer(), trace);
    QTemporaryDir dir;
    const QString keep = qEnvironmentVariable("VALDIX_SCREENSHOTS");
    const QString pdf = (keep.isEmpty() ? dir.path() : keep) + "/report-" + l.code + ".pdf";
    ExportReport(prepared, pdf, ReportFormat::Pdf);
    QCOMPARE(prepared.pages.back().name, std::string("ANX"));
    const QStringList outside = WordsOutsideTheirMemos(prepared, pdf);
    QVERIFY2(outside.isEmpty(), qPrintable(outside.join('\n')));
    const QString text = Run(Tool("pdftotext"), {pdf, "-"});
    for (const QString& heading : l.headings) QVERIFY2(text.contains(heading), qPrintable(heading));
    if (preflight.isEmpty()) continue;
    const QString verdict = Run(preflight[0], preflight.mid(1) << pdf);
    QVERIFY2(verdict.contains("is a valid PDF/A-1b file"), qPrintable(verdict));
  }
  ForgetSettings();
}

void TestTranslations::historyDetailsKeepTheirColumns() {
  history::RunRecord run;
  run.context.recordedUtc = "2027-01-02T10:00:00Z";
  run.context.user = "petrov";
  run.context.host = "lab-1";
  run.serialNumber = "K17";
  run.figures.drift = {true, 2e-5, 5e-5};
  run.figures.noise = {true, 1e-5, 1e-4};
  run.perPeak.push_back({});
  run.suitability.present = true;
  run.suitability.verdict = "failed";
  // English as it always was; in Russian the figures' values still start in one column.
  const QStringList english = QString::fromStdString(RunDetailsText(run, {}, '.')).split('\n');
  QCOMPARE(english[0], QString("Recorded     2027-01-02T10:00:00Z (local UTC+0:00)"));
  QCOMPARE(english[1], QString("By           petrov on lab-1, Valdix "));
  const qsizetype englishDrift = english.indexOf("  Drift, AU/h      2.00E-5");
  QVERIFY(englishDrift > 0);
  QCOMPARE(english[englishDrift + 1], QString("    limit 5.00E-5  OK!"));
  QVERIFY(english.contains("  RSD time, %      not computed"));
  QVERIFY(english.contains("Peaks        t, min    RSD t, %   S, AU*ul    RSD S, %"));
  InstallLanguage("ru");
  const QString russian = QString::fromStdString(RunDetailsText(run, {}, '.'));
  QVERIFY2(russian.contains("petrov на lab-1"), qPrintable(russian));
  // The verdict is kept by its name, and shown in the window's language.
  QVERIFY2(!russian.contains("failed"), qPrintable(russian));
  const QStringList lines = russian.split('\n');
  const qsizetype drift = lines.indexOf(QRegularExpression("  Дрейф.*"));
  QVERIFY(drift > 0);
  // Four figures, each judged one followed by its limit's line.
  for (qsizetype i = drift; i < drift + 6; ++i) {
    if (lines[i].startsWith("    ")) continue;
    QVERIFY2(lines[i].indexOf(QRegularExpression("[0-9н]"), 2) == 19, qPrintable(lines[i]));
  }
}

void TestTranslations::commandLineSavesPagesInTheirLanguage() {
  // valdix-cli fills the pages, its report module adds the annex and the page numbers: both in
  // the language of Report/Language, the summary in the program's own.
  if (Tool("pdftotext").isEmpty()) QSKIP("pdftotext (poppler-utils) is not installed");
  const QString cli = QStringLiteral(VALDIX_BINARY_DIR "/src/valdix-cli");
  if (!QFileInfo::exists(cli)) QSKIP("valdix-cli is not built");
  TestFiles f;
  const QString ini = f.path("settings.ini");
  QFile file(ini);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("[General]\nSN=K17-0042\nLanguage=de\n[Report]\nLanguage=ru\nAnnex=always\n");
  file.close();
  const QString pdf = f.path("отчёт.pdf");
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LANGUAGE", "ru");  // the settings file's General/Language wins
  p.setProcessEnvironment(env);
  p.start(cli, {"--settings", ini, "--no-history", "--report", pdf, f.detector("d.det"),
                f.chromatogram("a.chr", 5), f.chromatogram("b.chr", 7, 0.001)});
  QVERIFY(p.waitForFinished(60000));
  const QString summary = QString::fromUtf8(p.readAllStandardOutput());
  QVERIFY2(p.exitCode() == 0, qPrintable(summary + p.readAllStandardError()));
  QVERIFY2(summary.contains("Detektordatei: "), qPrintable(summary));
  const QString text = Run(Tool("pdftotext"), {pdf, "-"});
  for (const char* expected : {"ПРОТОКОЛ ПРОВЕРКИ ДЕТЕКТОРА", "ПРИЛОЖЕНИЕ К ПРОТОКОЛУ ПРОВЕРКИ",
                               "Стр. 1/3", "Входные файлы (3)"}) {
    QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
  }
}

void TestTranslations::commandLineSummaryInTheLanguage() {
  // valdix-cli's summary and messages over good and bad files, and a settings file it cannot
  // read, in the system's language; the same in English tells the words left over.
  QFETCH(QString, language);
  const QString cli = QStringLiteral(VALDIX_BINARY_DIR "/src/valdix-cli");
  if (!QFileInfo::exists(cli)) QSKIP("valdix-cli is not built");
  TestFiles f;
  const QStringList files = RunFiles(f);
  const auto run = [&](const QString& code, const QByteArray& settings,
                       const QStringList& options = {}) {
    const QString ini = f.path(code + ".ini");
    QFile file(ini);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return QString();
    file.write("[General]\nSN=K17-0042\n[Suitability]\nPlates=1000\nSignalToNoise=10\n" + settings);
    file.close();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LANGUAGE", code);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(cli, QStringList{"--settings", ini, "--no-history"} + options + files);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAll());
  };
  for (const QByteArray& settings : {QByteArray(), QByteArray("[Limits]\nTime=1:2\n")}) {
    const QString english = run("en", settings);
    const QString text = run(language, settings);
    QVERIFY2(text.count('\n') == english.count('\n'), qPrintable(text));
    QVERIFY2(text != english, qPrintable(text));
    const QStringList left = LeftInEnglish(language, text, english);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(' ') + " in:\n" + text));
  }
  // The JSON is read by programs: its reasons and messages stay the designed English.
  const QString json = run(language, {}, {"--json"});
  QVERIFY2(json.contains("the file ends inside the global attributes"), qPrintable(json));
  QVERIFY2(json.contains("h is 0: the window of"), qPrintable(json));
  QCOMPARE(json, run("en", {}, {"--json"}));
}

VALDIX_QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
