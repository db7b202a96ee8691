#include "contactsheet.h"

#include "pictures.h"

#include <QBitmap>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <array>

namespace {

const QColor windowBackground(64, 65, 66);
const std::array<int, 3> sizes = {58, 32, 18};
constexpr int gap = 8, labelHeight = 16, columns = 3;

// The grey form exactly as an unchecked icon button builds it.
QPixmap greyForm(const QPixmap &colour)
{
    QPixmap grey = QPixmap::fromImage(colour.toImage().convertToFormat(QImage::Format_Grayscale8));
    grey.setMask(colour.mask());
    return grey;
}

// Scaled the way an icon is painted smaller than its picture.
QPixmap fitted(const QPixmap &pixmap, int size)
{
    return pixmap.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

int strip()
{
    int w = 0;
    for (int s : sizes)
        w += s + gap;
    return w;
}

} // namespace

bool writeContactSheet(const QString &resourcesDir, const QString &out)
{
    const QDir dir(resourcesDir);
    const int cellWidth = 2 * strip() + 2 * gap;
    const int cellHeight = sizes[0] + labelHeight + gap;
    const int count = int(pictures().size());
    const int rows = (count + columns - 1) / columns;
    const int header = 74 + labelHeight + 2 * gap;

    QImage sheet(
        columns * cellWidth + gap, header + rows * cellHeight + gap, QImage::Format_ARGB32);
    sheet.fill(windowBackground);
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font = p.font();
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(QColor(230, 230, 230));

    for (int i = 0; i < count; ++i) {
        const Picture &pic = pictures()[i];
        const QPixmap colour(dir.filePath(pic.file));
        if (colour.isNull())
            return false;
        const QPixmap grey = greyForm(colour);

        if (pic.size.width() != pic.size.height()) {
            // The logo: as large as it is, and as the window shows it, fitted into 140 x 50.
            int x = gap;
            for (const QPixmap &pm : {colour, grey}) {
                p.drawPixmap(x, gap, pm);
                x += pm.width() + gap;
                const QPixmap shown
                    = pm.scaled(140, 50, Qt::KeepAspectRatio, Qt::FastTransformation);
                p.drawPixmap(x, gap, shown);
                x += shown.width() + 3 * gap;
            }
            p.drawText(QPointF(gap, gap + 74 + labelHeight - 4), pic.file);
            continue;
        }
        const int cell = i - 2; // the window icon shares the rows with the others
        const int slot = cell < 0 ? count - 2 : cell;
        const int x0 = gap + (slot % columns) * cellWidth;
        const int y0 = header + (slot / columns) * cellHeight;
        int x = x0;
        for (const QPixmap &pm : {colour, grey}) {
            for (int s : sizes) {
                p.drawPixmap(x, y0 + (sizes[0] - s) / 2, fitted(pm, s));
                x += s + gap;
            }
            x += gap;
        }
        p.drawText(
            QPointF(x0, y0 + sizes[0] + labelHeight - 4), QFileInfo(pic.file).completeBaseName());
    }
    p.end();
    return sheet.save(out);
}
