// SPDX-License-Identifier: GPL-3.0-or-later
// Paths between Qt and the core keep the system's bytes, also those that are not UTF-8.
#include <QUrl>
#include <QtTest>
#include <string>

#include "platform/native_path.h"

using valdix::DisplayPath;
using valdix::NativeFromPath;
using valdix::PathFromLocalUrl;
using valdix::PathFromNative;

class TestNativePath : public QObject {
  Q_OBJECT

 private slots:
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
      const QByteArray url =
          "file://" + QByteArray::fromStdString("/x/" + c.bytes).toPercentEncoding("/");
      QVERIFY2(NativeFromPath(PathFromLocalUrl(QUrl::fromEncoded(url))) == "/x/" + c.bytes, c.what);
#endif
    }
    QCOMPARE(PathFromLocalUrl(QUrl("https://lab.example/a.chr")), QString());
  }
};

QTEST_GUILESS_MAIN(TestNativePath)
#include "tst_native_path.moc"
