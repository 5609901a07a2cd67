#include "platform/native_path.h"

#include <QCoreApplication>
#include <QUrl>
#include <filesystem>
#include <system_error>

#include "base/file_io.h"

namespace valdix {
#ifndef Q_OS_WIN
namespace {

constexpr char16_t kEscapeBase = 0xDC00;  // U+DC80..U+DCFF stand for the bytes 0x80..0xFF

bool IsEscape(char16_t unit) { return unit >= 0xDC80 && unit <= 0xDCFF; }

// The code point of a valid UTF-8 sequence at text[pos] and its length, or 0 for a byte that
// starts none (a stray continuation byte, an overlong form, an encoded surrogate, a
// sequence cut short).
std::size_t ValidSequence(std::string_view text, std::size_t pos, char32_t& cp) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  std::size_t length = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1Fu;
    minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0Fu;
    minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07u;
    minimum = 0x10000;
  } else {
    return 0;
  }
  if (pos + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = byte(pos + i);
    if ((next & 0xC0u) != 0x80u) return 0;
    cp = (cp << 6) | (next & 0x3Fu);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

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
    const std::size_t length = ValidSequence(bytes, pos, cp);
    if (length == 0) {
      out += QChar(static_cast<char16_t>(kEscapeBase + static_cast<unsigned char>(bytes[pos])));
      ++pos;
      continue;
    }
    const char32_t one[1] = {cp};
    out += QString::fromUcs4(one, 1);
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
