// SPDX-License-Identifier: GPL-3.0-or-later
// render_icons: draws the program's SVG pictures as the PNG files that the program shows (at
// the sizes it shows them, and twice that for high-density screens) and the Windows icon
// file. Windows builds have no SVG plugin, so every build uses these.
//   render_icons <source folder> <output folder>
#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>
#include <cstdio>
#include <vector>

namespace {

struct Picture {
  const char* source;  // relative to the source folder
  const char* name;    // output base name
  int width;
  int height;
};

// The toolbar's buttons show 16 px icons, the preview's 20 px, the About box its picture at
// 153 x 97.
const Picture kPictures[] = {
    {"resources/icons/select.svg", "select", 16, 16},
    {"resources/icons/calculate.svg", "calculate", 16, 16},
    {"resources/icons/print.svg", "print", 16, 16},
    {"resources/icons/clear.svg", "clear", 16, 16},
    {"resources/icons/exit.svg", "exit", 16, 16},
    {"resources/icons/about.svg", "about", 16, 16},
    {"resources/icons/zoom100.svg", "zoom100", 20, 20},
    {"resources/icons/zoomwidth.svg", "zoomwidth", 20, 20},
    {"resources/icons/zoomfit.svg", "zoomfit", 20, 20},
    {"resources/icons/printer.svg", "printer", 20, 20},
    {"resources/icons/save.svg", "save", 20, 20},
    {"resources/icons/close.svg", "close", 20, 20},
    {"resources/icons/about_picture.svg", "about_picture", 153, 97},
};

// The program's own icon: window and task bar (PNG) and the executable's icon (ICO).
const char* const kProgramIcon = "packaging/valdix.svg";
const int kProgramIconSizes[] = {16, 24, 32, 48, 64, 256};

QImage Render(QSvgRenderer& svg, int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  svg.render(&painter);
  painter.end();
  return image.convertToFormat(QImage::Format_ARGB32);
}

QByteArray Png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "render_icons: cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

template <class T>
void Append(QByteArray& out, T value) {
  const T little = qToLittleEndian(value);
  out.append(reinterpret_cast<const char*>(&little), sizeof little);
}

// An ICO file whose images are PNG data, as Windows has read them since Vista.
QByteArray Ico(const std::vector<QByteArray>& pngs, const std::vector<int>& sizes) {
  QByteArray out;
  Append<quint16>(out, 0);  // reserved
  Append<quint16>(out, 1);  // icon
  Append<quint16>(out, static_cast<quint16>(pngs.size()));
  quint32 offset = static_cast<quint32>(6 + 16 * pngs.size());
  for (size_t i = 0; i < pngs.size(); ++i) {
    const auto side = static_cast<quint8>(sizes[i] >= 256 ? 0 : sizes[i]);  // 0 means 256
    Append<quint8>(out, side);
    Append<quint8>(out, side);
    Append<quint8>(out, 0);   // no palette
    Append<quint8>(out, 0);   // reserved
    Append<quint16>(out, 1);  // planes
    Append<quint16>(out, 32);
    Append<quint32>(out, static_cast<quint32>(pngs[i].size()));
    Append<quint32>(out, offset);
    offset += static_cast<quint32>(pngs[i].size());
  }
  for (const QByteArray& png : pngs) out += png;
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: render_icons <source folder> <output folder>\n");
    return 2;
  }
  const QDir source(QString::fromLocal8Bit(argv[1]));
  const QDir out(QString::fromLocal8Bit(argv[2]));
  if (!out.mkpath(QStringLiteral("."))) return 1;

  for (const Picture& p : kPictures) {
    QSvgRenderer svg(source.filePath(QString::fromLatin1(p.source)));
    if (!svg.isValid()) {
      std::fprintf(stderr, "render_icons: cannot read %s\n", p.source);
      return 1;
    }
    const QString base = QString::fromLatin1(p.name);
    if (!WriteBytes(out.filePath(base + ".png"), Png(Render(svg, p.width, p.height))) ||
        !WriteBytes(out.filePath(base + "@2x.png"), Png(Render(svg, 2 * p.width, 2 * p.height)))) {
      return 1;
    }
  }

  QSvgRenderer svg(source.filePath(QString::fromLatin1(kProgramIcon)));
  if (!svg.isValid()) {
    std::fprintf(stderr, "render_icons: cannot read %s\n", kProgramIcon);
    return 1;
  }
  std::vector<QByteArray> pngs;
  std::vector<int> sizes;
  for (const int size : kProgramIconSizes) {
    pngs.push_back(Png(Render(svg, size, size)));
    sizes.push_back(size);
    if (!WriteBytes(out.filePath(QStringLiteral("valdix-%1.png").arg(size)), pngs.back())) return 1;
  }
  return WriteBytes(out.filePath(QStringLiteral("valdix.ico")), Ico(pngs, sizes)) ? 0 : 1;
}
