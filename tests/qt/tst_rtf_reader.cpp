// SPDX-License-Identifier: GPL-3.0-or-later
// The reader behind the drift and noise boxes: what the calculation hands over must come out
// as the same number with its exponent raised, whatever else an RTF text might carry.
#include <QTest>
#include <string>

#include "ui/rtf_reader.h"

using valdix::RtfToHtml;

class TestRtfReader : public QObject {
  Q_OBJECT

 private slots:
  void convertsTexts_data();
  void convertsTexts();
  void decodesWindows1251();
  void malformedInputKeepsItsText();
};

void TestRtfReader::convertsTexts_data() {
  QTest::addColumn<QByteArray>("rtf");
  QTest::addColumn<QString>("html");

  // The two texts of the calculation, with the plus-minus byte of Windows-1251.
  QTest::newRow("drift") << QByteArray(
                                "{\\rtf 1.53*10\\super -4\\nosupersub \xB1"
                                "6.12*10\\super -5\\nosupersub  \\par}")
                         << QString::fromUtf8("1.53*10<sup>-4</sup>\u00B16.12*10<sup>-5</sup> ");
  QTest::newRow("noise, decimal comma")
      << QByteArray("{\\rtf 2,41*10\\super -5\\nosupersub  \\par}")
      << QString("2,41*10<sup>-5</sup> ");
  QTest::newRow("no exponent") << QByteArray("{\\rtf NAN \\par}") << QString("NAN ");
  // Text that HTML would read as markup stays text.
  QTest::newRow("escaped") << QByteArray("{\\rtf a<b>&\"c\" \\{x\\} \\\\}")
                           << QString("a&lt;b&gt;&amp;&quot;c&quot; {x} \\");
  // Formatting set inside a group ends with it.
  QTest::newRow("groups") << QByteArray("{\\rtf1 x{\\b bold{\\sub 2}}y\\par z}")
                          << QString("x<b>bold</b><b><sub>2</sub></b>y<br>z");
  QTest::newRow("toggles") << QByteArray("{\\rtf \\b on\\b0 off \\i it\\plain  p\\ul u\\ulnone n}")
                           << QString("<b>on</b>off <i>it</i> p<u>u</u>n");
  // Control words that mean nothing here are skipped with their delimiter; destinations are
  // dropped with their text.
  QTest::newRow("unknown words and destinations")
      << QByteArray(
             "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Tahoma;}}{\\colortbl;\\red255;}"
             "{\\*\\generator Something;}\\f0\\fs20 text\\tab x\\line y}")
      << QString("text x<br>y");
  QTest::newRow("hex and unicode escapes")
      << QByteArray("{\\rtf \\'b1 \\u8364?\\uc2\\u-3913\\'3f\\'3fz\\~!}")
      << QString::fromUtf8("\u00B1 \u20AC\uF0B7z\u00A0!");
  QTest::newRow("empty") << QByteArray("") << QString("");
}

void TestRtfReader::convertsTexts() {
  QFETCH(QByteArray, rtf);
  QFETCH(QString, html);
  const std::string out = RtfToHtml(std::string_view(rtf.constData(), size_t(rtf.size())));
  QCOMPARE(QString::fromStdString(out), html);
}

void TestRtfReader::decodesWindows1251() {
  // The Cyrillic block, the irregular upper half and the one unassigned byte.
  QCOMPARE(QString::fromStdString(valdix::Cp1251ToUtf8(0xC0)), QString::fromUtf8("\u0410"));
  QCOMPARE(QString::fromStdString(valdix::Cp1251ToUtf8(0xFF)), QString::fromUtf8("\u044F"));
  QCOMPARE(QString::fromStdString(valdix::Cp1251ToUtf8(0xA8)), QString::fromUtf8("\u0401"));
  QCOMPARE(QString::fromStdString(valdix::Cp1251ToUtf8(0xB9)), QString::fromUtf8("\u2116"));
  QCOMPARE(QString::fromStdString(valdix::Cp1251ToUtf8(0x88)), QString::fromUtf8("\u20AC"));
  QCOMPARE(QString::fromStdString(valdix::Cp1251ToUtf8(0x98)), QString::fromUtf8("\uFFFD"));
  QCOMPARE(QString::fromStdString(valdix::Cp1251ToUtf8('A')), QString("A"));
  const QByteArray rtf("{\\rtf \xCF\xF0\xE8\xE1\xEE\xF0}");
  QCOMPARE(QString::fromStdString(RtfToHtml(rtf.toStdString())),
           QString::fromUtf8("\u041F\u0440\u0438\u0431\u043E\u0440"));
}

void TestRtfReader::malformedInputKeepsItsText() {
  // Unbalanced braces, a cut escape, an overlong control word and a huge parameter: the text
  // around them survives and nothing reads past the end.
  const struct {
    QByteArray rtf;
    QString html;
  } cases[] = {
      {"}}a{{b", "ab"},
      {"{\\rtf x\\", "x"},
      {"{\\rtf x\\'4", "x4"},
      {"{\\rtf x\\'zzy}", "xzzy"},
      {"\\" + QByteArray(100, 'q') + " y", "y"},
      {"\\super99999999999999999999 5", "<sup>5</sup>"},
      {"\\u", ""},
  };
  for (const auto& c : cases) {
    QCOMPARE(QString::fromStdString(RtfToHtml(c.rtf.toStdString())), c.html);
  }
}

QTEST_APPLESS_MAIN(TestRtfReader)
#include "tst_rtf_reader.moc"
