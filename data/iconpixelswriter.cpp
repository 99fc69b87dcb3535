// Build tool: writes the window icon's pixels, as Qt's PNG reader gives them, into C++ source,
// so that the program makes its icon without reading a PNG at start (see iconpixels.h), with
// each colour of an indexed image also as a window system gets it from a pixmap of the PNG.
// Usage: pelizo_icon_pixels OUTPUT.cpp PNG...
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTextStream>
#include <cstdio>

namespace {

void writeArray(QTextStream& out, const char* type, const QString& name, const uchar* bytes,
                qsizetype count) {
    out << "alignas(4) const " << type << ' ' << name << "[] = {";
    for (qsizetype i = 0; i < count; ++i) {
        out << (i % 16 ? " " : "\n    ") << bytes[i] << ',';
    }
    out << "\n};\n";
}

void writeColours(QTextStream& out, const QString& name, const QList<QRgb>& colours) {
    out << "const QRgb " << name << "[] = {";
    for (qsizetype i = 0; i < colours.size(); ++i) {
        out << (i % 6 ? " " : "\n    ") << "0x" << QString::number(colours[i], 16) << "u,";
    }
    out << (colours.isEmpty() ? "0" : "") << "\n};\n";
}

// The colours of an indexed image after the way a window system gets them: into a pixmap
// (premultiplied) and out again as 32-bit ARGB, each colour as one pixel of such an image.
QList<QRgb> windowColours(const QImage& image) {
    QImage everyColour(int(image.colorCount()), 1, QImage::Format_Indexed8);
    everyColour.setColorTable(image.colorTable());
    for (int i = 0; i < image.colorCount(); ++i) everyColour.setPixel(i, 0, uint(i));
    const QImage window =
        QPixmap::fromImage(everyColour).toImage().convertToFormat(QImage::Format_ARGB32);
    QList<QRgb> colours;
    for (int i = 0; i < image.colorCount(); ++i) colours.append(window.pixel(i, 0));
    return colours;
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: pelizo_icon_pixels OUTPUT.cpp PNG...\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
    QTextStream out(&file);
    out << "// Written at build time by pelizo_icon_pixels from the icon's PNG files.\n"
           "#include \"iconpixels.h\"\n\nnamespace pelizo::ui {\n\nnamespace {\n\n";
    QStringList entries;
    for (int i = 2; i < argc; ++i) {
        QImageReader reader(QString::fromLocal8Bit(argv[i]));
        const QImage image = reader.read();
        if (image.isNull()) {
            std::fprintf(stderr, "%s: %s\n", argv[i], qPrintable(reader.errorString()));
            return 1;
        }
        const QString bits = QStringLiteral("bits%1").arg(i - 2);
        const QString colours = QStringLiteral("colours%1").arg(i - 2);
        writeArray(out, "uchar", bits, image.constBits(), image.sizeInBytes());
        writeColours(out, colours, image.colorTable());
        const bool indexed = image.format() == QImage::Format_Indexed8;
        writeColours(out, QStringLiteral("window") + colours,
                     indexed ? windowColours(image) : QList<QRgb>());
        entries << QStringLiteral("    {%1, %2, %3, QImage::Format(%4), %5, %6, window%6, %7},\n")
                       .arg(image.width())
                       .arg(image.height())
                       .arg(image.bytesPerLine())
                       .arg(int(image.format()))
                       .arg(bits, colours)
                       .arg(indexed ? image.colorTable().size() : 0);
    }
    out << "\n}  // namespace\n\nconst IconPixels iconPixels[] = {\n"
        << entries.join(QString()) << "};\n\nconst int iconPixelsCount = " << entries.size()
        << ";\n\n}  // namespace pelizo::ui\n";
    out.flush();
    return out.status() == QTextStream::Ok && file.error() == QFile::NoError ? 0 : 1;
}
