#include "report.h"

#include "chartexport.h"
#include "dictionary.h"
#include "distancescale.h"
#include "eventrows.h"
#include "eventswindow.h"
#include "exportrows.h"
#include "filenames.h"
#include "recordinfo.h"
#include "slotrules.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <cmath>
#include <cstring>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Report", text);
}

const QString kChartResource = QStringLiteral("varnel-report://chart.png");
constexpr int kChartWidth = 700; // document pixels: the width of an A4 page's text
constexpr qreal kFontPoints = 7.5;
constexpr int kNameGap = 8; // document pixels between a field's name and its value

// The record's words and digits are the information dialog's and the summary's: one decoder
// for the notes (bounded, UTF-8 or Windows-1251), one set of mode and status words.
QString decodeNote(const char *bytes, std::size_t size)
{
    return recordinfo::noteText(bytes, int(size), true).trimmed();
}

QString modeWord(quint32 mode)
{
    return recordinfo::modeText(mode);
}

QString statusWord(quint32 status)
{
    return recordinfo::statusText(status);
}

QString number(float v)
{
    return recordinfo::floatText(v);
}

// A table of name/value rows; empty when every row was left out.
struct Block
{
    QString title;
    QStringList rows;
    void add(const QString &name, const QString &value)
    {
        // The name's cell keeps a gap before the value, whatever the longest name.
        rows << QStringLiteral("<tr><td style=\"padding-right: %3px\">%1</td><td>%2</td></tr>")
                    .arg(name.toHtmlEscaped(), value.toHtmlEscaped())
                    .arg(kNameGap);
    }
    QString html() const
    {
        if (rows.isEmpty())
            return QString();
        return QStringLiteral("<h4>%1</h4><table cellspacing=\"0\" cellpadding=\"1\">%2</table>")
            .arg(title.toHtmlEscaped(), rows.join(QString()));
    }
};

} // namespace

Report::Report(const ViewState &state, const Dictionary &words, const ChartExport &chart,
    double eventThresholdDb)
    : m_state(state)
    , m_words(words)
    , m_chart(chart)
    , m_threshold(eventThresholdDb)
{ }

QString Report::distance(int count) const
{
    const QString suffix = m_state.unit == velocity::DistanceUnit::Feet
        ? m_words.DIST_FEET_SUFFIX_STR
        : m_words.DIST_SUFFIX_STR;
    return distancescale::countToDistance(count, m_state.metresPerStep, suffix, m_state.unit);
}

QString Report::slotBlock(int id) const
{
    using namespace Protocol_Ostrel;
    const ViewState::Slot &slot = m_state.slot[id];
    const TDR_FILE_t &f = *slot.record;
    const CH_PARAMS_t &p = f.ch.params;
    const Dictionary &d = m_words;
    // Three columns per slot keep three slots on two pages: what and when, how, what was found.
    QString columns[3];

    Block file {tr("Record"), {}};
    file.add(tr("File"), slot.path);
    // As the information dialog gives them: one rule for a date that is not one.
    file.add(tr("Date and time"),
        recordinfo::dateText(f.ch.test_date) + ' ' + recordinfo::timeText(f.ch.test_time));
    file.add(tr("Mode"), modeWord(f.ch.mode));
    file.add(tr("Status"), statusWord(f.ch.status));
    columns[0] += file.html();

    Block device {tr("Instrument"), {}};
    if (f.name.type || f.name.sn || f.ver.altera_version || f.ver.proc_version) {
        device.add(tr("Type"), QString::number(f.name.type));
        device.add(tr("Serial number"), QString::number(f.name.sn));
        device.add(tr("Versions"),
            tr("logic %1, processor %2").arg(f.ver.altera_version).arg(f.ver.proc_version));
    }
    columns[0] += device.html();

    Block settings {tr("Settings"), {}};
    settings.add(d.GAIN_STR, QString::number(p.gain));
    settings.add(d.PULSE_W_STR, QString::number(p.pulse_width) + d.TIME_SUFFIX_STR);
    settings.add(d.PULSE_A_STR, QString::number(p.pulse_amplitude) + d.VOLTAGE_SUFFIX_STR);
    settings.add(d.AVERAGE_STR, QString::number(p.average));
    settings.add(d.IMPEDANCE_STR, QString::number(p.impedance));
    // The information dialog's digits: the shortest that reads back as the stored float.
    settings.add(d.KU_STR, recordinfo::floatText(p.KU));
    settings.add(tr("Sampling step"), number(p.sample_minstep) + d.TIME_SUFFIX_STR);
    settings.add(tr("Delay"), tr("%1 samples").arg(p.delay));
    settings.add(tr("Horizontal shift"), tr("%1 samples").arg(p.shiftX));
    settings.add(tr("Vertical shift"), QString::number(p.shiftY));
    columns[1] += settings.html();

    const EXT_SITE_t &site = f.ext_nodes;
    Block where {tr("Site"), {}};
    if (site.id_site || site.id_nodeA || site.id_nodeB || site.id_cable || site.id_pair) {
        where.add(tr("Site number"), QString::number(site.id_site));
        where.add(
            tr("Nodes"), QStringLiteral("%1 \u2192 %2").arg(site.id_nodeA).arg(site.id_nodeB));
        where.add(tr("Cable"), QString::number(site.id_cable));
        where.add(tr("Pair"), QString::number(site.id_pair));
    }
    columns[0] += where.html();

    const EXT_PARAMS_t &m = f.ext_params;
    Block measured {tr("Measured values"), {}};
    auto measure = [&](const QString &name, float v) {
        if (v != 0.0f)
            measured.add(name, number(v));
    };
    measure(tr("Insulation resistance"), m.insulation_resistance);
    measure(tr("Loop resistance"), m.loop_resistance);
    measure(tr("Capacity"), m.capacity);
    measure(tr("Breakdown voltage"), m.breakdown_voltage);
    measure(tr("Measured cable length"), m.measured_cable_length);
    measure(tr("Real cable length"), m.real_cable_length);
    columns[2] += measured.html();

    Block marks {tr("Marks"), {}};
    for (const CABLE_MARK_t &mark : f.mark) {
        const QString note = decodeNote(mark.note, sizeof mark.note);
        if (mark.distance_smpl == 0 && note.isEmpty())
            continue;
        // The mark's sample counted in base steps of this slot, in metres at the KU in force.
        const qint64 steps = qint64(mark.distance_smpl) * slot.view.coef;
        marks.add(distance(int(std::min<qint64>(steps, 2147483647))), note);
    }
    columns[2] += marks.html();

    const QString note = decodeNote(m.note, sizeof m.note);
    if (!note.isEmpty())
        columns[2]
            += QStringLiteral("<h4>%1</h4><p>%2</p>")
                   .arg(tr("Note").toHtmlEscaped(), note.toHtmlEscaped().replace('\n', "<br>"));
    return QStringLiteral(
        "<h3>%1</h3><table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\"><tr>"
        "<td valign=\"top\" width=\"36%\">%2</td><td valign=\"top\" width=\"30%\">%3</td>"
        "<td valign=\"top\" width=\"34%\">%4</td></tr></table>")
        .arg(slot.name.toHtmlEscaped(), columns[0], columns[1], columns[2]);
}

QString Report::html() const
{
    const QString now = ChartExport::stampTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    QString out = QStringLiteral("<html><body>");
    out += QStringLiteral("<h1>%1</h1><p>%2</p>")
               .arg(exportrows::programName().toHtmlEscaped(),
                   tr("Report of %1").arg(now).toHtmlEscaped());
    out += QStringLiteral("<p><img src=\"%1\" width=\"%2\"></p>")
               .arg(kChartResource)
               .arg(kChartWidth);
    QStringList readouts;
    for (const QString &line : m_chart.caption())
        readouts << line.toHtmlEscaped();
    out += QStringLiteral("<h3>%1</h3><p>%2</p>")
               .arg(tr("Cursors").toHtmlEscaped(), readouts.join(QStringLiteral("<br>")));
    for (int i = 0; i < slotrules::kSlots; ++i)
        if (m_state.slot[i].loaded && m_state.slot[i].record)
            out += slotBlock(i) + eventBlock(i);
    out += QStringLiteral("</body></html>");
    return out;
}

void Report::build(QTextDocument &document) const
{
    document.addResource(QTextDocument::ImageResource, QUrl(kChartResource), m_chart.image(2));
    QFont font = document.defaultFont();
    font.setPointSizeF(kFontPoints);
    document.setDefaultFont(font);
    document.setHtml(html());
}

void Report::print(QPagedPaintDevice &device) const
{
    // The pages are laid out and painted here rather than by QTextDocument::print, which
    // decides the page breaks itself: a record's block is to start a new page where it would
    // otherwise be split and fits on one. The page as that function makes it: 2 mm of printer
    // margin where the device has none, 2 cm around the text, the page number below it.
    const QMarginsF margins = device.pageLayout().margins(QPageLayout::Millimeter);
    if (margins.isNull())
        device.setPageMargins(QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);
    QPainter painter(&device);
    if (!painter.isActive())
        return;
    const qreal margin = 2 / 2.54 * device.logicalDpiY();
    const QSizeF body(device.width() - 2 * margin, device.height() - 2 * margin);
    if (body.width() <= 0 || body.height() <= 0)
        return;
    // The device, the margin and the page first, the text then: the document is laid out
    // once, not again for each of them (each whole layout of the report is a third of the
    // time it takes to write it).
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&device);
    document.setDocumentMargin(0);
    document.setPageSize(body);
    build(document);
    keepRecordsWhole(document);

    QAbstractTextDocumentLayout::PaintContext context;
    // Black on white paper, whatever the desktop's palette says.
    context.palette.setColor(QPalette::Text, Qt::black);
    const QFontMetricsF numbers(document.defaultFont(), &device);
    for (int page = 0; page < document.pageCount(); ++page) {
        if (page > 0 && !device.newPage())
            return;
        painter.save();
        painter.translate(margin, margin - page * body.height());
        context.clip = QRectF(QPointF(0, page * body.height()), body);
        painter.setClipRect(context.clip);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
        painter.setFont(document.defaultFont());
        const QString number = QString::number(page + 1);
        painter.drawText(
            QPointF(device.width() - margin - numbers.horizontalAdvance(number),
                device.height() - margin + numbers.ascent() + 5 * device.logicalDpiY() / 72.0),
            number);
    }
}

void Report::keepRecordsWhole(QTextDocument &document)
{
    const qreal page = document.pageSize().height();
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    // Each record is a heading followed by its table, the only tables at the top level.
    const QList<QTextFrame *> frames = document.rootFrame()->childFrames();
    for (QTextFrame *frame : frames) {
        if (!qobject_cast<QTextTable *>(frame))
            continue;
        QTextBlock heading = document.findBlock(frame->firstPosition() - 1);
        while (heading.isValid() && heading.text().isEmpty())
            heading = heading.previous();
        if (!heading.isValid())
            continue;
        const auto split = [&] {
            const qreal top = layout->blockBoundingRect(heading).top();
            const qreal bottom = layout->frameBoundingRect(frame).bottom();
            return std::floor(top / page) != std::floor((bottom - 1) / page);
        };
        if (!split())
            continue;
        QTextCursor at(heading);
        QTextBlockFormat format = heading.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        at.setBlockFormat(format);
        // Taller than a page: split it anyway, where it was, rather than after a blank.
        if (split()) {
            format.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
            at.setBlockFormat(format);
        }
    }
}

bool Report::savePdf(const QString &path, QString *error) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setCreator(exportrows::programName());
        pdf.setTitle(tr("Report"));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        print(pdf);
    }
    buffer.close();
    return exportrows::saveWhole(path, bytes, error);
}

bool Report::printTo(QPrinter &target, QString *error) const
{
    // The preview lays its pages out through the same signal, with an engine of its own: only
    // a real print to a PDF file goes to disk here.
    const bool toFile = target.outputFormat() == QPrinter::PdfFormat
        && !target.outputFileName().isEmpty() && target.paintEngine()
        && target.paintEngine()->type() == QPaintEngine::Pdf;
    if (!toFile) {
        print(target);
        return true;
    }
    // QPrinter writes its file as it goes and says nothing of a write that fails: a full disk
    // would leave a cut-off file in place of a good one. The pages go to memory with the
    // printer's layout, then to disk in one checked write.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setCreator(exportrows::programName());
        pdf.setTitle(target.docName().isEmpty() ? tr("Report") : target.docName());
        pdf.setResolution(target.resolution());
        pdf.setPageLayout(target.pageLayout());
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
        pdf.setPageRanges(target.pageRanges());
#endif
        print(pdf);
    }
    buffer.close();
    QString reason;
    if (exportrows::saveWhole(target.outputFileName(), bytes, &reason))
        return true;
    if (error)
        *error = tr("The report could not be written to %1: %2.")
                     .arg(filenames::shownPath(target.outputFileName()), reason);
    return false;
}

bool Report::preview(QWidget *parent, QString *error) const
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("reportPreview"));
    dialog.setWindowTitle(tr("Report"));
    QString failure;
    QObject::connect(
        &dialog, &QPrintPreviewDialog::paintRequested, &dialog, [this, &failure](QPrinter *target) {
            QString reason;
            if (!printTo(*target, &reason))
                failure = reason;
        });
    dialog.exec();
    if (error)
        *error = failure;
    return failure.isEmpty();
}

QString Report::eventBlock(int id) const
{
    const auto text
        = [](const char *source) { return QCoreApplication::translate("EventReport", source); };
    const ViewState &state = m_state;
    events::Options options;
    options.thresholdDb = m_threshold;
    const QVector<eventrows::Row> rows = eventrows::slotRows(state, id, options);
    QString title = text("Events");
    if (state.difference && state.hasMaster() && id != state.master)
        title += QStringLiteral(" (") + text("Against the master") + ')';
    QString out = QStringLiteral("<h4>%1</h4>").arg(title.toHtmlEscaped());
    if (rows.isEmpty())
        return out
            + QStringLiteral("<p>%1</p>")
                  .arg(text("No events found above %1 dB over the noise.")
                           .arg(options.thresholdDb)
                           .toHtmlEscaped());
    // The window's columns but the channel, which the block's title names.
    const QStringList titles = EventsWindow::columnTitles(state.unit).mid(1);
    out += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\"><tr>");
    for (const QString &t : titles)
        out += QStringLiteral("<th align=\"left\">%1&nbsp;&nbsp;</th>").arg(t.toHtmlEscaped());
    out += QStringLiteral("</tr>");
    for (const eventrows::Row &row : rows) {
        const QString cells[] = {QString::number(row.number + 1),
            EventsWindow::distanceCell(row.event.distance_m, state.unit),
            EventsWindow::kindWord(row.event.kind),
            EventsWindow::amplitudeCell(row.event.amplitude)};
        out += QStringLiteral("<tr>");
        for (const QString &c : cells)
            out += QStringLiteral("<td>%1&nbsp;&nbsp;</td>").arg(c.toHtmlEscaped());
        out += QStringLiteral("</tr>");
    }
    return out + QStringLiteral("</table>");
}
