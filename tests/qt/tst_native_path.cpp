// SPDX-License-Identifier: GPL-3.0-or-later
// Paths between Qt and the core keep the system's bytes, also those that are not UTF-8.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <string>
#include <vector>

#include "platform/native_path.h"

using valdix::DisplayPath;
using valdix::FullNativePaths;
using valdix::NativeFromPath;
using valdix::PathFromLocalUrl;
using valdix::PathFromNative;

// The tests hold the path functions to two measures: bytes that go into a QString and come back
// must be identical, and FullNativePaths must agree with Qt's own absolute paths wherever Qt can
// represent the name.
class TestNativePath : public QObject {
  Q_OBJECT

 private slots:
  // Each case is checked twice because the two directions differ: NativeFromPath must restore the
  // exact bytes, while DisplayPath may lose them. The name "rep", 0xFF, 0xFE, ".html" is shown
  // with two U+FFFD, yet both bytes must return. The cases with invalid UTF-8 do not run on
  // Windows.
  void bytesComeBackAsTheyWere() {
    const struct {
      const char* what;
      std::string bytes;
      QString shown;
    } cases[] = {
        {"ascii", "/data/run 1.chr", "/data/run 1.chr"},
        {"cyrillic", "/data/\xd0\xbf\xd1\x80\xd0\xbe\xd0\xb1\xd0\xb0.chr",
         QString::fromUtf8("/data/\xd0\xbf\xd1\x80\xd0\xbe\xd0\xb1\xd0\xb0.chr")},
        {"beyond the BMP", "/\xf0\x9f\xa7\xaa.det", QString::fromUtf8("/\xf0\x9f\xa7\xaa.det")},
#ifndef Q_OS_WIN
        {"ff fe", "rep\xff\xfe.html", QString::fromUtf8("rep\uFFFD\uFFFD.html")},
        {"cut sequence", "a\xd0", QString::fromUtf8("a\uFFFD")},
        {"encoded surrogate", "\xed\xb3\xbf", QString::fromUtf8("\uFFFD\uFFFD\uFFFD")},
        {"overlong slash", "\xc0\xaf", QString::fromUtf8("\uFFFD\uFFFD")},
        {"latin-1", "caf\xe9.chr", QString::fromUtf8("caf\uFFFD.chr")},
#endif
    };
    for (const auto& c : cases) {
      const QString path = PathFromNative(c.bytes);
      QVERIFY2(NativeFromPath(path) == c.bytes, c.what);
      QVERIFY2(DisplayPath(path) == c.shown, c.what);
#ifndef Q_OS_WIN
      // Every byte outside the unreserved ASCII set is percent-encoded, so 0xFF travels as %FF;
      // the slash is exempt and stays a separator. The "/x/" prefix makes relative cases absolute.
      // For "/data/run 1.chr" it gives "/x//data/run%201.chr", and the double slash has to survive
      // too.
      const QByteArray url =
          "file://" + QByteArray::fromStdString("/x/" + c.bytes).toPercentEncoding("/");
      QVERIFY2(NativeFromPath(PathFromLocalUrl(QUrl::fromEncoded(url))) == "/x/" + c.bytes, c.what);
#endif
    }
    // A URL that is not a local file gives an empty string, not its path part "/a.chr".
    QCOMPARE(PathFromLocalUrl(QUrl("https://lab.example/a.chr")), QString());
  }

  // Full paths as Qt makes them, also from a Cyrillic working folder and from the root.
  void fullPathsAreQtsAbsoluteCleanPaths() {
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString lab =
        temp.path() + QString::fromUtf8("/\xd0\x9f\xd1\x80\xd0\xbe\xd0\xb1\xd1\x8b 1");
    QVERIFY(QDir().mkpath(lab));
    // The working folder belongs to the whole process, so it is remembered here and put back at
    // the end.
    const QString before = QDir::currentPath();
    // The test creates none of these files. "..." and "..b" are ordinary names, unlike "..", and a
    // trailing slash is a case of its own.
    const std::vector<std::string> inputs = {"a.chr",
                                             "./a.chr",
                                             "../a.chr",
                                             "sub/../b.chr",
                                             "sub//b.chr",
                                             "sub/./b.chr",
                                             "sub/",
                                             "sub/.",
                                             ".",
                                             "..",
                                             "...",
                                             ".../.",
                                             "a/...",
                                             ".hidden",
                                             "a..b.chr",
                                             "sub/..b/c.",
                                             "\xd0\x9f\xd1\x80\xd0\xbe\xd0\xb1\xd0\xb0.CHR",
                                             "C:\\data\\x.chr",
                                             "C:/data/x.chr",
                                             "\\\\server\\share\\x.chr",
                                             "//server/share/x.chr",
                                             "/abs/x.chr",
                                             "/abs/./x.chr",
                                             "/abs/../x.chr",
                                             "/abs//x.chr",
                                             "/abs/.../.",
                                             "/abs/dir/",
                                             "/abs/dir//",
                                             "/",
                                             "//",
                                             "/..",
                                             std::string(300, 'n') + ".chr"};
    QStringList paths;
    for (const std::string& input : inputs) paths << PathFromNative(input);
    // The root is a separate case because its path already ends in a separator: joining it to
    // "a.chr" with another slash would give "//a.chr".
    for (const QString& folder : {lab, QDir::rootPath()}) {
      QVERIFY(QDir::setCurrent(folder));
      // Relative paths resolve against the folder set just before. The sizes are compared first so
      // that full[i] is valid for every input.
      const std::vector<std::string> full = FullNativePaths(paths);
      QCOMPARE(full.size(), inputs.size());
      for (std::size_t i = 0; i < inputs.size(); ++i) {
        // Qt's answer takes the same conversion back to bytes, so a difference can only come from
        // how the path was made absolute.
        const std::string qt = NativeFromPath(QDir::toNativeSeparators(
            QFileInfo(paths[static_cast<qsizetype>(i)]).absoluteFilePath()));
        QVERIFY2(full[i] == qt,
                 (inputs[i] + " from " + folder.toStdString() + ": " + full[i]).c_str());
      }
    }
#ifndef Q_OS_WIN
    // A name that is not UTF-8 keeps its bytes, where Qt's own route loses them.
    QVERIFY(QDir::setCurrent(lab));
    // The folder is read back from Qt instead of reusing lab, since the system may spell it
    // differently when a symbolic link is on the way.
    const std::string here = NativeFromPath(QDir::currentPath());
    const struct {
      std::string input;
      std::string full;
    } odd[] = {
        {"a\xff\xfe.chr", here + "/a\xff\xfe.chr"},
        {"sub/../b\xff.chr", here + "/b\xff.chr"},
        {"/abs/./x\xe9.chr", "/abs/x\xe9.chr"},
        {"/abs/x\xe9/", "/abs/x\xe9/"},
    };
    // Here the expected bytes are written out. "sub/../b", 0xFF, ".chr" folds to the current
    // folder plus "/b", 0xFF, ".chr", and "/abs/x", 0xE9, "/" keeps its final slash.
    for (const auto& c : odd) {
      QCOMPARE(FullNativePaths({PathFromNative(c.input)}).front(), c.full);
    }
#endif
    // This comes before temp is destroyed, so the process does not stand in a folder that is being
    // removed.
    QVERIFY(QDir::setCurrent(before));
  }
};

// Paths need no window system, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestNativePath)
#include "tst_native_path.moc"
