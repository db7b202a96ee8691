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

QString line(const QStringList &fields)
{
    QString text;
    for (int i = 0; i < fields.size(); ++i) {
        if (i)
            text += ',';
        text += exportrows::quoteField(guardFormula(fields[i]));
    }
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
    const QStringList names = columns();
    QStringList fields;
    fields.reserve(names.size());
    fields << filenames::shown(path);
    if (record) {
        int marks = 0;
        QString firstNote;
        bool notesDone = false;
        recordinfo::Options options;
        options.keepLineBreaks = true;
        for (const recordinfo::Row &r : recordinfo::describe(*record, options)) {
            if (r.group == recordinfo::Group::Marks) {
                if (r.key.endsWith(QLatin1String(".note"))) {
                    if (marks == 0)
                        firstNote = r.text;
                    ++marks;
                }
                continue;
            }
            if (r.group == recordinfo::Group::Notes && !notesDone) {
                fields << QString::number(marks) << firstNote;
                notesDone = true;
            }
            fields << r.text;
        }
        // The events as the window finds them with the record alone, at the record's KU.
        const QVector<events::Event> found = events::detect(
            events::recordSlot(*record), events::metresPerStepAt(double(record->ch.params.KU)));
        fields << QString::number(found.size())
               << (found.isEmpty() ? QString() : QString::number(found.first().distance_m, 'f', 3));
    }
    while (fields.size() < names.size() - 1)
        fields << QString();
    fields << error;
    return line(fields);
}

} // namespace batchsummary
