// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/native_path.h"

#include <QCoreApplication>
#include <QUrl>
#include <filesystem>
#include <system_error>

#include "base/file_io.h"
#include "base/utf8.h"

namespace valdix {
#ifndef Q_OS_WIN
namespace {

constexpr char16_t kEscapeBase = 0xDC00;  // U+DC80..U+DCFF stand for the bytes 0x80..0xFF

bool IsEscape(char16_t unit) { return unit >= 0xDC80 && unit <= 0xDCFF; }

}  // namespace
#endif

QString PathFromNative(std::string_view bytes) {
#ifdef Q_OS_WIN
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
#else
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    char32_t cp = 0;
    const std::size_t length = Utf8Sequence(bytes, pos, cp);
    if (length == 0) {
      out += QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[pos])));
      ++pos;
      continue;
    }
    // Appended as UTF-16 in place: a string made for every character took longer than the
    // rest of reading a long command line.
    if (QChar::requiresSurrogates(cp)) {
      out += QChar(QChar::highSurrogate(cp));
      out += QChar(QChar::lowSurrogate(cp));
    } else {
      out += QChar(static_cast<char16_t>(cp));
    }
    pos += length;
  }
  return out;
#endif
}

std::string NativeFromPath(const QString& path) {
#ifdef Q_OS_WIN
  return path.toStdString();
#else
  std::string out;
  out.reserve(static_cast<std::size_t>(path.size()));
  const qsizetype n = path.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t unit = path.at(i).unicode();
    if (QChar::isHighSurrogate(unit) && i + 1 < n &&
        QChar::isLowSurrogate(path.at(i + 1).unicode())) {
      AppendUtf8(out, QChar::surrogateToUcs4(unit, path.at(i + 1).unicode()));
      ++i;
    } else if (IsEscape(unit)) {
      out += static_cast<char>(unit - kEscapeBase);
    } else if (QChar::isSurrogate(unit)) {
      AppendUtf8(out, 0xFFFD);  // a lone surrogate no file name can hold
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
#endif
}

QString DisplayPath(const QString& path) {
  QString out = path;
  const qsizetype n = out.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t unit = out.at(i).unicode();
    if (QChar::isHighSurrogate(unit) && i + 1 < n &&
        QChar::isLowSurrogate(out.at(i + 1).unicode())) {
      ++i;
    } else if (QChar::isSurrogate(unit)) {
      out[i] = QChar(QChar::ReplacementCharacter);
    }
  }
  return out;
}

QString PathFromLocalUrl(const QUrl& url) {
#ifdef Q_OS_WIN
  return url.toLocalFile();
#else
  if (!url.isLocalFile()) return {};
  const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
  return PathFromNative(
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
#endif
}

bool IsRegularFile(const QString& path) {
  std::filesystem::path file;
  if (!TryPathFromUtf8(NativeFromPath(path), file)) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(file, error);
}

QStringList ProgramArguments(int argc, char** argv) {
#ifdef Q_OS_WIN
  Q_UNUSED(argc);
  Q_UNUSED(argv);
  return QCoreApplication::arguments();
#else
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << PathFromNative(argv[i]);
  return arguments;
#endif
}

}  // namespace valdix
