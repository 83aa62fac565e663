// Build-time tool: turns the small PNG sizes of the program icon into a C++
// header of premultiplied ARGB pixels, so the program shows its icon without
// decoding images (or loading image plugins) while it starts.
//   embed_icons <output.h> <png>...
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>

int main(int argc, char* argv[])
{
    if (argc < 3)
        return 2;
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return 1;
    QTextStream s(&out);
    s << "// Generated from the icon PNGs by embed_icons; do not edit.\n#pragma once\n#include <cstdint>\n\n"
      << "struct EmbeddedIcon {\n    int size;\n    const std::uint32_t* pixels;\n};\n\n";
    QStringList names;
    for (int i = 2; i < argc; ++i) {
        QImage image(QString::fromLocal8Bit(argv[i]), "PNG");
        if (image.isNull() || image.width() != image.height())
            return 1;
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QString name = QStringLiteral("kIcon%1").arg(image.width());
        names << QStringLiteral("{%1, %2}").arg(image.width()).arg(name);
        s << "inline constexpr std::uint32_t " << name << "[] = {";
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
            s << "\n   ";
            for (int x = 0; x < image.width(); ++x)
                s << " 0x" << QString::number(line[x], 16).rightJustified(8, QLatin1Char('0')) << ',';
        }
        s << "\n};\n\n";
    }
    s << "inline constexpr EmbeddedIcon kEmbeddedIcons[] = {" << names.join(QStringLiteral(", ")) << "};\n";
    return s.status() == QTextStream::Ok ? 0 : 1;
}
