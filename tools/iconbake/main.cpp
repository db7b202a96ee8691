// iconbake RESOURCES OUT.cpp PICTURE...: decodes each named PNG under RESOURCES and writes the
// forms the window shows at start-up as a C++ table (src/app/looks/bakedpictures.h), so that the
// program never decodes them while it starts. A PICTURE is a path under RESOURCES, with
// "#grey" for its grey form as well, or "@WxH" for it shrunk into that box instead.
#include "pictureforms.h"

#include "bakedpictures.h"

#include <QRegularExpression>
#include <QSaveFile>

#include <cstdio>

// The tool bakes the table and so has none of its own.
const BakedPicture bakedPictures[] = {{"", 0, 0, nullptr}};
const int bakedPictureCount = 0;

namespace {

void writeTable(QByteArray &out, const QByteArray &id, const QImage &image)
{
    out += "const unsigned int " + id + "[] = {";
    int column = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            out += (column++ % 8 == 0) ? "\n    " : " ";
            out += "0x" + QByteArray::number(row[x], 16).rightJustified(8, '0') + "u,";
        }
    }
    out += "\n};\n";
}

} // namespace

int main(int argc, char *argv[])
{
    // QImage and the built-in PNG reader need no application object.
    if (argc < 4) {
        std::fprintf(stderr, "usage: iconbake RESOURCES OUT.cpp PICTURE...\n");
        return 2;
    }
    const QString resources = QString::fromLocal8Bit(argv[1]);
    QByteArray out = "// Written by tools/iconbake from the PNGs under resources/; do not edit.\n"
                     "#include \"bakedpictures.h\"\n\nnamespace {\n\n";
    QByteArray entries;
    int count = 0;
    const QRegularExpression box(QStringLiteral("^(.*)@(\\d+)x(\\d+)$"));
    for (int a = 3; a < argc; ++a) {
        QString request = QString::fromLocal8Bit(argv[a]);
        const bool withGrey = request.endsWith(QLatin1String("#grey"));
        if (withGrey)
            request.chop(5);
        QString file = request;
        QSize fit;
        const QRegularExpressionMatch m = box.match(request);
        if (m.hasMatch()) {
            file = m.captured(1);
            fit = QSize(m.captured(2).toInt(), m.captured(3).toInt());
        }
        const QImage picture = pictureforms::decoded(resources + QLatin1Char('/') + file);
        if (picture.isNull()) {
            std::fprintf(stderr, "iconbake: cannot read %s\n", qPrintable(file));
            return 1;
        }
        QList<QPair<QString, QImage>> forms;
        if (fit.isValid())
            forms.append({request, pictureforms::fittedForm(picture, fit)});
        else
            forms.append({request, picture});
        if (withGrey)
            forms.append({request + QLatin1String("#grey"), pictureforms::greyForm(picture)});
        for (const auto &form : forms) {
            const QByteArray id = "picture" + QByteArray::number(count++);
            writeTable(out, id, form.second);
            entries += "    {\"" + form.first.toLatin1() + "\", "
                + QByteArray::number(form.second.width()) + ", "
                + QByteArray::number(form.second.height()) + ", " + id + "},\n";
        }
    }
    out += "} // namespace\n\nconst BakedPicture bakedPictures[] = {\n" + entries + "};\n"
        + "const int bakedPictureCount = " + QByteArray::number(count) + ";\n";
    QSaveFile target(QString::fromLocal8Bit(argv[2]));
    if (!target.open(QIODevice::WriteOnly) || target.write(out) != out.size() || !target.commit()) {
        std::fprintf(stderr, "iconbake: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
