#include "batchsummary.h"

#include "events.h"
#include "exportrows.h"
#include "filenames.h"
#include "recordinfo.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace batchsummary {

namespace {

const QString kMarks = QStringLiteral("marks");
const QString kFirstMarkNote = QStringLiteral("first_mark_note");

// The marks' own rows vary with the record; they are folded into two fixed columns just
// before the record's note.
QStringList buildColumns()
{
    const auto zero = std::make_unique<Protocol_Ostrel::TDR_FILE_t>();
    std::memset(zero.get(), 0, sizeof(Protocol_Ostrel::TDR_FILE_t));
    QStringList names {QStringLiteral("path")};
    for (const recordinfo::Row &r : recordinfo::describe(*zero)) {
        if (r.group == recordinfo::Group::Notes)
            names << kMarks << kFirstMarkNote;
        names << r.key;
    }
    names << QStringLiteral("events") << QStringLiteral("first_event_m") << QStringLiteral("error");
    return names;
}

// One field of a line: guarded against formulas, quoted where CSV needs it.
void appendField(QString &text, const QString &field)
{
    if (!text.isEmpty())
        text += QLatin1Char(',');
    text += exportrows::quoteField(guardFormula(field));
}

QString line(const QStringList &fields)
{
    QString text;
    for (const QString &field : fields)
        appendField(text, field);
    return text + QStringLiteral("\r\n");
}

} // namespace

QString guardFormula(const QString &field)
{
    if (field.isEmpty())
        return field;
    const QChar first = field.front();
    if (first != '=' && first != '+' && first != '-' && first != '@' && first != '\t'
        && first != '\r')
        return field;
    bool number = false;
    const double value = field.toDouble(&number);
    if (number && std::isfinite(value) && field.trimmed() == field)
        return field;
    return '\'' + field;
}

QStringList columns()
{
    static const QStringList names = buildColumns();
    return names;
}

QString header()
{
    return line(columns());
}

QString row(const QString &path, const Protocol_Ostrel::TDR_FILE_t *record, const QString &error)
{
    const int columnCount = columns().size();
    QString text;
    text.reserve(1024);
    appendField(text, filenames::shown(path));
    int written = 1;
    if (record) {
        // The texts alone, in the columns' order: the keys and labels are the header's.
        recordinfo::Options options;
        options.keepLineBreaks = true;
        options.marks = false;
        options.labels = false;
        int marks = 0;
        QString firstNote;
        for (const Protocol_Ostrel::CABLE_MARK_t &mark : record->mark) {
            if (!recordinfo::isUsed(mark))
                continue;
            if (marks++ == 0)
                firstNote = recordinfo::noteText(mark.note, int(sizeof mark.note), true);
        }
        bool notesDone = false;
        for (const recordinfo::Row &r : recordinfo::describe(*record, options)) {
            if (r.group == recordinfo::Group::Notes && !notesDone) {
                appendField(text, QString::number(marks));
                appendField(text, firstNote);
                written += 2;
                notesDone = true;
            }
            appendField(text, r.text);
            ++written;
        }
        // The events as the window finds them with the record alone, at the record's KU.
        const QVector<events::Event> found = events::detect(
            events::recordSlot(*record), events::metresPerStepAt(double(record->ch.params.KU)));
        appendField(text, QString::number(found.size()));
        appendField(
            text, found.isEmpty() ? QString() : QString::number(found.first().distance_m, 'f', 3));
        written += 2;
    }
    for (; written < columnCount - 1; ++written)
        text += QLatin1Char(',');
    appendField(text, error);
    return text + QStringLiteral("\r\n");
}

} // namespace batchsummary
