/*
 * Turns one record file at a time into a table, picture or report. The constructor reads the
 * master, if one is given, and render() then reads a record, builds the view state from both and
 * hands it to the exporter for the chosen format. The words, the master and the renderer live in
 * Parts and serve all calls, while the record is read into a fresh object each time.
 */
#include "recordrender.h"

#include "chartexport.h"
#include "dictionary.h"
#include "exportrows.h"
#include "filenames.h"
#include "report.h"
#include "rfg_shown.h"
#include "soloview.h"
#include "tracechartrenderer.h"

#include <QCoreApplication>

struct RecordRender::Parts
{
    RenderOptions options;
    Dictionary words;
    std::unique_ptr<rfg_SHOWN> master; // read once, when a master is given
    tdr::ReadResult masterRead;
    std::unique_ptr<TraceChartRenderer> renderer; // made for the first picture
};

RecordRender::RecordRender(const RenderOptions &options)
    : m_parts(std::make_unique<Parts>())
{
    m_parts->options = options;
    m_parts->words.setStrings();
    if (!options.master.isEmpty()) {
        m_parts->master = std::make_unique<rfg_SHOWN>();
        // A failed read is only kept here, as a constructor has no message to fill; render() then
        // refuses each record with that reason.
        m_parts->masterRead = readSlot(*m_parts->master, options.master, m_parts->words.RFG_STR, 0);
    }
}

// Defaulted here, where Parts is complete: unique_ptr needs the full type to delete it.
RecordRender::~RecordRender() = default;

RenderResult RecordRender::render(const QString &path, const QString &out, QString *message)
{
    Parts &p = *m_parts;
    message->clear();
    if (p.master && !p.masterRead.ok()) {
        *message = QStringLiteral("%1: %2").arg(
            filenames::shownPath(p.options.master), p.masterRead.describe());
        return RenderResult::Refused;
    }
    // The master was read into slot 0, so a record compared with it takes slot 1; a record alone
    // takes slot 0.
    const int slot = p.master ? 1 : 0;
    const auto record = std::make_unique<rfg_SHOWN>();
    const tdr::ReadResult read = readSlot(*record, path, p.words.RFG_STR, slot);
    if (!read.ok()) {
        *message = read.describe();
        return RenderResult::Refused;
    }
    soloview::Options view;
    view.ku = p.options.ku;
    view.zoom = p.options.zoom;
    view.smooth = p.options.smooth;
    view.slotWord = p.words.RFG_STR;
    const ViewState state = soloview::build(*record, p.master.get(), view);

    // What was not written is named by the output's name, with the reason.
    const auto notWritten = [&](const QString &reason) {
        *message = QStringLiteral("%1: %2").arg(filenames::shownPath(out), reason);
        return RenderResult::NotWritten;
    };
    QString reason;
    // Comes after the read, so a refused record leaves no new folder behind.
    if (!filenames::makePath(filenames::folderOf(out), &reason))
        return notWritten(reason);
    bool ok = false;
    const QString &format = p.options.format;
    // The table comes from the view state alone, so a csv run never makes a renderer.
    if (format == QLatin1String("csv")) {
        ok = exportrows::saveCsv(out, ChartExport::tableOf(state), &reason);
    } else {
        if (!p.renderer)
            p.renderer = std::make_unique<TraceChartRenderer>(p.words);
        TraceChartRenderer &renderer = *p.renderer;
        // The export, title and event threshold below are taken from the renderer after this
        // drawing, since it still holds the previous record until then.
        renderer.draw(state);
        const ChartExport chart = renderer.chartExport();
        // A format that matches none of the names tested here is written as PDF.
        if (format == QLatin1String("report"))
            ok = Report(state, p.words, chart, renderer.eventThresholdDb()).savePdf(out, &reason);
        else if (format == QLatin1String("png"))
            ok = chart.savePng(out, &reason);
        else if (format == QLatin1String("svg"))
            ok = chart.saveSvg(out, renderer.title(), &reason);
        else
            ok = chart.savePdf(out, renderer.title(), &reason);
    }
    if (!ok)
        return notWritten(reason);
    *message = read.note();
    return RenderResult::Written;
}
