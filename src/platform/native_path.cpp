// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/native_path.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "base/file_io.h"
#include "base/utf8.h"

namespace valdix {
#ifndef Q_OS_WIN
namespace {

constexpr char16_t kEscapeBase = 0xDC00;  // U+DC80..U+DCFF stand for the bytes 0x80..0xFF

// Starts at 0xDC80 because bytes below 0x80 are ASCII, which is valid UTF-8 and needs no escape.
bool IsEscape(char16_t unit) { return unit >= 0xDC80 && unit <= 0xDCFF; }

// No "." or ".." step and no doubled separator: cleaning leaves the path as it is, a
// separator at its end aside.
bool IsCleanPath(std::string_view path) {
  std::size_t start = 0;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/') continue;
    const std::string_view step = path.substr(start, i - start);
    if (step == "." || step == "..") return false;
    if (step.empty() && i != 0 && i != path.size()) return false;
    start = i + 1;
  }
  return true;
}

// Qt's cleaning of a path, on its bytes; a separator at the end stays.
std::string Cleaned(const std::string& path) {
  std::string clean = NativeFromPath(QDir::cleanPath(PathFromNative(path)));
  if (path.size() > 1 && path.back() == '/') clean += '/';
  return clean;
}

// The working folder's bytes, or nothing when the system names none.
std::optional<std::string> WorkingFolder() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::current_path(error);
  if (error || !folder.is_absolute()) return std::nullopt;
  return folder.native();
}

}  // namespace
#endif

QString PathFromNative(std::string_view bytes) {
#ifdef Q_OS_WIN
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
#else
  // Most names are ASCII, which needs no decoding.
  if (std::all_of(bytes.begin(), bytes.end(), [](char b) { return (b & 0x80) == 0; })) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  }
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
  // The ASCII start of the name byte for byte, the rest by the rule.
  const qsizetype n = path.size();
  const QChar* units = path.constData();
  std::string out(static_cast<std::size_t>(n), '\0');
  qsizetype i = 0;
  for (; i < n && units[i].unicode() < 0x80; ++i) {
    out[static_cast<std::size_t>(i)] = static_cast<char>(units[i].unicode());
  }
  if (i == n) return out;
  out.resize(static_cast<std::size_t>(i));
  for (; i < n; ++i) {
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
  // The encoded path is pure ASCII, so Latin-1 loses nothing, and %E9 decodes to the single byte
  // 0xE9 whether or not that is valid UTF-8.
  const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
  return PathFromNative(
      std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
#endif
}

bool IsRegularFile(const QString& path) {
  std::filesystem::path file;
  if (!TryPathFromUtf8(NativeFromPath(path), file)) return false;
  std::error_code error;
  // The overload with an error code reports a missing or inaccessible file as false instead of
  // throwing.
  return std::filesystem::is_regular_file(file, error);
}

std::vector<std::string> FullNativePaths(const QStringList& paths) {
  std::vector<std::string> full;
  full.reserve(static_cast<std::size_t>(paths.size()));
#ifdef Q_OS_WIN
  for (const QString& path : paths) {
    full.push_back(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdString());
  }
#else
  // Qt's own rule, on the bytes: for a long list that took longer than the rest of the start,
  // and it lost a name that is not UTF-8.
  std::optional<std::string> folder;
  bool folderAsked = false;
  for (const QString& path : paths) {
    std::string bytes = NativeFromPath(path);
    if (!bytes.empty() && bytes.front() == '/') {
      full.push_back(IsCleanPath(bytes) ? std::move(bytes) : Cleaned(bytes));
      continue;
    }
    if (!folderAsked) {
      folder = WorkingFolder();
      folderAsked = true;
    }
    if (!folder) {  // the folder is gone: Qt's answer, whatever it is
      full.push_back(NativeFromPath(QFileInfo(path).absoluteFilePath()));
      continue;
    }
    std::string joined = *folder;
    if (bytes != ".") {
      if (joined.back() != '/') joined += '/';
      joined += bytes;
    }
    full.push_back(IsCleanPath(joined) ? std::move(joined) : Cleaned(joined));
  }
#endif
  return full;
}

QStringList ProgramArguments(int argc, char** argv) {
#ifdef Q_OS_WIN
  Q_UNUSED(argc);
  Q_UNUSED(argv);
  return QCoreApplication::arguments();
#else
  QStringList arguments;
  arguments.reserve(argc);
  for (int i = 0; i < argc; ++i) arguments << PathFromNative(argv[i]);
  return arguments;
#endif
}

}  // namespace valdix
