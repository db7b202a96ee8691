#include "recordrender.h"

#include "chartexport.h"
#include "exportrows.h"
#include "filenames.h"
#include "mainwindow.h"
#include "report.h"
#include "settingsdata.h"
#include "tdrfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

namespace {

// Qt Charts replaces some items only when the event loop runs; the old ones would be drawn too.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

RenderResult renderRecord(
    const QString &path, const QString &out, const RenderOptions &options, QString *message)
{
    {
        // Refused here in the viewer's words, before any window exists.
        const auto probe = std::make_unique<Protocol_Ostrel::TDR_FILE_t>();
        const tdr::ReadResult read = tdr::readRecord(path, *probe);
        if (!read.ok()) {
            *message = read.describe();
            return RenderResult::Refused;
        }
    }
    // The window reads and writes its settings: each record gets the defaults, in a folder of
    // its own, and the user's settings are left alone.
    QTemporaryDir settings;
    SettingsData::setSettingsFolderForTests(settings.path());
    // A fresh window for every record: nothing of one record's state reaches the next, so the
    // outputs do not depend on the order or the split between workers.
    MainWindow window;
    window.show();
    settle();
    int slot = 0;
    if (!options.master.isEmpty()) {
        window.add_Selected_RFG(options.master, 0);
        slot = 1;
    }
    window.add_Selected_RFG(path, slot);
    window.dropRefusals();
    if (!window.slotHoldsRecord(slot)) {
        *message = QCoreApplication::translate("MainWindow", "cannot open");
        return RenderResult::Refused;
    }
    if (options.ku)
        window.KU_change(*options.ku);
    if (options.zoom)
        window.scale_change(*options.zoom);
    if (options.smooth)
        window.setSmoothFlag(true);
    if (slot == 1)
        window.setDiff_flag(true);
    settle();

    // What was not written is named by the output's name, with the reason.
    const auto notWritten = [&](const QString &reason) {
        *message = QStringLiteral("%1: %2").arg(filenames::shownPath(out), reason);
        return RenderResult::NotWritten;
    };
    QString reason;
    if (!filenames::makePath(filenames::folderOf(out), &reason))
        return notWritten(reason);
    bool ok = false;
    const QString title = window.chart_title.text();
    if (options.format == QLatin1String("csv")) {
        ok = exportrows::saveCsv(out, ChartExport::tableOf(window), &reason);
    } else if (options.format == QLatin1String("report")) {
        ok = Report(window).savePdf(out, &reason);
    } else {
        const ChartExport chart = ChartExport::fromWindow(window);
        if (options.format == QLatin1String("png"))
            ok = chart.savePng(out, &reason);
        else if (options.format == QLatin1String("svg"))
            ok = chart.saveSvg(out, title, &reason);
        else
            ok = chart.savePdf(out, title, &reason);
    }
    // Not closed: closing stores the window's settings, which the next record must not see.
    window.hide();
    settle();
    return ok ? RenderResult::Written : notWritten(reason);
}
