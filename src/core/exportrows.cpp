#include "exportrows.h"

#include "filenames.h"
#include "slotrules.h"
#include "tdrfile.h"
#include "tracebuilder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

#ifndef VARNEL_VERSION
#define VARNEL_VERSION "0"
#endif

namespace exportrows {

namespace {

// Control characters in a file name would break a '#' line in two; the data rows keep the
// name whole inside its quotes.
QString oneLine(QString text)
{
    for (QChar &c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QChar(0xfffd);
    return text;
}

// Fixed-point with '.', whatever the locale: QString::number never localises.
QString fixed(double v, int decimals)
{
    return QString::number(v, 'f', decimals);
}

} // namespace

QVector<Row> rows(const Input &input)
{
    QVector<Row> out;
    const bool master_known = slotrules::isSlot(input.masterId);
    for (int f = 0; f < input.traces.size(); ++f) {
        const SlotInput &s = input.traces[f];
        const bool difference = trace::drawsDifference(input.differenceMode, s.id, input.masterId);
        const QVector<trace::DrawnSample> drawn
            = trace::drawnSamples(s.view, difference && master_known ? &input.master : nullptr);
        for (const trace::DrawnSample &d : drawn) {
            Row r;
            r.slot = s.id + 1;
            r.sample = d.sample;
            r.timeNs = double(d.x) * tdr::kBaseStepNs;
            r.distanceM = double(d.x) * input.distCoef;
            r.level = d.level;
            r.hasDifference = difference;
            r.difference = d.y;
            r.fileIndex = f;
            out.append(r);
        }
    }
    return out;
}

QString programName()
{
    return QStringLiteral("Varnel " VARNEL_VERSION);
}

QString quoteField(const QString &field)
{
    // One pass over the text: a comma, a quote or a line break anywhere, or space at an end.
    bool needs = !field.isEmpty() && (field.front().isSpace() || field.back().isSpace());
    for (const QChar c : field) {
        const char16_t u = c.unicode();
        if (needs || u == ',' || u == '"' || u == '\n' || u == '\r') {
            needs = true;
            break;
        }
    }
    if (!needs)
        return field;
    QString quoted = field;
    quoted.replace('"', QStringLiteral("\"\""));
    return '"' + quoted + '"';
}

QByteArray csv(const Input &input)
{
    QString text;
    text += "# " + programName() + '\n';
    text += "# KU " + QString::number(input.ku, 'g', 7) + '\n';
    if (!input.differenceMode)
        text += QStringLiteral("# mode normal\n");
    else if (slotrules::isSlot(input.masterId))
        text += QStringLiteral("# mode difference, master slot %1\n").arg(input.masterId + 1);
    else
        text += QStringLiteral("# mode difference, no master\n");
    for (const SlotInput &s : input.traces)
        text += QStringLiteral("# slot %1 ").arg(s.id + 1)
            + quoteField(oneLine(filenames::shown(s.file))) + '\n';
    text += QStringLiteral("slot,file,sample,time_ns,distance_m,level");
    if (input.differenceMode)
        text += QStringLiteral(",difference");
    text += '\n';

    QVector<QString> names;
    for (const SlotInput &s : input.traces)
        names.append(quoteField(filenames::shown(s.file.mid(s.file.lastIndexOf('/') + 1))));
    for (const Row &r : rows(input)) {
        text += QString::number(r.slot) + ',' + names[r.fileIndex] + ',' + QString::number(r.sample)
            + ',' + fixed(r.timeNs, 2) + ',' + fixed(r.distanceM, 4) + ','
            + QString::number(r.level);
        // A plain trace in difference mode (the master) has no difference: an empty field
        // keeps every row the same width.
        if (input.differenceMode) {
            text += ',';
            if (r.hasDifference)
                text += QString::number(r.difference);
        }
        text += '\n';
    }
    return text.toUtf8();
}

bool saveCsv(const QString &path, const Input &input, QString *error)
{
    return saveWhole(path, csv(input), error);
}

bool saveWhole(const QString &path, const QByteArray &bytes, QString *error)
{
    auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (filenames::isFolder(path))
        return fail(
            QCoreApplication::translate("exportrows", "a folder of that name is in the way"));
    // A name that is not UTF-8: Qt's classes would write another file.
    if (!filenames::isExact(path))
        return filenames::saveWholeByBytes(path, bytes, error);
    // Unbuffered, so a short write (a full disk, a file size limit) shows in the count: Qt 5.15
    // lets a write that fails while its buffer is flushed go unnoticed and commits the cut-off
    // file.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    const qint64 written = file.write(bytes);
    if (written != bytes.size()) {
        const QString reason = written < 0 || file.error() != QFileDevice::NoError
            ? file.errorString()
            : QCoreApplication::translate(
                "exportrows", "only %1 of %2 bytes could be written; the disk may be full")
                  .arg(qMax<qint64>(written, 0))
                  .arg(bytes.size());
        file.cancelWriting();
        return fail(reason);
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

} // namespace exportrows
