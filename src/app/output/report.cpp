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

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextLayout>

#include <algorithm>
#include <memory>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Report", text);
}

// Sizes in points; the page is laid out in the device's own units.
constexpr qreal kFontPoints = 7.5;
constexpr qreal kTitleScale = 2.0; // the program's name over the report
constexpr qreal kHeadingScale = 1.2; // "Cursors" and each record's name
constexpr qreal kNameGap = 6; // between a field's name and its value
constexpr qreal kRowPadding = 0.75; // above and below each row of a table
constexpr qreal kColumnGap = 8; // between a record's three columns
constexpr qreal kBlockSpace = 6; // above a block's title in a column, and above the events
constexpr qreal kPartSpace = 10; // above each part of the report after the first
// The record's three columns: what and when, how, what was found.
constexpr qreal kColumnShares[] = {0.36, 0.30, 0.34};
// A field's names take at least this share of their column where the values need the rest,
// more where the values need less; longer names wrap.
constexpr qreal kNameShare = 0.6;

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

// Text laid out once in its lines: measured, placed and drawn from the same shaping.
struct Laid
{
    std::shared_ptr<QTextLayout> layout;
    qreal height = 0;
    qreal width = 0; // of its widest line
};

// A line of text, or the chart where it has no text, placed within its part of the report
// (device units from the part's top-left corner).
struct Piece
{
    qreal x = 0;
    qreal y = 0;
    qreal height = 0;
    std::shared_ptr<QTextLayout> layout;
    int line = 0;
};

// One part of the report laid out as lines that a page break falls between.
class Part
{
public:
    explicit Part(QPaintDevice *device)
        : m_device(device)
    { }

    // `text` in `font` broken into lines no wider than `width`: at word boundaries, within a
    // word where one is wider; a line feed starts a new line.
    Laid lay(const QString &text, const QFont &font, qreal width) const
    {
        QString lines = text;
        lines.replace('\n', QChar::LineSeparator);
        Laid out;
        out.layout = std::make_shared<QTextLayout>(lines, font, m_device);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        out.layout->setTextOption(option);
        // Kept shaped after the layout: drawing it does not shape it again.
        out.layout->setCacheEnabled(true);
        out.layout->beginLayout();
        for (QTextLine line = out.layout->createLine(); line.isValid();
             line = out.layout->createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(std::max<qreal>(width, 1));
            line.setPosition(QPointF(0, out.height));
            out.height += line.height();
            out.width = std::max(out.width, line.naturalTextWidth());
        }
        out.layout->endLayout();
        return out;
    }
    void put(const Laid &laid, qreal x, qreal y)
    {
        for (int i = 0; i < laid.layout->lineCount(); ++i) {
            const QTextLine line = laid.layout->lineAt(i);
            m_pieces.append({x, y + line.y(), line.height(), laid.layout, i});
        }
        m_height = std::max(m_height, y + laid.height);
    }
    // Lays out and places `text`; the height it takes.
    qreal text(const QString &text, const QFont &font, qreal x, qreal y, qreal width)
    {
        const Laid laid = lay(text, font, width);
        put(laid, x, y);
        return laid.height;
    }
    void chart(qreal y, qreal height)
    {
        m_pieces.append({0, y, height, nullptr, 0});
        m_height = std::max(m_height, y + height);
    }
    qreal height() const { return m_height; }
    // Top to bottom: the order in which they go onto the pages.
    QVector<Piece> pieces() const
    {
        QVector<Piece> sorted = m_pieces;
        std::stable_sort(
            sorted.begin(), sorted.end(), [](const Piece &a, const Piece &b) { return a.y < b.y; });
        return sorted;
    }

private:
    QPaintDevice *m_device;
    QVector<Piece> m_pieces;
    qreal m_height = 0;
};

// Puts the parts on the pages one under the other: a part starts a new page where it would
// be split and fits on one; a part taller than a page breaks between its lines. Each page has
// its number under the text.
class Pages
{
public:
    Pages(QPagedPaintDevice &device, QPainter &painter, qreal margin, const QSizeF &body,
        const QFont &numbers, const ChartExport &chart)
        : m_device(device)
        , m_painter(painter)
        , m_margin(margin)
        , m_body(body)
        , m_numbers(numbers)
        , m_chart(chart)
    { }

    bool place(const Part &part, qreal spaceAbove)
    {
        constexpr qreal kSlack = 0.01; // device units of rounding
        if (m_used)
            m_y += spaceAbove;
        if (m_used && m_y + part.height() > m_body.height() + kSlack
            && part.height() <= m_body.height() && !nextPage())
            return false;
        qreal top = m_y; // of the part on this page; above it where it began on an earlier one
        for (const Piece &piece : part.pieces()) {
            if (top + piece.y > kSlack && top + piece.y + piece.height > m_body.height() + kSlack) {
                if (!nextPage())
                    return false;
                top = -piece.y;
            }
            draw(piece, QPointF(m_margin + piece.x, m_margin + top + piece.y));
            m_used = true;
        }
        m_y = top + part.height();
        return true;
    }
    void finish() { drawNumber(); }

private:
    bool nextPage()
    {
        drawNumber();
        if (!m_device.newPage())
            return false;
        ++m_page;
        m_y = 0;
        m_used = false;
        return true;
    }
    void draw(const Piece &piece, const QPointF &at)
    {
        if (!piece.layout) {
            const QRectF target(at, QSizeF(m_body.width(), piece.height));
            m_painter.save();
            m_painter.setClipRect(target);
            m_chart.renderVectors(m_painter, target);
            m_painter.restore();
            return;
        }
        const QTextLine line = piece.layout->lineAt(piece.line);
        line.draw(&m_painter, at - QPointF(0, line.y()));
    }
    void drawNumber()
    {
        const QFontMetricsF metrics(m_numbers, &m_device);
        const QString number = QString::number(m_page + 1);
        m_painter.setFont(m_numbers);
        m_painter.drawText(
            QPointF(m_margin + m_body.width() - metrics.horizontalAdvance(number),
                m_margin + m_body.height() + metrics.ascent() + 5 * m_device.logicalDpiY() / 72.0),
            number);
    }

    QPagedPaintDevice &m_device;
    QPainter &m_painter;
    qreal m_margin;
    QSizeF m_body;
    QFont m_numbers;
    const ChartExport &m_chart;
    int m_page = 0;
    qreal m_y = 0; // below what the page holds, from the top of its text
    bool m_used = false; // the page holds something
};

} // namespace

// A table of name/value rows (or of the columns that `header` names), or a paragraph.
struct Report::Block
{
    QString title;
    QStringList header;
    QVector<QStringList> rows;
    QString text; // the paragraph

    explicit Block(const QString &title = QString(), const QString &text = QString())
        : title(title)
        , text(text)
    { }
    bool isEmpty() const { return rows.isEmpty() && text.isEmpty(); }
    void add(const QString &name, const QString &value) { rows.append({name, value}); }
};

struct Report::RecordBlock
{
    QString name;
    QVector<Block> columns[3];
    Block events;
};

namespace {

QString blockHtml(const QVector<QStringList> &rows, const QStringList &header)
{
    QString out = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\">");
    if (!header.isEmpty()) {
        out += QStringLiteral("<tr>");
        for (const QString &t : header)
            out += QStringLiteral("<th align=\"left\">%1</th>").arg(t.toHtmlEscaped());
        out += QStringLiteral("</tr>");
    }
    for (const QStringList &row : rows) {
        out += QStringLiteral("<tr>");
        for (const QString &cell : row)
            out += QStringLiteral("<td>%1</td>").arg(cell.toHtmlEscaped());
        out += QStringLiteral("</tr>");
    }
    return out + QStringLiteral("</table>");
}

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

Report::RecordBlock Report::slotBlock(int id) const
{
    using namespace Protocol_Ostrel;
    const ViewState::Slot &slot = m_state.slot[id];
    const TDR_FILE_t &f = *slot.record;
    const CH_PARAMS_t &p = f.ch.params;
    const Dictionary &d = m_words;
    // Three columns per slot keep three slots on two pages: what and when, how, what was found.
    RecordBlock out;
    out.name = slot.name;
    const auto keep = [&out](int column, const Block &block) {
        if (!block.isEmpty())
            out.columns[column].append(block);
    };

    Block file(tr("Record"));
    file.add(tr("File"), slot.path);
    // As the information dialog gives them: one rule for a date that is not one.
    file.add(tr("Date and time"),
        recordinfo::dateText(f.ch.test_date) + ' ' + recordinfo::timeText(f.ch.test_time));
    file.add(tr("Mode"), modeWord(f.ch.mode));
    file.add(tr("Status"), statusWord(f.ch.status));
    keep(0, file);

    Block device(tr("Instrument"));
    if (f.name.type || f.name.sn || f.ver.altera_version || f.ver.proc_version) {
        device.add(tr("Type"), QString::number(f.name.type));
        device.add(tr("Serial number"), QString::number(f.name.sn));
        device.add(tr("Versions"),
            tr("logic %1, processor %2").arg(f.ver.altera_version).arg(f.ver.proc_version));
    }
    keep(0, device);

    Block settings(tr("Settings"));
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
    keep(1, settings);

    const EXT_SITE_t &site = f.ext_nodes;
    Block where(tr("Site"));
    if (site.id_site || site.id_nodeA || site.id_nodeB || site.id_cable || site.id_pair) {
        where.add(tr("Site number"), QString::number(site.id_site));
        where.add(
            tr("Nodes"), QStringLiteral("%1 \u2192 %2").arg(site.id_nodeA).arg(site.id_nodeB));
        where.add(tr("Cable"), QString::number(site.id_cable));
        where.add(tr("Pair"), QString::number(site.id_pair));
    }
    keep(0, where);

    const EXT_PARAMS_t &m = f.ext_params;
    Block measured(tr("Measured values"));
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
    keep(2, measured);

    Block marks(tr("Marks"));
    for (const CABLE_MARK_t &mark : f.mark) {
        const QString note = decodeNote(mark.note, sizeof mark.note);
        if (mark.distance_smpl == 0 && note.isEmpty())
            continue;
        // The mark's sample counted in base steps of this slot, in metres at the KU in force.
        const qint64 steps = qint64(mark.distance_smpl) * slot.view.coef;
        marks.add(distance(int(std::min<qint64>(steps, 2147483647))), note);
    }
    keep(2, marks);

    keep(2, Block(tr("Note"), decodeNote(m.note, sizeof m.note)));
    out.events = eventBlock(id);
    return out;
}

QStringList Report::heading() const
{
    const QString now = ChartExport::stampTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    return {exportrows::programName(), tr("Report of %1").arg(now)};
}

QString Report::html() const
{
    const QStringList head = heading();
    QString out = QStringLiteral("<html><body>");
    out += QStringLiteral("<h1>%1</h1><p>%2</p>")
               .arg(head[0].toHtmlEscaped(), head[1].toHtmlEscaped());
    QStringList readouts;
    for (const QString &line : m_chart.caption())
        readouts << line.toHtmlEscaped();
    out += QStringLiteral("<h3>%1</h3><p>%2</p>")
               .arg(tr("Cursors").toHtmlEscaped(), readouts.join(QStringLiteral("<br>")));
    const auto block = [](const Block &b) {
        QString html = QStringLiteral("<h4>%1</h4>").arg(b.title.toHtmlEscaped());
        if (!b.rows.isEmpty())
            return html + blockHtml(b.rows, b.header);
        return html + QStringLiteral("<p>%1</p>").arg(b.text.toHtmlEscaped().replace('\n', "<br>"));
    };
    for (int i = 0; i < slotrules::kSlots; ++i) {
        if (!m_state.slot[i].loaded || !m_state.slot[i].record)
            continue;
        const RecordBlock record = slotBlock(i);
        out += QStringLiteral("<h3>%1</h3><table><tr>").arg(record.name.toHtmlEscaped());
        for (const QVector<Block> &column : record.columns) {
            out += QStringLiteral("<td valign=\"top\">");
            for (const Block &b : column)
                out += block(b);
            out += QStringLiteral("</td>");
        }
        out += QStringLiteral("</tr></table>") + block(record.events);
    }
    out += QStringLiteral("</body></html>");
    return out;
}

void Report::print(QPagedPaintDevice &device) const
{
    // The page as QTextDocument::print makes it: 2 mm of printer margin where the device has
    // none, 2 cm around the text, the page number below it. The report is laid out here, line
    // by line, rather than as a rich-text document: a document's tables cost several times
    // more to lay out than the whole report costs to draw.
    const QMarginsF margins = device.pageLayout().margins(QPageLayout::Millimeter);
    if (margins.isNull())
        device.setPageMargins(QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);
    QPainter painter(&device);
    if (!painter.isActive())
        return;
    const qreal point = device.logicalDpiY() / 72.0;
    const qreal margin = 2 / 2.54 * 72 * point;
    const QSizeF body(device.width() - 2 * margin, device.height() - 2 * margin);
    if (body.width() <= 0 || body.height() <= 0)
        return;
    QFont text;
    text.setPointSizeF(kFontPoints);
    QFont bold = text;
    bold.setBold(true);
    QFont headingFont = bold;
    headingFont.setPointSizeF(kFontPoints * kHeadingScale);
    QFont titleFont = bold;
    titleFont.setPointSizeF(kFontPoints * kTitleScale);
    // Black on white paper, whatever the desktop's palette says.
    painter.setPen(Qt::black);
    Pages pages(device, painter, margin, body, text, m_chart);
    const qreal width = body.width();

    // A block's title, then its rows or its paragraph, within `columnWidth` from (x, y); the
    // height it takes.
    const auto block = [&](Part &part, const Block &b, qreal x, qreal y, qreal columnWidth) {
        const qreal top = y;
        y += part.text(b.title, bold, x, y, columnWidth);
        if (b.rows.isEmpty())
            return y - top + part.text(b.text, text, x, y, columnWidth);
        const qreal pad = kRowPadding * point;
        const qreal gap = kNameGap * point;
        const int cells = b.header.isEmpty() ? 2 : b.header.size();
        // The last column's cells first, at the whole width: the room they need is kept for
        // them (up to a share of the column), the other columns take at most the rest and wrap
        // within it. The last column then takes what the others leave; a cell of it that no
        // longer fits there is broken again at that width.
        QVector<Laid> head;
        QVector<QVector<Laid>> laid(b.rows.size());
        QVector<Laid> lastCells(b.rows.size());
        qreal need = 0;
        for (int r = 0; r < b.rows.size(); ++r) {
            if (b.rows[r].size() < cells)
                continue;
            lastCells[r] = part.lay(b.rows[r][cells - 1], text, columnWidth);
            need = std::max(need, lastCells[r].width);
        }
        const qreal cap = b.header.isEmpty()
            ? columnWidth - gap - std::min(need, columnWidth * (1 - kNameShare))
            : columnWidth;
        QVector<qreal> widths(cells, 0);
        for (int c = 0; c < b.header.size(); ++c) {
            head.append(part.lay(b.header[c], bold, cap));
            widths[c] = head[c].width;
        }
        for (int r = 0; r < b.rows.size(); ++r) {
            for (int c = 0; c < cells - 1 && c < b.rows[r].size(); ++c) {
                laid[r].append(part.lay(b.rows[r][c], text, cap));
                widths[c] = std::max(widths[c], laid[r][c].width);
            }
        }
        QVector<qreal> xs(cells, x);
        for (int c = 1; c < cells; ++c)
            xs[c] = xs[c - 1] + widths[c - 1] + gap;
        const qreal last = std::max(x + columnWidth - xs[cells - 1], columnWidth / 4);
        for (int r = 0; r < b.rows.size(); ++r) {
            if (!lastCells[r].layout)
                continue;
            if (lastCells[r].width > last)
                lastCells[r] = part.lay(b.rows[r][cells - 1], text, last);
            laid[r].append(lastCells[r]);
        }
        const auto row = [&](const QVector<Laid> &row) {
            qreal height = 0;
            for (int c = 0; c < row.size(); ++c) {
                part.put(row[c], xs[c], y + pad);
                height = std::max(height, row[c].height);
            }
            y += height + 2 * pad;
        };
        if (!head.isEmpty())
            row(head);
        for (const QVector<Laid> &cellsOfRow : laid)
            row(cellsOfRow);
        return y - top;
    };

    {
        const QStringList head = heading();
        Part part(&device);
        qreal y = part.text(head[0], titleFont, 0, 0, width);
        y += part.text(head[1], text, 0, y, width) + kBlockSpace * point;
        const QSizeF picture = m_chart.logicalSize();
        part.chart(y, width * picture.height() / picture.width());
        if (!pages.place(part, 0))
            return;
    }
    {
        Part part(&device);
        const qreal y = part.text(tr("Cursors"), headingFont, 0, 0, width);
        part.text(m_chart.caption().join('\n'), text, 0, y + kRowPadding * point, width);
        if (!pages.place(part, kPartSpace * point))
            return;
    }
    for (int i = 0; i < slotrules::kSlots; ++i) {
        if (!m_state.slot[i].loaded || !m_state.slot[i].record)
            continue;
        const RecordBlock record = slotBlock(i);
        Part part(&device);
        const qreal top = part.text(record.name, headingFont, 0, 0, width) + kRowPadding * point;
        qreal bottom = top;
        qreal x = 0;
        for (int c = 0; c < 3; ++c) {
            const qreal share = width * kColumnShares[c];
            qreal y = top;
            for (int k = 0; k < record.columns[c].size(); ++k) {
                if (k > 0)
                    y += kBlockSpace * point;
                y += block(part, record.columns[c][k], x, y, share - kColumnGap * point);
            }
            bottom = std::max(bottom, y);
            x += share;
        }
        block(part, record.events, 0, bottom + kBlockSpace * point, width);
        if (!pages.place(part, kPartSpace * point))
            return;
    }
    pages.finish();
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

Report::Block Report::eventBlock(int id) const
{
    const auto text
        = [](const char *source) { return QCoreApplication::translate("EventReport", source); };
    const ViewState &state = m_state;
    events::Options options;
    options.thresholdDb = m_threshold;
    const QVector<eventrows::Row> rows = eventrows::slotRows(state, id, options);
    Block out(text("Events"));
    if (state.difference && state.hasMaster() && id != state.master)
        out.title += QStringLiteral(" (") + text("Against the master") + ')';
    if (rows.isEmpty()) {
        out.text = text("No events found above %1 dB over the noise.").arg(options.thresholdDb);
        return out;
    }
    // The window's columns but the channel, which the block's title names.
    out.header = EventsWindow::columnTitles(state.unit).mid(1);
    for (const eventrows::Row &row : rows)
        out.rows.append({QString::number(row.number + 1),
            EventsWindow::distanceCell(row.event.distance_m, state.unit),
            EventsWindow::kindWord(row.event.kind),
            EventsWindow::amplitudeCell(row.event.amplitude)});
    return out;
}
