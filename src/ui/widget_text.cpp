// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widget_text.h"

#include <QPalette>
#include <QWidget>
#include <algorithm>

#include "ui/rtf_reader.h"

namespace valdix {

// Changes text colours through a widget's palette, and builds the tooltip markup, rich-text markup
// and file names that widgets show.
void SetTextColour(QWidget* w, QColor colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, colour);
  p.setColor(QPalette::Text, colour);
  w->setPalette(p);
}

QString PathToolTip(const QString& text) {
  QString html = text.toHtmlEscaped();
  html.replace('/', QStringLiteral("/\u200B")).replace('\\', QStringLiteral("\\\u200B"));
  return "<p style='white-space:pre-wrap'>" + html + "</p>";
}

QString RichBoxHtml(const std::string& rtf) {
  return "<span style=\"white-space:pre\">" + QString::fromStdString(RtfToHtml(rtf)) + "</span>";
}

QString FileNameOf(const QString& path) {
  // lastIndexOf gives -1 for an absent separator, so a bare name starts at 0 and comes back whole;
  // C:\a/b.chr gives b.chr.
  return path.mid(std::max(path.lastIndexOf('\\'), path.lastIndexOf('/')) + 1);
}

}  // namespace valdix
