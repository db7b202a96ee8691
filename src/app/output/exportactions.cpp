/*
 * Offers export, copy and report as actions in the owner's window and carries them out through the
 * callbacks and pointers in ExportHooks, so it needs no knowledge of the window's class. An export
 * runs from the dialog through the choice of format and the question about replacing to
 * exportTo(), which reads the state afresh and writes the file. Failures of export and report meet
 * in showFailure(), which keeps the text in m_lastError; a later success clears it. The hooks for
 * the menu, the title, the loaded state and the report may be unset, the others are used
 * unchecked.
 */
#include "exportactions.h"

#include "settingsdata.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QWidget>

ExportActions::ExportActions(const ExportHooks &hooks)
    : QObject(hooks.owner)
    , m_hooks(hooks)
    , m_export(new QAction(this))
    , m_copy(new QAction(this))
    , m_report(new QAction(this))
{
    setObjectName(QStringLiteral("exportActions"));
    m_export->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    m_copy->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    m_report->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    for (QAction *a : {m_export, m_copy, m_report}) {
        a->setShortcutContext(Qt::WindowShortcut);
        // Added to the owner as well as the menu, so the shortcuts work in its window even when
        // there is no chart menu.
        m_hooks.owner->addAction(a);
    }
    if (QMenu *menu = m_hooks.chartMenu) {
        menu->addSeparator();
        menu->addAction(m_export);
        menu->addAction(m_copy);
        menu->addAction(m_report);
    }
    connect(m_export, &QAction::triggered, this, &ExportActions::runExportDialog);
    connect(m_copy, &QAction::triggered, this, &ExportActions::copyChart);
    connect(m_report, &QAction::triggered, this, &ExportActions::runReport);
    connect(
        m_hooks.settings, &SettingsData::translation_changed, this, &ExportActions::retranslate);
    retranslate();
    // With nothing loaded there is nothing to export: an empty chart is no picture of anything.
    if (m_hooks.watchLoaded)
        m_hooks.watchLoaded(this, [this] { offerWhatIsLoaded(); });
    // The watcher reports only later changes, so the state at the start is taken here.
    offerWhatIsLoaded();
}

void ExportActions::offerWhatIsLoaded()
{
    // Without the anyLoaded hook the actions stay disabled, and a disabled action does not answer
    // its shortcut either.
    const bool any = m_hooks.anyLoaded && m_hooks.anyLoaded();
    for (QAction *a : {m_export, m_copy, m_report})
        a->setEnabled(any);
}

void ExportActions::retranslate()
{
    m_export->setText(tr("Export..."));
    m_copy->setText(tr("Copy chart"));
    m_report->setText(tr("Report..."));
}

QString ExportActions::startFolder() const
{
    const SettingsData *s = m_hooks.settings;
    // last_folder stands in only while no export folder has been stored. If the folder chosen here
    // no longer exists, the home folder is used, not the other setting.
    const QString folder = s->export_folder.isEmpty() ? s->last_folder : s->export_folder;
    return QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

void ExportActions::runExportDialog()
{
    QFileDialog dialog(m_hooks.owner, tr("Export"), startFolder());
    dialog.setObjectName(QStringLiteral("exportDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The name typed may still get a suffix: the question is asked below, about the file
    // that will really be written.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = ChartExport::filters();
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.first());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString path = dialog.selectedFiles().first();
    const QString filter = dialog.selectedNameFilter();
    // A typed suffix of ours names the type; any other keeps the file name and gets the
    // chosen type's suffix after it.
    ChartExport::Format format = ChartExport::formatFor(path, QString());
    // The empty filter above made only the typed suffix count. Now the path is left empty, so only
    // the filter does: "plot.v2" under the SVG filter becomes "plot.v2.svg", while "plot.svg"
    // under the PNG filter stays SVG.
    if (format == ChartExport::Format::None) {
        format = ChartExport::formatFor(QString(), filter);
        if (format == ChartExport::Format::None)
            format = ChartExport::Format::Png;
        path += '.' + ChartExport::suffixOf(format);
    }
    // Asked only once the suffix is final; for "plot" saved as PNG the file that matters is
    // "plot.png".
    if (!confirmReplace(path))
        return;
    exportTo(path, format);
}

bool ExportActions::confirmReplace(const QString &path)
{
    if (!QFileInfo::exists(path))
        return true;
    QMessageBox box(QMessageBox::Warning, tr("Export"),
        tr("%1 already exists.\nDo you want to replace it?")
            .arg(QDir::toNativeSeparators(QFileInfo(path).fileName())),
        QMessageBox::Yes | QMessageBox::No, m_hooks.owner);
    box.setObjectName(QStringLiteral("exportReplaceQuestion"));
    // Pressing Enter at once keeps the existing file.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool ExportActions::exportTo(const QString &path, ChartExport::Format format)
{
    QString reason;
    bool ok = false;
    const QString title = m_hooks.title ? m_hooks.title() : QString();
    if (format == ChartExport::Format::Csv) {
        // The table comes from the state alone; the scene and the caption play no part in it.
        ok = exportrows::saveCsv(path, ChartExport::tableOf(m_hooks.state()), &reason);
    } else {
        // The local variable hides the method of the same name already in its own initialiser, so
        // the call needs this->.
        const ChartExport chart = this->chart();
        if (format == ChartExport::Format::Png)
            ok = chart.savePng(path, &reason);
        else if (format == ChartExport::Format::Svg)
            ok = chart.saveSvg(path, title, &reason);
        else if (format == ChartExport::Format::Pdf)
            ok = chart.savePdf(path, title, &reason);
        else
            reason = tr("unknown file type");
    }
    if (ok) {
        m_lastError.clear();
        // Remembered only after a successful write, so a folder that failed is not offered first
        // next time.
        m_hooks.settings->export_folder = QFileInfo(path).absolutePath();
        return true;
    }
    showFailure(tr("Export"),
        tr("The export could not be written to %1: %2.")
            .arg(QDir::toNativeSeparators(path), reason));
    return false;
}

void ExportActions::showFailure(const QString &title, const QString &text)
{
    m_lastError = text;
    qWarning().noquote() << m_lastError;
    // Not modal: a message must never stop the window (nor a test) waiting for a click.
    if (!m_notice) {
        m_notice = new QMessageBox(m_hooks.owner);
        m_notice->setObjectName(QStringLiteral("exportNotice"));
        m_notice->setIcon(QMessageBox::Warning);
        m_notice->setStandardButtons(QMessageBox::Ok);
        m_notice->setWindowModality(Qt::NonModal);
    }
    m_notice->setWindowTitle(title);
    m_notice->setText(m_lastError);
    m_notice->show();
    m_notice->raise();
}

ChartExport ExportActions::chart() const
{
    // Built anew for each use, so the picture shows the state and the visible part of the scene at
    // that moment.
    return ChartExport::fromState(
        m_hooks.state(), *m_hooks.words, m_hooks.scene, m_hooks.shownRect());
}

void ExportActions::copyChart()
{
    // Scale 2 matches the PNG file: a view of 800 pixels is copied 1600 wide.
    QApplication::clipboard()->setImage(chart().image(2));
}

void ExportActions::runReport()
{
    if (!m_hooks.report)
        return;
    QString error;
    // The hook does the whole report and tells its outcome by the return value; on false its error
    // text is what the user sees.
    if (m_hooks.report(&error))
        m_lastError.clear();
    else
        showFailure(tr("Report"), error);
}
