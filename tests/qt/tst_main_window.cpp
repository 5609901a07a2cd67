// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program as an operator uses it: start-up, the main window's design and resize
// rule, the file list (also by dropping files), a calculation with its grid, verdicts and
// detector texts and its progress dialog, the chromatogram view of an entry, the hints, the
// About box, quitting with and without saving, and the failures on the way.
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleFactory>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <utility>

#include "base/string_table.h"
#include "calc/settings.h"
#include "helpers/program.h"
#include "platform/native_path.h"
#include "platform/qsettings_store.h"
#include "platform/regional.h"
#include "platform/window_place.h"
#include "report/qt/preview.h"
#include "support/run_files.h"
#include "ui/about_box.h"
#include "ui/chrom_view.h"
#include "ui/history_link.h"
#include "ui/history_window.h"
#include "ui/main_window.h"
#include "ui/results_grid.h"
#include "ui/status_note.h"
#include "ui/suitability_window.h"

using namespace valdix;
using namespace valdix::qttest;

namespace {

QString S(int n) { return QString::fromStdString(Str(n)); }

// The program keeps paths in the platform's own form ("\\d\\a.chr" on Windows).
QString Native(const QString& path) { return QDir::toNativeSeparators(path); }
QStringList Native(const QStringList& paths) {
  QStringList out;
  for (const QString& path : paths) out << Native(path);
  return out;
}

const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);

// The shown dialogs as "kind|caption|text" lines, for one comparison.
QStringList Lines(const QList<Dialogs::Shown>& shown) {
  QStringList out;
  for (const auto& s : shown) out << s.kind + "|" + s.caption + "|" + s.text;
  return out;
}

// The texts of a rich box's superscript fragments.
QStringList Superscripts(const QTextEdit* box) {
  QStringList out;
  for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (f.charFormat().verticalAlignment() == QTextCharFormat::AlignSuperScript) out << f.text();
    }
  }
  return out;
}

// A store that fails on saving with something that is not an exception class.
class StoreThatThrowsOddly : public SettingsStore {
 public:
  void Open() override {}
  void Close() override {}
  std::string ReadString(const std::string&, const std::string&, const std::string& d) override {
    return d;
  }
  void WriteString(const std::string&, const std::string&, const std::string&) override {
    throw 42;
  }
};

void ShowAndWait(QWidget& w) {
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
}

// Drags urls over the file list and drops them as a file manager would; true when the list
// took the drag. The dropped files are handled once the drop is over.
bool DropOnList(QListWidget* list, const QList<QUrl>& urls,
                Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction) {
  QMimeData data;
  data.setUrls(urls);
  QWidget* target = list->viewport();
  const QPointF at(20, 20);
  QDragEnterEvent enter(at.toPoint(), actions, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return false;
  QDragMoveEvent move(at.toPoint(), actions, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &move);
  QDropEvent drop(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &drop);
  if (!move.isAccepted() || !drop.isAccepted()) return false;
  // Never as a move: the file manager would delete the operator's files.
  if (drop.dropAction() != Qt::CopyAction) return false;
  QCoreApplication::sendPostedEvents();
  return true;
}

QList<QUrl> Urls(const QStringList& paths) {
  QList<QUrl> urls;
  for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
  return urls;
}

// As the window system delivers it: a click, then the second press as a double-click.
void DoubleClick(QWidget* w, QPoint at) {
  QTest::mouseClick(w, Qt::LeftButton, {}, at);
  QTest::mouseDClick(w, Qt::LeftButton, {}, at);
}

// The chromatogram views that are open, by file.
QStringList OpenViews() {
  QStringList files;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* v = qobject_cast<TChromView*>(w); v && v->isVisible()) {
      files << QString::fromStdString(v->inspection().fileName);
    }
  }
  return files;
}

void CloseViews() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (qobject_cast<TChromView*>(w)) w->close();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class TestMainWindow : public QObject {
  Q_OBJECT

 private slots:
  void init() { ForgetSettings(); }

  void startsAsDesigned();
  void resizeRule_data();
  void resizeRule();
  void fileSelection();
  void dropFollowsTheDialog_data();
  void dropFollowsTheDialog();
  void dropTakesLocalFilesOnly();
  void namesThatAreNotUtf8();
  void chromatogramView();
  void windowsOpenInsideTheScreen();
  void progressDialog();
  void rowsResizableInTheFixedColumn();
  void argumentsFollowTheDialog();
  void readableAtEverySize_data();
  void readableAtEverySize();
  void longListContinuesInColumns();
  void folderOfPath_data();
  void folderOfPath();
  void clearCommand_data();
  void clearCommand();
  void clearCanBeUndone();
  void hintsWhereNothingHappens();
  void longPathToolTipsWrap();
  void clearQuestionButtons_data();
  void clearQuestionButtons();
  void calculationSession();
  void failedVerdictsAreRed();
  void columnHints();
  void aboutBox();
  void keyboard();
  void secondaryWindowsCloseWithTheirKeys();
  void fileListReorders();
  void clearedResultsLeaveNoSelectionAndHintsAreReadable();
  void quitAnsweredNo();
  void quitAnsweredYesSavesEverything();
  void quitEndsTheProgramWithThePreviewOpen();
  void failedSaveKeepsWindowOpen();
  void settingThatDoesNotParse();
  void errorsEscapingHandlers();
  void decimalComma();
};

void TestMainWindow::startsAsDesigned() {
  Program p;
  QVERIFY(p.started());
  // Created hidden, in this order of references.
  QCOMPARE(App().Main, &p.main());
  QVERIFY(App().Preview && App().AboutBox);
  QVERIFY(!p.main().isVisible() && !p.preview().isVisible() && !p.about().isVisible());
  QCOMPARE(QApplication::applicationName(), QString("Valdix"));

  ShowAndWait(p.main());
  QCOMPARE(p.main().windowTitle(), QString("Metrological calculations"));
  // Outer sizes: 1000 wide, and 511 designed is below the minimum height.
  QTRY_COMPARE(p.main().frameGeometry().size(), QSize(1000, 540));

  // The keys of a command are shown with it.
  const QStringList tips = {"Select file(s) for calculating (Ctrl+O)",
                            "Start calculation (F9)",
                            "Print of results (Ctrl+P)",
                            "Clear list or selected item (Del)",
                            "Quit (Ctrl+Q)",
                            " 2016/4/20"};
  const char* buttons[] = {"SelectButton", "CalculateButton", "PrintButton",
                           "ClearButton",  "ExitButton",      "About"};
  for (int i = 0; i < 6; ++i) QCOMPARE(p.control<QToolButton>(buttons[i])->toolTip(), tips[i]);
  QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 400);

  const QStringList header = {"Peak #", "Tav, min", "SD(T), %", "Peak area", "SD(peak area), %"};
  for (int c = 0; c < 5; ++c) QCOMPARE(p.cell(0, c), header[c]);
  QCOMPARE(p.cell(1, 0), QString("1"));
  QCOMPARE(p.cell(3, 0), QString("3"));
  QCOMPARE(p.cell(4, 0), QString("Average"));
  for (int r = 1; r < 5; ++r) {
    for (int c = 1; c < 5; ++c) QCOMPARE(p.cell(r, c), QString());
  }
  QCOMPARE(p.control<ResultsGrid>("ResultsTable")->toolTip(), QString("SUPERHINT"));
  QCOMPARE(p.text("SN_label"), QString("Chromatograph Serial #:"));
  QCOMPARE(p.text("Label1"), QString("Chromatogramms used:"));
  QCOMPARE(p.text("Label2"), QString("Noise, AU="));
  QCOMPARE(p.text("Label3"), QString("Drift, AU/h="));
  for (const char* result : {"lblUsedChrs", "lblTimeResult", "lblSignalResult", "lblNoiseFile",
                             "lblNoiseResult", "lblDriftResult"}) {
    QCOMPARE(p.text(result), QString());
  }
  // Paths and other texts from data files are shown as they are, never as markup.
  for (QLabel* label : p.main().findChildren<QLabel*>()) {
    if (label->window() != &p.main()) continue;  // the About box shows only its own texts
    QVERIFY2(label->textFormat() == Qt::PlainText,
             qPrintable(label->objectName() + " " + label->metaObject()->className()));
  }
  QCOMPARE(p.main().versionText(), std::string("1.2.0.1"));
  QVERIFY(p.main().lastPages().detector);
  QVERIFY(p.main().lastPages().system);
}

void TestMainWindow::resizeRule_data() {
  QTest::addColumn<QSize>("asked");
  QTest::addColumn<QSize>("result");
  QTest::newRow("wide") << QSize(1280, 760) << QSize(1280, 760);
  QTest::newRow("odd width") << QSize(1003, 600) << QSize(1003, 600);
  QTest::newRow("minimum") << QSize(800, 540) << QSize(800, 540);
  QTest::newRow("too small") << QSize(600, 300) << QSize(800, 540);
  QTest::newRow("too narrow") << QSize(640, 700) << QSize(800, 700);
  QTest::newRow("too low") << QSize(1100, 500) << QSize(1100, 540);
}

void TestMainWindow::resizeRule() {
  QFETCH(QSize, asked);  // outer sizes
  QFETCH(QSize, result);
  Program p;
  ShowAndWait(p.main());
  const QSize frame = p.main().frameGeometry().size() - p.main().size();
  p.main().resize(asked - frame);
  QTRY_COMPARE(p.main().frameGeometry().size(), result);
  const QSize client = p.main().size();

  // The columns share the grid's width, each as wide as its texts need; where the texts
  // allow it they are equally wide (the width divided by 5, rounded down).
  const auto* grid = p.control<ResultsGrid>("ResultsTable");
  int sum = 0;
  for (int c = 0; c < 5; ++c) {
    QVERIFY(grid->columnWidth(c) >= grid->neededColumnWidth(c));
    sum += grid->columnWidth(c);
  }
  QVERIFY(sum <= grid->viewport()->width() && sum > grid->viewport()->width() - 5);
  if (asked.width() >= 1280) {
    for (int c = 0; c < 5; ++c) QCOMPARE(grid->columnWidth(c), grid->viewport()->width() / 5);
  }
  // The serial number at the right end of the toolbar, the spacer taking up the rest.
  const QWidget* bar = p.control<QWidget>("ToolBar1");
  QCOMPARE(bar->width(), client.width());
  QCOMPARE(p.control<QLineEdit>("SN")->geometry().right() + 1, bar->width());
  const auto* sn = p.control<QLineEdit>("SN");
  QCOMPARE(p.control<QWidget>("Splitter1")->width(), bar->width() - 6 * 25 - 178 - sn->width());
  // The box shows a serial number of 32 characters whole.
  QVERIFY(sn->fontMetrics().horizontalAdvance("BRK17-2024-000123/CAL-REV-07-LAB") <
          sn->width() - 4);
  // The list along the left edge, the detector frame following the bottom edge.
  // The frames keep their gap to the right edge; below the design width the list gives way
  // to them.
  const QWidget* list = p.control<QWidget>("filesList");
  QCOMPARE(list->height(), client.height() - 30);
  const QWidget* results = p.control<QWidget>("GroupBox2");
  const QWidget* detector = p.control<QWidget>("GroupBox1");
  QCOMPARE(detector->geometry().bottom(), client.height() - 3);
  for (const QWidget* box : {results, detector}) {
    QCOMPARE(box->x(), list->geometry().right() + 2);
    QCOMPARE(box->geometry().right(), client.width() - 2);
  }
  QVERIFY(detector->width() >= 394);
  if (asked.width() >= 1000) QCOMPARE(list->width(), 416);
}

void TestMainWindow::fileSelection() {
  TestFiles f;
  const QString a = f.chromatogram("a.chr", 1);
  const QString b = f.chromatogram("b.chr", 2);
  const QString det = f.detector("zero.det");
  const QString det2 = f.detector("RUN.DET");
  const QString notes = f.path("notes.txt");
  Program p;

  // A first start: the stored folder (D:\K-TRACE\Data) does not exist here, so the dialog
  // opens in the documents folder, or the home folder without one.
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString first =
      QDir::toNativeSeparators(QFileInfo(documents).isDir() ? documents : QDir::homePath());
  p.select({a, b, det});
  p.click("SelectButton");
  QCOMPARE(p.files(), (QStringList{a, b, det}));
  QCOMPARE(Lines(p.shown()), QStringList{"open|Select file(s)|" + first});
  QCOMPARE(QString::fromStdString(p.main().settings().dataPath), f.folder());

  // A listed path in other letters, a second detector file, any other name as a chromatogram:
  // one warning naming both refusals, one per line.
  p.select({a.toUpper(), det2, notes, f.path("c.chr"), f.path("c.chr")});
  p.click("SelectButton");
  QCOMPARE(p.files(), (QStringList{a, b, det, notes, f.path("c.chr")}));
  QCOMPARE(Lines(p.shown()),
           (QStringList{"open|Select file(s)|" + f.folder(),
                        "message|WARNING!|Repeated files have been ignored\nThere is only one "
                        "DET-file needed. Extra DET-files have been ignored"}));
  QCOMPARE(p.main().CountDetectorFiles(), 1);

  // Every file refused: the warning starts with the line feed, and the folder still follows.
  p.select({"/elsewhere/other.det"});
  p.click("SelectButton");
  QCOMPARE(p.shown().last().text, S(143));
  QVERIFY(S(143).startsWith('\n'));
  QCOMPARE(p.files().size(), 5);
  QCOMPARE(p.main().settings().dataPath, Native("/elsewhere").toStdString());

  // That folder does not exist: the dialog does not open there.
  p.select({b});
  p.click("SelectButton");
  const QList<Dialogs::Shown> shown = p.shown();
  QCOMPARE(shown.first().text, first);
  QCOMPARE(shown.last().text, QString("Repeated files have been ignored"));

  // Cancelled: results gone from the screen, list and folder as they were.
  p.main().SetUsedChrs("3");
  p.main().SetResultCell(1, 1, "2.296");
  p.main().SetNoiseRtf("{\\rtf 1*10\\super -5\\nosupersub  \\par}");
  p.main().SetNoiseResult("OK!", kColourGreen);
  p.click("SelectButton");
  QCOMPARE(Lines(p.shown()), QStringList{"open|Select file(s)|" + f.folder()});
  QCOMPARE(p.text("lblUsedChrs"), QString());
  QCOMPARE(p.text("lblNoiseResult"), QString());
  QCOMPARE(p.cell(1, 1), QString());
  QVERIFY(p.control<QTextEdit>("R_Noise")->toPlainText().isEmpty());
  QCOMPARE(p.cell(0, 1), QString("Tav, min"));
  QCOMPARE(p.files().size(), 5);
  QCOMPARE(QString::fromStdString(p.main().settings().dataPath), f.folder());
}

void TestMainWindow::dropFollowsTheDialog_data() {
  // Names in the test's folder; "other/" is a second folder. Every named file exists.
  QTest::addColumn<QStringList>("listed");
  QTest::addColumn<QStringList>("offered");
  QTest::addColumn<QString>("warning");
  const QString repeated = "Repeated files have been ignored";
  const QString extraDet = S(143);
  QTest::newRow("into an empty list")
      << QStringList{} << QStringList{"a.chr", "zero.det", "b.chr"} << QString();
  QTest::newRow("listed in other letters")
      << QStringList{"a.chr"} << QStringList{"A.CHR", "b.chr"} << repeated;
  QTest::newRow("two detector files in one drop")
      << QStringList{"a.chr"} << QStringList{"zero.det", "RUN.DET", "b.chr"} << extraDet;
  QTest::newRow("both refusals, from another folder")
      << QStringList{"a.chr", "zero.det"} << QStringList{"other/c.chr", "a.chr", "RUN.DET"}
      << repeated + extraDet;
  QTest::newRow("every file refused") << QStringList{"a.chr", "zero.det"}
                                      << QStringList{"other/x.det", "a.chr"} << repeated + extraDet;
}

void TestMainWindow::dropFollowsTheDialog() {
  QFETCH(QStringList, listed);
  QFETCH(QStringList, offered);
  QFETCH(QString, warning);
  TestFiles f;
  QDir(f.folder()).mkdir("other");
  auto paths = [&f](const QStringList& names) {
    QStringList out;
    for (const QString& name : names) {
      out << (name.endsWith(".det", Qt::CaseInsensitive) ? f.detector(name)
                                                         : f.chromatogram(name, 1));
    }
    return out;
  };
  const QStringList before = paths(listed);
  const QStringList chosen = paths(offered);

  // The same offer once through the file dialog and once dropped: the same list, the same one
  // warning, the same folder, and the results cleared either way.
  struct Outcome {
    QStringList files;
    QStringList warnings;
    std::string dataPath;
    QString usedChrs;
  };
  auto outcome = [&](bool drop) {
    Program p;
    if (!before.isEmpty()) {
      p.select(before);
      p.click("SelectButton");
    }
    p.shown();
    p.main().SetUsedChrs("3");
    if (drop) {
      [&] { QVERIFY(DropOnList(p.control<QListWidget>("filesList"), Urls(chosen))); }();
    } else {
      p.select(chosen);
      p.click("SelectButton");
    }
    QStringList warnings;
    for (const auto& s : p.shown()) {
      if (s.kind != "open") warnings << s.kind + "|" + s.caption + "|" + s.text;
    }
    return Outcome{p.files(), warnings, p.main().settings().dataPath, p.text("lblUsedChrs")};
  };
  const Outcome dialog = outcome(false);
  const Outcome dropped = outcome(true);
  QCOMPARE(dropped.files, dialog.files);
  QCOMPARE(dropped.warnings, dialog.warnings);
  QCOMPARE(dropped.warnings,
           warning.isEmpty() ? QStringList{} : QStringList{"message|WARNING!|" + warning});
  QCOMPARE(dropped.dataPath, dialog.dataPath);
  QCOMPARE(QString::fromStdString(dropped.dataPath), TMain::FolderOf(chosen.front()));
  QCOMPARE(dropped.usedChrs, QString());
}

void TestMainWindow::namesThatAreNotUtf8() {
#ifdef Q_OS_WIN
  QSKIP("file names are UTF-16 on Windows");
#else
  // A name with the bytes ff fe (legal on Linux) arrives by drag and drop as a URL with its
  // bytes percent-encoded: the list shows it with U+FFFD, the run opens exactly those bytes.
  TestFiles f;
  const QString a = f.chromatogram("a.chr", 1);
  const std::string raw = QFile::encodeName(f.folder()).toStdString() + "/v\xff\xfe.chr";
  std::filesystem::copy_file(QFile::encodeName(f.chromatogram("b.chr", 2)).toStdString(), raw);
  Program p;
  auto* list = p.control<QListWidget>("filesList");
  p.select({a});
  p.click("SelectButton");
  p.shown();
  const QByteArray url = "file://" + QByteArray::fromStdString(raw).toPercentEncoding("/");
  QVERIFY(DropOnList(list, {QUrl::fromEncoded(url)}));
  QCOMPARE(list->count(), 2);
  QCOMPARE(list->item(1)->text(), f.folder() + QString::fromUtf8("/v\uFFFD\uFFFD.chr"));
  QCOMPARE(p.main().FileAt(1), raw);
  // The same name given on the command line, as it is and as a file: address.
  QByteArray name = "v\xff\xfe.chr";
  QByteArray address = url;
  char* argv[] = {name.data(), address.data()};
  const QStringList taken = TMain::ArgumentFiles(valdix::ProgramArguments(2, argv), f.folder());
  QCOMPARE(taken.size(), 2);
  for (const QString& path : taken) QCOMPARE(valdix::NativeFromPath(path), raw);
  p.click("CalculateButton");
  QCOMPARE(Lines(p.shown()), QStringList{});
  QCOMPARE(p.text("lblUsedChrs"), QString("2"));
#endif
}

void TestMainWindow::dropTakesLocalFilesOnly() {
  TestFiles f;
  const QString a = f.chromatogram("a.chr", 1);
  const QString b = f.chromatogram("b.chr", 2);
  QDir(f.folder()).mkdir("run");
  Program p;
  auto* list = p.control<QListWidget>("filesList");
  QVERIFY(list->viewport()->acceptDrops());
  p.select({a});
  p.click("SelectButton");
  p.shown();
  p.main().SetUsedChrs("3");

  // Nothing a drop could add: the drag is refused, and the list and the results stay.
  const struct {
    const char* what;
    QList<QUrl> urls;
    Qt::DropActions actions;
  } refused[] = {
      {"folder", Urls({f.path("run")}), Qt::CopyAction},
      {"missing file", Urls({f.path("gone.chr")}), Qt::CopyAction},
      {"remote file", {QUrl("https://lab.example/data/c.chr")}, Qt::CopyAction},
      {"device", Urls({"/dev/null"}), Qt::CopyAction},
      {"only as a move", Urls({b}), Qt::MoveAction},
      {"no urls", {}, Qt::CopyAction},
  };
  for (const auto& r : refused) {
    QVERIFY2(!DropOnList(list, r.urls, r.actions), r.what);
    QCOMPARE(p.files(), QStringList{a});
    QCOMPARE(p.text("lblUsedChrs"), QString("3"));
  }
  QCOMPARE(Lines(p.shown()), QStringList{});

  // Mixed with a file, the rest is left out; the folder follows the first file taken.
  QVERIFY(DropOnList(list, Urls({f.path("run"), f.path("gone.chr"), b}) +
                               QList<QUrl>{QUrl("https://lab.example/c.chr")}));
  QCOMPARE(p.files(), (QStringList{a, b}));
  QCOMPARE(p.text("lblUsedChrs"), QString());
  QCOMPARE(QString::fromStdString(p.main().settings().dataPath), f.folder());
  QCOMPARE(Lines(p.shown()), QStringList{});
}

void TestMainWindow::windowsOpenInsideTheScreen() {
  TestFiles f;
  const QString a = f.chromatogram("a.chr", 5);
  Program p;
  ShowAndWait(p.main());
  const QRect area = p.main().screen()->availableGeometry();
  const auto inside = [&](const QWidget* w) {
    const QRect g = w->frameGeometry();
    return area.contains(g) ? QString()
                            : QString("%1 at %2,%3 %4x%5")
                                  .arg(w->objectName())
                                  .arg(g.x())
                                  .arg(g.y())
                                  .arg(g.width())
                                  .arg(g.height());
  };
  QCOMPARE(inside(&p.main()), QString());
  // The main window moved to the screen's lower right corner: what it opens still opens
  // inside the screen.
  p.main().move(area.right() - 500, area.bottom() - 300);
  QTRY_VERIFY(p.main().frameGeometry().right() > area.right());
  p.select({a});
  p.click("SelectButton");
  TChromView* view = p.main().ShowChromatogram(0);
  QVERIFY(QTest::qWaitForWindowExposed(view));
  QCOMPARE(inside(view), QString());
  // As near to the middle of the main window as the screen allows.
  QRect centred(QPoint(), view->frameGeometry().size());
  centred.moveCenter(p.main().frameGeometry().center());
  QCOMPARE(view->frameGeometry(), FitInside(centred, area));
  CloseViews();
  // The suitability window too, rather than where the window manager would put it.
  TSuitability* suitability = p.main().ShowSuitability();
  QVERIFY(QTest::qWaitForWindowExposed(suitability));
  QCOMPARE(inside(suitability), QString());
  centred = QRect(QPoint(), suitability->frameGeometry().size());
  centred.moveCenter(p.main().frameGeometry().center());
  QCOMPARE(suitability->frameGeometry(), FitInside(centred, area));
  suitability->close();
  p.click("About");
  QVERIFY(QTest::qWaitForWindowExposed(&p.about()));
  QCOMPARE(inside(&p.about()), QString());
  QVERIFY((p.about().frameGeometry().center() - area.center()).manhattanLength() <= 2);
}

void TestMainWindow::chromatogramView() {
  TestFiles f;
  const QString a = f.chromatogram("a.chr", 5);
  const QString det = f.detector("zero.det");
  Program p;
  ShowAndWait(p.main());
  p.select({a, det});
  p.click("SelectButton");
  auto* list = p.control<QListWidget>("filesList");

  // Enter opens the selected entry (the list has the focus of the active window).
  QApplication::setActiveWindow(&p.main());
  QVERIFY(QTest::qWaitForWindowActive(&p.main()));
  list->setFocus();
  list->setCurrentRow(0);
  QTest::keyClick(list, Qt::Key_Return);
  QCOMPARE(OpenViews(), QStringList{a});
  CloseViews();

  // A double-click on an entry opens that file's view, a window of its own.
  DoubleClick(list->viewport(), list->visualItemRect(list->item(1)).center());
  QCOMPARE(OpenViews(), QStringList{det});
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* v = qobject_cast<TChromView*>(w)) {
      QVERIFY(v->isWindow() && !v->isModal());
      QVERIFY(v->windowTitle().contains("zero.det"));
      QVERIFY(v->testAttribute(Qt::WA_DeleteOnClose));
    }
  }
  // Below the entries there is nothing to open.
  DoubleClick(list->viewport(), QPoint(10, list->viewport()->height() - 4));
  QCOMPARE(OpenViews().size(), 1);
  CloseViews();
  QCOMPARE(OpenViews(), QStringList{});

  // The entry's context menu has the command.
  QString offered;
  QTimer::singleShot(0, [&offered] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    offered = menu->actions().value(0)->text();
    menu->setActiveAction(menu->actions().value(0));
    QTest::keyClick(menu, Qt::Key_Return);
  });
  const QPoint at = list->visualItemRect(list->item(1)).center();
  QContextMenuEvent context(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
  QCoreApplication::sendEvent(list->viewport(), &context);
  QCOMPARE(offered, QString("Show chromatogram"));
  QCOMPARE(OpenViews(), QStringList{det});
  CloseViews();
}

void TestMainWindow::progressDialog() {
  TestFiles f;
  const QString broken = f.path("broken.chr");
  testsupport::WriteFile(broken.toStdString(), "neither format");
  Program p;
  ShowAndWait(p.main());
  p.select(
      {f.detector("z.det"), f.chromatogram("a.chr", 5), broken, f.chromatogram("b.chr", 7, 0.001)});
  p.click("SelectButton");
  p.shown();

  // What a look at the screen finds whenever the run lets the window paint; on the first look
  // the operator tries to calculate, select and quit inside the run.
  struct Look {
    Qt::WindowModality modality;
    int value, maximum;
    QString label;
  };
  QList<Look> looks;
  int passes = 0;
  QTimer watcher;
  watcher.setInterval(0);
  connect(&watcher, &QTimer::timeout, [&] {
    ++passes;
    for (auto* d : p.main().findChildren<QProgressDialog*>()) {
      if (!d->isVisible()) continue;
      const auto* bar = d->findChild<QProgressBar*>();
      looks.append({d->windowModality(), bar->value(), bar->maximum(), d->labelText()});
      if (looks.size() == 1) {
        p.click("CalculateButton");
        p.select({f.path("a.chr")});
        p.click("SelectButton");
        p.main().close();
      }
    }
  });
  auto run = [&] {
    looks.clear();
    passes = 0;
    watcher.start();
    p.click("CalculateButton");
    watcher.stop();
  };

  // A quick run shows no dialog, and still lets the window paint.
  run();
  QVERIFY(passes > 0);
  QVERIFY(looks.isEmpty());
  p.shown();

  p.main().SetProgressDelay(0);
  run();
  QVERIFY(!looks.isEmpty());
  for (const Look& l : looks) {
    QCOMPARE(l.modality, Qt::ApplicationModal);
    QCOMPARE(l.maximum, 4);
  }
  QCOMPARE(looks.last().value, 3);
  QCOMPARE(looks.last().label, QString("Calculating: file 4 of 4\nb.chr"));
  // One run: the one failure message, nothing selected, no quit question.
  QCOMPARE(Lines(p.shown()),
           QStringList{"message|Valdix|" + broken + "Chromatogram have been deleted from list\n"});
  QCOMPARE(p.files().size(), 4);
  QVERIFY(p.main().isVisible());
  QCOMPARE(p.text("lblUsedChrs"), QString("2"));
  // After the run the dialog is gone, and the window takes commands again.
  QVERIFY(p.main().findChildren<QProgressDialog*>().isEmpty());
  for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY(!qobject_cast<QProgressDialog*>(w));
  p.control<QListWidget>("filesList")->setCurrentRow(2);
  Dialogs::queueAnswer(Dialogs::Answer::File);
  p.click("ClearButton");
  QCOMPARE(p.files().size(), 3);
}

void TestMainWindow::rowsResizableInTheFixedColumn() {
  Program p;
  ShowAndWait(p.main());
  auto* grid = p.control<ResultsGrid>("ResultsTable");
  const int before = grid->rowHeight(1);
  const int line = grid->rowViewportPosition(1) + before;
  auto drag = [grid](QPoint from, QPoint to) {
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(grid->viewport(), to);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, to);
  };
  // The line below row 1, dragged down in the fixed column: the row grows by as much.
  drag(QPoint(10, line), QPoint(10, line + 12));
  QCOMPARE(grid->rowHeight(1), before + 12);
  // The same drag over a data column only selects a cell.
  drag(QPoint(grid->columnViewportPosition(2) + 10, line),
       QPoint(grid->columnViewportPosition(2) + 10, line + 30));
  QCOMPARE(grid->rowHeight(1), before + 12);
  // Dragged far taller than the grid: the rows scroll, "Average" stays within reach, and the
  // columns make room for the scroll bar instead of being cut by it.
  drag(QPoint(10, line + 12), QPoint(10, line + 212));
  QCOMPARE(grid->rowHeight(1), before + 212);
  QTRY_VERIFY(grid->verticalScrollBar()->isVisible());
  grid->scrollToBottom();
  QVERIFY(grid->viewport()->rect().contains(grid->visualRect(grid->model()->index(4, 0))));
  int columns = 0;
  for (int c = 0; c < 5; ++c) columns += grid->columnWidth(c);
  QVERIFY(columns <= grid->viewport()->width());
}

void TestMainWindow::argumentsFollowTheDialog() {
  TestFiles f;
  const QString a = f.chromatogram("a.chr", 1);
  const QString b = f.chromatogram("b.chr", 2);
  const QString det = f.detector("zero.det");
  const QString det2 = f.detector("second.det");
  QDir(f.folder()).mkdir("folder");
  // As a shell or a file manager passes them: relative to the working folder, absolute, as a
  // file: address; names of folders and of missing files are left out.
  const QStringList arguments = {
      "a.chr", b, QUrl::fromLocalFile(det).toString(), "folder", "none.chr", "./b.chr", det2};
  QCOMPARE(Native(TMain::ArgumentFiles(arguments, f.folder())), (QStringList{a, b, det, b, det2}));

  Program p;
  ShowAndWait(p.main());
  p.main().SetUsedChrs("3");
  const QString working = QDir::currentPath();
  QDir::setCurrent(f.folder());
  p.main().OpenArguments(arguments);
  QDir::setCurrent(working);
  // The dialog's rules: one warning for the repeated file and the second detector file, the
  // results cleared, the folder of the first file remembered.
  // The arguments left out are named, with the reason.
  QCOMPARE(p.files(), (QStringList{a, b, det}));
  const QString folder = QDir::toNativeSeparators(f.folder()) + QDir::separator();
  QCOMPARE(Lines(p.shown()),
           (QStringList{"message|WARNING!|Repeated files have been ignored" + S(143),
                        "message|WARNING!|These files were not added to the list:\n" + folder +
                            "folder: not a file\n" + folder + "none.chr: no such file"}));
  QCOMPARE(p.text("lblUsedChrs"), QString());
  QCOMPARE(QString::fromStdString(p.main().settings().dataPath), f.folder());
  // Nothing that names a file: the list and the results stay, the operator learns why.
  p.main().SetUsedChrs("3");
  QDir::setCurrent(f.folder());
  p.main().OpenArguments({"none.chr"});
  QDir::setCurrent(working);
  QCOMPARE(p.files().size(), 3);
  QCOMPARE(p.text("lblUsedChrs"), QString("3"));
  QCOMPARE(Lines(p.shown()),
           QStringList{"message|WARNING!|These files were not added to the list:\n" + folder +
                       "none.chr: no such file"});
}

void TestMainWindow::readableAtEverySize_data() {
  QTest::addColumn<QSize>("outer");
  QTest::addColumn<bool>("failed");
  QTest::newRow("minimum, passed") << QSize(800, 540) << false;
  QTest::newRow("minimum, failed") << QSize(800, 540) << true;
  QTest::newRow("design") << QSize(1000, 540) << false;
  QTest::newRow("large") << QSize(1400, 900) << true;
}

void TestMainWindow::readableAtEverySize() {
  QFETCH(QSize, outer);
  QFETCH(bool, failed);
  Program p;
  ShowAndWait(p.main());
  const QSize frame = p.main().frameGeometry().size() - p.main().size();
  p.main().resize(outer - frame);
  QTRY_COMPARE(p.main().frameGeometry().size(), outer);
  // The widest values a laboratory's runs give: large areas, a large sum, long verdicts.
  const char* values[4][4] = {{"12.345", "12.300", "123456.700", "10.400"},
                              {"23.456", "0.405", "98765.400", "2.350"},
                              {"34.567", "1.230", "45678.900", "0.901"},
                              {"", "4.645", "S: 267901.000", "12.345"}};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) p.main().SetResultCell(r + 1, c + 1, values[r][c]);
  }
  p.main().SetUsedChrs("250");
  p.main().SetTimeResult(Str(failed ? 10 : 11), failed ? kColourRed : kColourGreen);
  p.main().SetSignalResult(Str(failed ? 13 : 12), failed ? kColourRed : kColourGreen);
  p.main().SetNoiseResult(Str(17), kColourRed);
  p.main().SetDriftResult(Str(17), kColourRed);

  // Every cell's text within its column, every column within the grid, every row in view.
  const auto* grid = p.control<ResultsGrid>("ResultsTable");
  const QFontMetrics cellMetrics(grid->font());
  int right = 0;
  for (int c = 0; c < 5; ++c) {
    right += grid->columnWidth(c);
    for (int r = 0; r < 5; ++r) {
      const QString text = p.cell(r, c);
      QVERIFY2(cellMetrics.horizontalAdvance(text) + 6 < grid->columnWidth(c), qPrintable(text));
    }
  }
  QVERIFY(right <= grid->viewport()->width());
  QVERIFY(grid->viewport()->rect().contains(grid->visualRect(grid->model()->index(4, 4))));

  // Every label's text within the label, as it breaks it into lines, and every label inside
  // its frame, clear of the frame's lower edge; the frames inside the window.
  for (const char* name : {"lblUsedChrs", "lblTimeResult", "lblSignalResult", "lblNoiseResult",
                           "lblDriftResult", "Label1"}) {
    const QLabel* label = p.control<QLabel>(name);
    const QRect room = label->contentsRect();
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect needed = label->fontMetrics().boundingRect(room, flags, label->text());
    QVERIFY2(room.contains(needed), qPrintable(QString("%1: %2 in %3x%4")
                                                   .arg(name)
                                                   .arg(needed.width())
                                                   .arg(room.width())
                                                   .arg(room.height())));
    const QWidget* box = label->parentWidget();
    QVERIFY2(box->rect().adjusted(0, 0, 0, -4).contains(label->geometry()), name);
    QVERIFY2(p.main().rect().contains(box->geometry()), name);
  }
  const QLabel* time = p.control<QLabel>("lblTimeResult");
  QVERIFY(p.control<QLabel>("lblSignalResult")->y() > time->geometry().bottom());
  QVERIFY(p.control<QWidget>("GroupBox1")->y() >
          p.control<QWidget>("GroupBox2")->geometry().bottom() - 4);
}

void TestMainWindow::longListContinuesInColumns() {
  Program p;
  ShowAndWait(p.main());
  QStringList paths;
  for (int i = 0; i < 80; ++i) paths << QString("/data/run/%1.chr").arg(i, 3, 10, QChar('0'));
  p.select(paths);
  p.click("SelectButton");
  auto* list = p.control<QListWidget>("filesList");
  QCOMPARE(list->count(), 80);
  // Entries 16 px apart, one column as wide as the box, the rest reached by scrolling sideways.
  const QRect first = list->visualItemRect(list->item(0));
  QCOMPARE(list->visualItemRect(list->item(1)).top() - first.top(), 16);
  QCOMPARE(first.width(), list->viewport()->width());
  const QRect last = list->visualItemRect(list->item(79));
  QVERIFY(last.left() >= list->viewport()->width());
  QVERIFY(list->horizontalScrollBar()->maximum() > 0);
  QVERIFY(!list->verticalScrollBar()->isVisible());
  // The file dialog's filter: the designed pairs in Qt's form, upper-case names included
  // where file names are case-sensitive.
#ifndef Q_OS_WIN
  QCOMPARE(TMain::DialogFilter(S(37)),
           QString("Chromatograms & detector files (*.chr *.det *.CHR *.DET)"));
#endif
}

void TestMainWindow::folderOfPath_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("folder");
  QTest::newRow("drive folder") << "D:\\K-TRACE\\Data\\a.chr"
                                << "D:\\K-TRACE\\Data";
  QTest::newRow("drive root") << "D:\\a.chr"
                              << "D:\\";
  QTest::newRow("unix folder") << "/home/lab/data/a.chr"
                               << "/home/lab/data";
  QTest::newRow("unix root") << "/a.chr"
                             << "/";
  QTest::newRow("share") << "\\\\lab\\data\\a.chr"
                         << "\\\\lab\\data";
  QTest::newRow("no folder") << "a.chr"
                             << "";
}

void TestMainWindow::folderOfPath() {
  QFETCH(QString, path);
  QFETCH(QString, folder);
  QCOMPARE(TMain::FolderOf(path), folder);
}

void TestMainWindow::clearCommand_data() {
  QTest::addColumn<int>("entries");
  QTest::addColumn<int>("selected");  // -1: none
  QTest::addColumn<int>("answer");    // Dialogs::Answer, when asked
  QTest::addColumn<bool>("asked");
  QTest::addColumn<QStringList>("left");
  QTest::addColumn<bool>("resultsKept");
  using A = Dialogs::Answer;
  QTest::newRow("one entry") << 1 << 0 << int(A::File) << false << QStringList{} << false;
  QTest::newRow("nothing selected") << 3 << -1 << int(A::File) << false << QStringList{} << false;
  QTest::newRow("File") << 3 << 1 << int(A::File) << true
                        << QStringList{Native("/d/0.chr"), Native("/d/2.chr")} << false;
  QTest::newRow("List") << 3 << 1 << int(A::List) << true << QStringList{} << false;
  QTest::newRow("Cancel") << 3 << 1 << int(A::Cancel) << true
                          << QStringList{Native("/d/0.chr"), Native("/d/1.chr"), Native("/d/2.chr")}
                          << true;
}

void TestMainWindow::clearCommand() {
  QFETCH(int, entries);
  QFETCH(int, selected);
  QFETCH(int, answer);
  QFETCH(bool, asked);
  QFETCH(QStringList, left);
  QFETCH(bool, resultsKept);
  Program p;
  QStringList paths;
  for (int i = 0; i < entries; ++i) paths << Native(QString("/d/%1.chr").arg(i));
  p.select(paths);
  p.click("SelectButton");
  p.shown();
  auto* list = p.control<QListWidget>("filesList");
  if (selected >= 0) list->setCurrentRow(selected);
  p.main().SetUsedChrs("3");
  p.main().SetTimeResult("Retention time standard deviation test failed!", kColourRed);

  if (asked) Dialogs::queueAnswer(static_cast<Dialogs::Answer>(answer));
  p.click("ClearButton");
  QCOMPARE(Lines(p.shown()),
           asked ? QStringList{"confirm|Confirm|Delete the selected item or whole list?"}
                 : QStringList{});
  QCOMPARE(p.files(), left);
  QVERIFY(list->selectedItems().isEmpty());
  QCOMPARE(p.text("lblUsedChrs"), resultsKept ? QString("3") : QString());
  QCOMPARE(p.text("lblTimeResult").isEmpty(), !resultsKept);
  // The colour stays: only texts are cleared.
  QCOMPARE(p.colour("lblTimeResult"), kRed);
  // Whatever a clear removed can be put back, once; a clear that removed nothing offers none.
  if (left != paths) {
    QVERIFY(p.main().UndoClear());
    QCOMPARE(p.files(), paths);
  }
  QVERIFY(!p.main().UndoClear());
  QCOMPARE(p.files(), left != paths ? paths : left);
}

void TestMainWindow::clearCanBeUndone() {
  Program p;
  ShowAndWait(p.main());
  QApplication::setActiveWindow(&p.main());
  QVERIFY(QTest::qWaitForWindowActive(&p.main()));
  QStringList paths;
  for (int i = 0; i < 120; ++i) {
    paths << Native(QString("/data/Серия 7/%1.chr").arg(i, 3, 10, QChar('0')));
  }
  p.select(paths);
  p.click("SelectButton");
  auto* list = p.control<QListWidget>("filesList");
  const QString tip = list->item(7)->toolTip();
  const auto* note = p.main().findChild<StatusNote*>();
  QVERIFY(note && note->isHidden());

  // A slip on Clear with nothing selected: the note says what went, Ctrl+Z brings it back in
  // its order, with the entries as they were; the results stay cleared.
  p.click("ClearButton");
  QVERIFY(p.files().isEmpty());
  QCOMPARE(note->text(), QString("120 files removed from the list."));
  QCOMPARE(note->actionButton()->text(), QString("Undo"));
  QVERIFY(p.main().rect().contains(note->geometry()));
  list->setFocus();
  p.main().SetUsedChrs("3");
  QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(p.files(), paths);
  QCOMPARE(list->item(7)->toolTip(), tip);
  QCOMPARE(p.text("lblUsedChrs"), QString());
  QVERIFY(note->isHidden());

  // The note's own button does the same.
  p.click("ClearButton");
  QTest::mouseClick(note->actionButton(), Qt::LeftButton);
  QCOMPARE(p.files(), paths);

  // Once the list has changed again, there is nothing to undo: files added after a clear stay.
  p.click("ClearButton");
  p.select({Native("/data/new.chr")});
  p.click("SelectButton");
  QVERIFY(note->isHidden());
  QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(p.files(), QStringList{Native("/data/new.chr")});

  // In the serial number box Ctrl+Z undoes the typing, not the clear.
  p.click("ClearButton");
  auto* sn = p.control<QLineEdit>("SN");
  sn->setFocus();
  QTest::keyClicks(sn, "K-17");
  QTest::keyClick(sn, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(sn->text(), QString());
  QVERIFY(p.files().isEmpty());
  QVERIFY(p.main().UndoClear());
  QCOMPARE(p.files(), QStringList{Native("/data/new.chr")});

  // The toolbar click leaves the focus in the box: while the note is up and the box was not
  // edited since, Ctrl+Z there is the clear's; once the note is gone, the box's own again.
  sn->setText("K-");
  QTest::keyClicks(sn, "17");
  sn->setFocus();
  p.click("ClearButton");
  QVERIFY(p.files().isEmpty() && sn->hasFocus());
  QTest::keyClick(sn, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(p.files(), QStringList{Native("/data/new.chr")});
  QCOMPARE(sn->text(), QString("K-17"));
  p.click("ClearButton");
  const_cast<StatusNote*>(note)->hideNote();
  QTest::keyClick(sn, Qt::Key_Z, Qt::ControlModifier);
  QVERIFY(p.files().isEmpty());
  QCOMPARE(sn->text(), QString("K-"));
}

void TestMainWindow::hintsWhereNothingHappens() {
  TestFiles f;
  Program p;
  ShowAndWait(p.main());
  const auto* note = p.main().findChild<StatusNote*>();
  // Calculate on an empty list: a note instead of silence.
  p.click("CalculateButton");
  QCOMPARE(note->text(), QString("Nothing to calculate: select the files first."));
  QVERIFY(p.shown().isEmpty());

  // The first chromatogram without a complete run description (no operator): the figures,
  // no verdicts, and the window says why, also on the empty verdicts' tooltips.
  testsupport::InstrumentFile bare = testsupport::RunChromatogramFile(3);
  bare.texts.operatorName.clear();
  const QString first = f.path("undescribed.chr");
  testsupport::WriteFile(first.toStdString(), testsupport::BuildInstrumentFile(bare));
  p.select({first, f.chromatogram("b.chr", 4, 0.001), f.chromatogram("c.chr", 5, 0.002)});
  p.click("SelectButton");
  p.click("CalculateButton");
  QCOMPARE(p.text("lblUsedChrs"), QString("3"));
  QVERIFY(!p.cell(4, 4).isEmpty());
  QCOMPARE(p.text("lblTimeResult"), QString());
  QCOMPARE(p.text("lblSignalResult"), QString());
  const auto* hint = p.control<QLabel>("lblVerdictHint");
  QVERIFY(!hint->isHidden());
  QVERIFY2(hint->text().startsWith("No verdict: the first chromatogram used, undescribed.chr,"),
           qPrintable(hint->text()));
  QCOMPARE(p.control<QLabel>("lblTimeResult")->toolTip(), hint->text());
  // Within its frame, wrapped, at the minimum width too.
  const QSize frame = p.main().frameGeometry().size() - p.main().size();
  p.main().resize(QSize(800, 540) - frame);
  QTRY_COMPARE(p.main().frameGeometry().size(), QSize(800, 540));
  const QRect needed = hint->fontMetrics().boundingRect(
      hint->contentsRect(), Qt::AlignLeft | Qt::TextWordWrap, hint->text());
  QVERIFY(hint->contentsRect().contains(needed));
  QVERIFY(hint->parentWidget()->rect().adjusted(0, 0, 0, -4).contains(hint->geometry()));

  // A described chromatogram first: verdicts, no hint.
  p.control<QListWidget>("filesList")->setCurrentRow(0);
  Dialogs::queueAnswer(Dialogs::Answer::File);
  p.click("ClearButton");
  p.click("CalculateButton");
  QVERIFY(!p.text("lblTimeResult").isEmpty());
  QVERIFY(hint->isHidden());
  QCOMPARE(p.control<QLabel>("lblTimeResult")->toolTip(), QString());

  // A detector record without noise, twelve minutes of one value: its verdicts stand, and a
  // note and their tooltips name the flat record.
  const QString flat = f.path("flat.det");
  testsupport::WriteFile(flat.toStdString(), testsupport::BuildInstrumentFile(
                                                 testsupport::RunDetectorFile(0, 7200, 0)));
  p.select({flat});
  p.click("SelectButton");
  p.click("CalculateButton");
  QVERIFY(!p.text("lblNoiseResult").isEmpty());
  QVERIFY2(note->text().startsWith("Flat detector record: flat.det has one value for 11.99 min"),
           qPrintable(note->text()));
  QCOMPARE(p.control<QLabel>("lblNoiseResult")->toolTip(), note->text());
  QCOMPARE(p.control<QLabel>("lblDriftResult")->toolTip(), note->text());
}

void TestMainWindow::longPathToolTipsWrap() {
  Program p;
  ShowAndWait(p.main());
  QString path = "/mnt/lab-share/Валидация хроматографов";
  for (int i = 0; i < 12; ++i) path += QString("/2026-12-%1_серия_%1").arg(i + 10);
  path = Native(path + "/vial-1.chr");
  p.select({path});
  p.click("SelectButton");
  auto* list = p.control<QListWidget>("filesList");
  const QString tip = list->item(0)->toolTip();
  // Shown as it is: without the break opportunities it reads exactly as the path.
  QTextDocument doc;
  doc.setHtml(tip);
  QCOMPARE(doc.toPlainText().remove(QChar(0x200B)), path);
  QToolTip::showText(list->viewport()->mapToGlobal(QPoint(10, 8)), tip, list->viewport());
  QTRY_VERIFY(QToolTip::isVisible());
  QWidget* label = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->inherits("QTipLabel") && w->isVisible()) label = w;
  }
  QVERIFY(label && label->inherits("QTipLabel"));
  const QRect screen = p.main().screen()->availableGeometry();
  QVERIFY2(screen.contains(label->geometry()), qPrintable(QString::number(label->width())));
  QVERIFY(label->height() > 2 * label->fontMetrics().height());  // more than one line
  QToolTip::hideText();
}

// The clear command's question as the operator sees it: File, List and Cancel from left to
// right whatever order the desktop gives its dialog roles, Enter for File, Escape for Cancel.
void TestMainWindow::clearQuestionButtons_data() {
  QTest::addColumn<int>("layout");  // QDialogButtonBox::ButtonLayout
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("answer");
  using A = Dialogs::Answer;
  for (auto [name, layout] : {std::pair{"Windows", QDialogButtonBox::WinLayout},
                              std::pair{"KDE", QDialogButtonBox::KdeLayout},
                              std::pair{"GNOME", QDialogButtonBox::GnomeLayout}}) {
    QTest::addRow("%s, Enter", name) << int(layout) << int(Qt::Key_Return) << int(A::File);
    QTest::addRow("%s, Escape", name) << int(layout) << int(Qt::Key_Escape) << int(A::Cancel);
  }
}

void TestMainWindow::clearQuestionButtons() {
  QFETCH(int, layout);
  QFETCH(int, key);
  QFETCH(int, answer);
  class LayoutStyle : public QProxyStyle {
   public:
    LayoutStyle(int layout) : QProxyStyle(QStyleFactory::create("Fusion")), layout_(layout) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
      if (hint == SH_DialogButtonLayout) return layout_;
      return QProxyStyle::styleHint(hint, option, widget, data);
    }

   private:
    int layout_;
  };
  QApplication::setStyle(new LayoutStyle(layout));
  Dialogs::reset();
  QStringList order;
  QTimer::singleShot(0, [&] {
    QWidget* box = QApplication::activeModalWidget();
    QVERIFY(box);
    QList<QPushButton*> buttons = box->findChildren<QPushButton*>();
    std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) {
      return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
    });
    for (QPushButton* b : buttons) {
      if (b->isVisible()) order << b->text();
    }
    QTest::keyClick(box, static_cast<Qt::Key>(key));
  });
  const Dialogs::Answer got =
      Dialogs::confirmFileListCancel(nullptr, "Confirm", S(60), S(58), S(59), S(61));
  QApplication::setStyle(QStyleFactory::create("Fusion"));
  QCOMPARE(order, (QStringList{"File", "List", "Cancel"}));
  QCOMPARE(int(got), answer);
}

void TestMainWindow::calculationSession() {
  TestFiles f;
  const QString det = f.detector("zero.det");
  const QString a = f.chromatogram("a.chr", 5);
  const QString b = f.chromatogram("b.chr", 7, 0.001);
  const QString c = f.chromatogram("c.chr", 8, 0.002);
  Program p;
  ShowAndWait(p.main());

  // A duplicate within one selection and a second detector file are refused with one warning.
  p.select({det, a, b, a, f.detector("second.det"), c});
  p.click("SelectButton");
  QCOMPARE(p.files(), (QStringList{det, a, b, c}));
  QCOMPARE(p.shown().size(), 2);

  p.click("CalculateButton");
  QCOMPARE(Lines(p.shown()), QStringList{});  // every file loaded

  // Grid: three peaks near 1, 2 and 3 minutes, numbers with three decimals.
  const QRegularExpression number(R"(^\d+\.\d{3}$)");
  for (int r = 1; r <= 3; ++r) {
    for (int col = 1; col <= 4; ++col) {
      QVERIFY2(number.match(p.cell(r, col)).hasMatch(), qPrintable(p.cell(r, col)));
    }
    QVERIFY(p.cell(r, 1).startsWith(QString::number(r) + "."));
  }
  QCOMPARE(p.cell(4, 1), QString());
  QVERIFY(number.match(p.cell(4, 2)).hasMatch());
  QVERIFY(number.match(p.cell(4, 4)).hasMatch());
  QVERIFY(p.cell(4, 3).startsWith("S: "));
  const double sum = p.cell(1, 3).toDouble() + p.cell(2, 3).toDouble() + p.cell(3, 3).toDouble();
  QVERIFY(qAbs(p.cell(4, 3).mid(3).toDouble() - sum) < 0.0021);
  QCOMPARE(p.text("lblUsedChrs"), QString("3"));
  QCOMPARE(p.text("lblTimeResult"), S(11));
  QCOMPARE(p.colour("lblTimeResult"), kGreen);
  QCOMPARE(p.text("lblSignalResult"), S(12));
  QCOMPARE(p.colour("lblSignalResult"), kGreen);

  // Detector: its path, the two verdicts, and the numbers with raised exponents.
  QCOMPARE(p.text("lblNoiseFile"), det);
  QCOMPARE(p.text("lblDriftResult"), QString("OK!"));
  QCOMPARE(p.colour("lblDriftResult"), kGreen);
  QCOMPARE(p.text("lblNoiseResult"), QString("OK!"));
  QCOMPARE(p.colour("lblNoiseResult"), kGreen);
  const auto* drift = p.control<QTextEdit>("R_Drift");
  const auto* noise = p.control<QTextEdit>("R_Noise");
  const QString value = R"(-?\d\.\d\d(\*10-\d+)?)";
  QVERIFY2(QRegularExpression("^" + value + QString::fromUtf8("\u00B1") + value + R"(\s*$)")
               .match(drift->toPlainText())
               .hasMatch(),
           qPrintable(drift->toPlainText()));
  QVERIFY2(QRegularExpression("^" + value + R"(\s*$)").match(noise->toPlainText()).hasMatch(),
           qPrintable(noise->toPlainText()));
  QCOMPARE(Superscripts(drift).size(), 2);
  QCOMPARE(Superscripts(noise).size(), 1);
  QVERIFY(Superscripts(noise).front().startsWith('-'));

  // The operator drops one chromatogram and calculates again.
  p.control<QListWidget>("filesList")->setCurrentRow(2);
  Dialogs::queueAnswer(Dialogs::Answer::File);
  p.click("ClearButton");
  QCOMPARE(p.files(), (QStringList{det, a, c}));
  QCOMPARE(p.text("lblNoiseFile"), QString());
  QVERIFY(drift->toPlainText().isEmpty());
  p.click("CalculateButton");
  QCOMPARE(p.text("lblUsedChrs"), QString("2"));
  QCOMPARE(p.text("lblNoiseFile"), det);
  p.shown();

  // A file that cannot be read is reported by its path and stays listed.
  const QString broken = f.path("broken.chr");
  testsupport::WriteFile(broken.toStdString(), "neither format");
  p.select({broken});
  p.click("SelectButton");
  p.shown();
  p.click("CalculateButton");
  QCOMPARE(Lines(p.shown()),
           QStringList{"message|Valdix|" + broken + "Chromatogram have been deleted from list\n"});
  QCOMPARE(p.files().size(), 4);
}

void TestMainWindow::failedVerdictsAreRed() {
  StoreSettings({{"Limits/Time", "0"}, {"Limits/Signal", "-1"}, {"Limits/Noise", "0"}});
  TestFiles f;
  Program p;
  p.select(
      {f.chromatogram("a.chr", 5), f.chromatogram("b.chr", 7, 0.003), f.detector("z.det", 2e-3)});
  p.click("SelectButton");
  p.click("CalculateButton");
  QCOMPARE(p.text("lblTimeResult"), QString("Retention time standard deviation test failed!"));
  QCOMPARE(p.colour("lblTimeResult"), kRed);
  QCOMPARE(p.text("lblSignalResult"), QString("Signal standard deviation test failed!"));
  QCOMPARE(p.colour("lblSignalResult"), kRed);
  QCOMPARE(p.text("lblDriftResult"), QString("FAILED!"));
  QCOMPARE(p.colour("lblDriftResult"), kRed);
  QCOMPARE(p.text("lblNoiseResult"), QString("FAILED!"));
  QCOMPARE(p.colour("lblNoiseResult"), kRed);
  const Memo* conclusion = p.preview().report().FindMemo("SD_conclusion");
  QVERIFY(conclusion);
  QCOMPARE(conclusion->text, std::string("The use of device is prohibited"));
}

void TestMainWindow::columnHints() {
  Program p;
  ShowAndWait(p.main());
  auto* grid = p.control<ResultsGrid>("ResultsTable");
  auto moveTo = [grid](int row, int column) {
    const QPoint at = grid->visualRect(grid->model()->index(row, column)).center();
    QTest::mouseMove(grid->viewport(), at);
    QCoreApplication::processEvents();
  };
  const struct {
    int row, column;
    QString hint;
  } moves[] = {
      {2, 0, "SUPERHINT"},  // the fixed column changes nothing
      {0, 3, "Peak area, AU*ul"},
      {2, 3, "Peak area, AU*ul"},
      {2, 1, "retention Time, min"},
      {4, 2, "Standard deviation of Time, %"},
      {1, 4, "Standard deviation of peak area, %"},
      {3, 0, "Standard deviation of peak area, %"},
  };
  for (const auto& m : moves) {
    moveTo(m.row, m.column);
    QCOMPARE(grid->toolTip(), m.hint);
  }
  // Resting on a cell brings the hint up.
  moveTo(1, 1);
  QTRY_VERIFY(QToolTip::isVisible());
  QCOMPARE(QToolTip::text(), QString("retention Time, min"));
  moveTo(1, 2);
  QTRY_COMPARE(QToolTip::text(), QString("Standard deviation of Time, %"));
  QToolTip::hideText();
}

void TestMainWindow::aboutBox() {
  Program p;
  ShowAndWait(p.main());
  p.click("About");
  p.click("About");
  int shownBoxes = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (qobject_cast<TAboutBox*>(w) && w->isVisible()) ++shownBoxes;
  }
  QCOMPARE(shownBoxes, 1);
  TAboutBox& box = p.about();
  QVERIFY(box.windowFlags() & Qt::FramelessWindowHint);
  QVERIFY(!box.isModal());
  QCOMPARE(box.size(), QSize(294, 159));
  const QStringList texts = {"Valdix", "1.2.0.1", "Tarnwel Ltd.", "2016/4/20"};
  const char* names[] = {"f0", "f1", "f2", "f3"};
  for (int i = 0; i < 4; ++i) QCOMPARE(box.findChild<QLabel*>(names[i])->text(), texts[i]);
  // Under them the licence line, whole inside the box and beside OK; its link opens the GPL.
  QVERIFY(QTest::qWaitForWindowExposed(&box));
  auto* licence = box.findChild<QLabel*>("LicenceLine");
  QVERIFY(licence->isVisible());
  QVERIFY(licence->text().contains(
      "Valdix is free software under the GNU General Public License, version 3 or later; it "
      "comes with no warranty."));
  QVERIFY(box.rect().contains(licence->geometry()));
  QVERIFY(!licence->geometry().intersects(box.findChild<QPushButton*>("OKButton")->geometry()));
  QVERIFY(licence->heightForWidth(licence->width()) <= licence->height());  // no line cut off
  emit licence->linkActivated("#licence");
  auto* view = box.findChild<QDialog*>("LicenceView");
  QVERIFY(view && view->isVisible());
  const QString gpl = view->findChild<QPlainTextEdit*>("LicenceText")->toPlainText();
  QVERIFY(gpl.startsWith("Valdix is free software"));
  QVERIFY(
      gpl.contains("GNU GENERAL PUBLIC LICENSE\n                       Version 3, 29 June 2007"));
  QVERIFY(gpl.contains("END OF TERMS AND CONDITIONS"));
  view->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close)->click();
  QVERIFY(!view->isVisible() && box.isVisible());

  // The main window goes on working beside it.
  p.select({Native("/d/a.chr")});
  p.click("SelectButton");
  QCOMPARE(p.files(), QStringList{Native("/d/a.chr")});
  QVERIFY(box.isVisible());

  QTest::mouseClick(box.findChild<QPushButton*>("OKButton"), Qt::LeftButton);
  QVERIFY(!box.isVisible());
  // Enter is the OK button; Escape closes it too.
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    p.click("About");
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::keyClick(&box, key);
    QVERIFY(!box.isVisible());
  }
}

void TestMainWindow::keyboard() {
  Program p;
  ShowAndWait(p.main());
  QApplication::setActiveWindow(&p.main());
  QVERIFY(QTest::qWaitForWindowActive(&p.main()));
  // Tab goes through the window in reading order and on out of the grid, also with a cell
  // selected; Shift+Tab goes back the same way.
  p.control<ResultsGrid>("ResultsTable")->setCurrentCell(1, 1);
  p.control<QWidget>("SelectButton")->setFocus();
  const QStringList reading{"SelectButton", "CalculateButton", "PrintButton", "ClearButton",
                            "ExitButton",   "About",           "SN",          "filesList",
                            "ResultsTable", "SelectButton"};
  for (const bool back : {false, true}) {
    QStringList order{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 9; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                      back ? Qt::ShiftModifier : Qt::NoModifier);
      order << QApplication::focusWidget()->objectName();
    }
    QStringList expected = reading;
    if (back) std::reverse(expected.begin(), expected.end());
    QCOMPARE(order, expected);
  }

  // The focused toolbar button is marked: it paints otherwise than without the focus.
  auto* calculate = p.control<QToolButton>("CalculateButton");
  calculate->setFocus(Qt::TabFocusReason);
  const QImage focused = calculate->grab().toImage();
  p.control<QWidget>("SN")->setFocus(Qt::TabFocusReason);
  QVERIFY(focused != calculate->grab().toImage());

  // The serial number is typed; Ctrl+O selects files, Delete clears the list.
  auto* sn = p.control<QLineEdit>("SN");
  sn->setFocus();
  QTest::keyClicks(sn, "K-17");
  QCOMPARE(p.main().SerialNumber(), std::string("K-17"));
  p.select({Native("/d/a.chr"), Native("/d/b.chr")});
  QTest::keySequence(&p.main(), QKeySequence::Open);
  QCOMPARE(p.files().size(), 2);
  auto* list = p.control<QListWidget>("filesList");
  list->setFocus();
  list->setCurrentRow(0);
  Dialogs::queueAnswer(Dialogs::Answer::File);
  QTest::keyClick(list, Qt::Key_Delete);
  QCOMPARE(p.files(), QStringList{Native("/d/b.chr")});
}

void TestMainWindow::secondaryWindowsCloseWithTheirKeys() {
  TestFiles f;
  Program p;
  ShowAndWait(p.main());
  p.select({f.chromatogram("a.chr", 5)});
  p.click("SelectButton");
  p.shown();
  const std::function<QWidget*()> opens[] = {
      [&] { return static_cast<QWidget*>(p.main().ShowSuitability()); },
      [&] { return static_cast<QWidget*>(p.main().ShowChromatogram(0)); },
      [&] { return static_cast<QWidget*>(p.main().history().ShowHistory("K-17")); }};
  for (const auto& open : opens) {
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
      QPointer<QWidget> window = open();
      QVERIFY(window);
      QApplication::setActiveWindow(window);
      QVERIFY(QTest::qWaitForWindowActive(window));
      QTest::keySequence(window, keys);
      QVERIFY2(!window || !window->isVisible(),
               qPrintable(window->objectName() + " stays open on " + keys.toString()));
    }
  }
  // The main window keeps its designed quit: Esc and Ctrl+W do not close it.
  QApplication::setActiveWindow(&p.main());
  QVERIFY(QTest::qWaitForWindowActive(&p.main()));
  QTest::keySequence(&p.main(), QKeySequence(Qt::Key_Escape));
  QTest::keySequence(&p.main(), QKeySequence(Qt::CTRL | Qt::Key_W));
  QVERIFY(p.main().isVisible());
  QVERIFY(p.shown().isEmpty());
  CloseViews();
}

void TestMainWindow::fileListReorders() {
  Program p;
  ShowAndWait(p.main());
  const QStringList paths = {Native("/d/a.chr"), Native("/d/b.chr"), Native("/d/c.chr")};
  p.select(paths);
  p.click("SelectButton");
  auto* list = p.control<QListWidget>("filesList");
  const auto order = [&](std::initializer_list<int> rows) {
    QStringList out;
    for (int r : rows) out << paths[r];
    return out;
  };

  // Move up and Move down, from the keyboard as the context menu shows them: the results on
  // show belong to the old order. At either end nothing moves.
  QApplication::setActiveWindow(&p.main());
  QVERIFY(QTest::qWaitForWindowActive(&p.main()));
  list->setFocus();
  list->setCurrentRow(2);
  p.main().SetUsedChrs("3");
  QTest::keyClick(list, Qt::Key_Up, Qt::AltModifier);
  QCOMPARE(p.files(), order({0, 2, 1}));
  QCOMPARE(list->currentRow(), 1);
  QCOMPARE(p.text("lblUsedChrs"), QString());
  QTest::keyClick(list, Qt::Key_Up, Qt::AltModifier);
  QTest::keyClick(list, Qt::Key_Up, Qt::AltModifier);
  QCOMPARE(p.files(), order({2, 0, 1}));
  p.main().MoveEntry(2, 1);
  QCOMPARE(p.files(), order({2, 0, 1}));
  p.main().MoveEntry(0, 1);
  QCOMPARE(p.files(), order({0, 2, 1}));

  // The context menu offers both with their keys; the first entry cannot go up.
  QMenu* shownMenu = nullptr;
  QStringList entries;
  QTimer::singleShot(0, [&] {
    shownMenu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!shownMenu) return;
    for (QAction* a : shownMenu->actions()) {
      if (!a->isSeparator()) {
        entries << a->text() + "|" + a->shortcut().toString() + (a->isEnabled() ? "" : "|off");
      }
    }
    shownMenu->close();
  });
  const QPoint at = list->visualItemRect(list->item(0)).center();
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
  QApplication::sendEvent(list->viewport(), &menuEvent);
  QVERIFY(shownMenu);
  QVERIFY2(entries.contains("Move up|Alt+Up|off") && entries.contains("Move down|Alt+Down"),
           qPrintable(entries.join(", ")));

  // Dragged within the list, an entry moves, keeping its path, its tooltip and its mark.
  p.main().SetBlankEntry(2, true);
  auto* model = list->model();
  QVERIFY(model->moveRow(QModelIndex(), 2, QModelIndex(), 0));
  QCOMPARE(p.files(), order({1, 0, 2}));
  QCOMPARE(p.main().BlankIndex(), 0);
  QVERIFY(list->item(0)->toolTip().contains("b.chr"));
}

void TestMainWindow::clearedResultsLeaveNoSelectionAndHintsAreReadable() {
  Program p;
  ShowAndWait(p.main());
  auto* grid = p.control<ResultsGrid>("ResultsTable");
  p.main().SetResultCell(2, 3, "46,970");
  grid->setCurrentCell(2, 3);
  QVERIFY(!grid->selectedItems().isEmpty());
  p.main().ClearResults();
  QVERIFY(grid->selectedItems().isEmpty());
  QVERIFY(!grid->currentIndex().isValid());

  // The grey hint in the verdicts' place: WCAG AA contrast on its frame's background.
  const auto luminance = [](const QColor& c) {
    const auto channel = [](double v) {
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const QColor text =
      p.main().findChild<QLabel*>("lblVerdictHint")->palette().color(QPalette::WindowText);
  const QColor back = p.control<QWidget>("GroupBox2")->palette().color(QPalette::Window);
  const double ratio = (std::max(luminance(text), luminance(back)) + 0.05) /
                       (std::min(luminance(text), luminance(back)) + 0.05);
  QVERIFY2(ratio >= 4.5, qPrintable(QString::number(ratio)));
}

void TestMainWindow::quitAnsweredNo() {
  Program p;
  ShowAndWait(p.main());
  p.control<QLineEdit>("SN")->setText("K-17");
  p.select({"/data/run/a.chr"});
  p.click("SelectButton");
  p.shown();
  // The toolbar's Quit and the title bar's close button ask the same question.
  p.click("ExitButton");
  QVERIFY(!p.main().close());
  QCOMPARE(Lines(p.shown()), (QStringList{"question|Exiting|Do you want to quit?",
                                          "question|Exiting|Do you want to quit?"}));
  QVERIFY(p.main().isVisible());
  QCOMPARE(StoredSettings(), QStringList{});
  QCOMPARE(p.files().size(), 1);
}

void TestMainWindow::quitAnsweredYesSavesEverything() {
  {
    Program p;
    ShowAndWait(p.main());
    p.control<QLineEdit>("SN")->setText("K-17/3");
    p.select({"/data/run/a.chr"});
    p.click("SelectButton");
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    p.click("ExitButton");
    QVERIFY(!p.main().isVisible());
  }
  QCOMPARE(
      StoredSettings(),
      (QStringList{"Detection/Level=0", "Detection/MinimalArea=20", "Detection/NumberOfPeaks=3",
                   "Detection/Wavelength=250", "Detection/Width=0", "Detection/ZeroEnd=1.1",
                   "Detection/ZeroStart=0.9", "Drift/MeasureStart=0", "Limits/Drift=5E-5",
                   "Limits/Noise=0.0001", "Limits/Signal=1", "Limits/Time=1",
                   "Path/Path=" + Native("/data/run"), "SN=K-17/3"}));

  // The next start reads them back.
  Program again;
  QCOMPARE(again.control<QLineEdit>("SN")->text(), QString("K-17/3"));
  QCOMPARE(again.main().settings().dataPath, Native("/data/run").toStdString());
}

void TestMainWindow::quitEndsTheProgramWithThePreviewOpen() {
  // The whole program run: start-up, the event loop, Yes to the question with the preview,
  // the About box and a chromatogram view open, the end.
  TestFiles f;
  const QString a = f.chromatogram("a.chr", 5);
  Dialogs::reset();
  Dialogs::setTestMode(true);
  bool loopEnded = true;
  QTimer watchdog;
  watchdog.setSingleShot(true);
  connect(&watchdog, &QTimer::timeout, qApp, [&] {
    loopEnded = false;
    QCoreApplication::exit(1);
  });
  watchdog.start(20000);
  QTimer::singleShot(0, qApp, [a] {
    App().Preview->show();
    App().AboutBox->show();
    App().Main->filesListDragDrop({a});
    QVERIFY(App().Main->ShowChromatogram(0));
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    App().Main->close();
  });
  QCOMPARE(RunProgram(*qApp), 0);
  QVERIFY2(loopEnded, "the event loop went on after the main window closed");
  QVERIFY(!App().Main && !App().Preview && !App().AboutBox);
  QCOMPARE(StoredSettings().size(), 14);
  Dialogs::reset();
}

void TestMainWindow::failedSaveKeepsWindowOpen() {
  // The store's own failure, shown through an INI store: a registry key cannot be blocked.
  testsupport::TempDir dir;
  const QString folder = QString::fromStdString(dir.File("settings"));
  const QString ini = folder + "/Valdix.ini";
  Program p(std::make_unique<QSettingsStore>(ini));
  ShowAndWait(p.main());
  // A file where the settings folder should be: nothing can be written, not even by root.
  testsupport::WriteFile(folder.toStdString(), "in the way");

  Dialogs::queueAnswer(Dialogs::Answer::Yes);
  p.click("ExitButton");
  QVERIFY(p.main().isVisible());
  // The message ends in "'", which comes before "." in character order: no period added. It
  // names the file as the store was given it (on Windows the folder has native separators).
  QCOMPARE(
      Lines(p.shown()),
      (QStringList{"question|Exiting|Do you want to quit?",
                   "error|Valdix|Failed to set data for 'Wavelength'\nDetection/Wavelength in '" +
                       ini + "'"}));

  // Once the way is clear, the operator quits.
  QFile::remove(folder);
  Dialogs::queueAnswer(Dialogs::Answer::Yes);
  p.click("ExitButton");
  QVERIFY(!p.main().isVisible());
  QCOMPARE(QSettings(ini, QSettings::IniFormat).allKeys().size(), 14);
}

void TestMainWindow::settingThatDoesNotParse() {
  StoreSettings({{"Detection/Level", "abc"}, {"Detection/NumberOfPeaks", "x"}});
  Dialogs::reset();
  Dialogs::setTestMode(true);
  QTimer watchdog;  // ends the event loop should the start-up wrongly get that far
  watchdog.setSingleShot(true);
  connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
  watchdog.start(5000);
  QCOMPARE(RunProgram(*qApp), 0);
  QVERIFY(watchdog.isActive());
  // The message says which value and where it lives, so that the operator can mend it.
  QCOMPARE(
      Lines(Dialogs::takeShown()),
      QStringList{"error|Valdix|'abc' is not a valid floating point value\nDetection/Level in '" +
                  QDir::toNativeSeparators(SettingsFile()) + "'"});
  QVERIFY(!App().Main && !App().Preview && !App().AboutBox);
  for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY(!w->isVisible());
  // Nothing was written.
  QCOMPARE(StoredSettings(), (QStringList{"Detection/Level=abc", "Detection/NumberOfPeaks=x"}));
  Dialogs::reset();
}

void TestMainWindow::errorsEscapingHandlers() {
  // From a command of the window: an error of no known kind has an empty message.
  {
    Program p(std::make_unique<StoreThatThrowsOddly>());
    ShowAndWait(p.main());
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    p.click("ExitButton");
    QCOMPARE(Lines(p.shown()),
             (QStringList{"question|Exiting|Do you want to quit?", "error|Valdix|"}));
    QVERIFY(p.main().isVisible());
    p.select({Native("/d/a.chr")});
    p.click("SelectButton");
    QCOMPARE(p.files().size(), 1);
  }
  // From any event handler of the program: the application object catches it.
  class Thrower : public QObject {
   public:
    bool event(QEvent* e) override {
      if (e->type() == QEvent::User) throw std::runtime_error("Disk is full");
      return QObject::event(e);
    }
  } thrower;
  Dialogs::setTestMode(true);
  QEvent user(QEvent::User);
  QCoreApplication::sendEvent(&thrower, &user);
  QCOMPARE(Lines(Dialogs::takeShown()), QStringList{"error|Valdix|Disk is full."});
  Dialogs::reset();
}

void TestMainWindow::decimalComma() {
  // The regional settings of a decimal-comma user, in this process (the environment does not
  // choose the locale on Windows).
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
  QCOMPARE(valdix::DecimalSeparator(), ',');

  TestFiles f;
  {
    Program p;
    p.select({f.detector("z.det"), f.chromatogram("a.chr", 5), f.chromatogram("b.chr", 7, 0.001)});
    p.click("SelectButton");
    p.click("CalculateButton");
    QVERIFY2(QRegularExpression(R"(^1,\d{3}$)").match(p.cell(1, 1)).hasMatch(),
             qPrintable(p.cell(1, 1)));
    QVERIFY(p.cell(4, 3).startsWith("S: ") && p.cell(4, 3).contains(','));
    QVERIFY(!p.cell(4, 3).contains('.'));
    const QString drift = p.control<QTextEdit>("R_Drift")->toPlainText();
    QVERIFY2(drift.count(',') == 2 && !drift.contains('.'), qPrintable(drift));
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    p.click("ExitButton");
    QVERIFY(!p.main().isVisible());
  }
  const QStringList stored = StoredSettings();
  for (const char* line :
       {"Detection/ZeroStart=0,9", "Detection/ZeroEnd=1,1", "Limits/Noise=0,0001",
        "Limits/Drift=5E-5", "Detection/MinimalArea=20"}) {
    QVERIFY2(stored.contains(line), qPrintable(stored.join('\n')));
  }

  // A value written under a decimal point reads here too, and goes back with the comma.
  StoreSettings({{"Detection/ZeroStart", "0.95"}, {"Limits/Signal", "1.5"}});
  {
    Program p;
    QVERIFY(p.started());
    Dialogs::queueAnswer(Dialogs::Answer::Yes);
    p.click("ExitButton");
    QVERIFY(!p.main().isVisible());
  }
  const QStringList again = StoredSettings();
  for (const char* line : {"Detection/ZeroStart=0,95", "Limits/Signal=1,5"}) {
    QVERIFY2(again.contains(line), qPrintable(again.join('\n')));
  }
  Dialogs::reset();
}

VALDIX_QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
