// The printable report: a header, the chart as exported with its caption strip, the cursor
// readouts and one block per loaded slot with what its record says, in the current language.
// Shown in a print preview, from which it is printed or saved as PDF.
#pragma once

#include "chartexport.h"
#include "viewstate.h"

#include <QString>

class Dictionary;
class MainWindow;
class QWidget;
class QPagedPaintDevice;
class QPrinter;

class Report
{
public:
    // The report of what `state` shows, in the words of `words`, with `chart` as its picture and
    // caption, and the events found above `eventThresholdDb`. `words` and the scene of `chart`
    // must outlive the report.
    Report(const ViewState &state, const Dictionary &words, const ChartExport &chart,
        double eventThresholdDb);
    // The report of what a window shows (defined with the window, in mainwindow_hooks.cpp).
    explicit Report(MainWindow &window);

    // The HTML of the report without its chart picture (what the text of the blocks says).
    QString html() const;
    // Renders the report to a PDF file, whole or not at all.
    bool savePdf(const QString &path, QString *error) const;
    // Lays the report out on `device` page by page.
    void print(QPagedPaintDevice &device) const;
    // A modal print preview. Printing from it to a PDF file writes that file whole or not at
    // all; false, with the reason naming the file in `error`, when it could not be written.
    bool preview(QWidget *parent, QString *error = nullptr) const;
    // What the preview does when it prints: to a PDF file through a checked write (false with
    // the reason in `error`), to a printer directly.
    bool printTo(QPrinter &target, QString *error) const;

private:
    // A titled table of rows, or a titled paragraph; a record's block is three columns of
    // them above the table of its events (defined in report.cpp).
    struct Block;
    struct RecordBlock;

    RecordBlock slotBlock(int id) const;
    // The events found on slot `id` as the Events window lists them (against the master in
    // difference mode), as a table under the slot's block.
    Block eventBlock(int id) const;
    // The heading lines: the program, the date of the report.
    QStringList heading() const;

    // The distance of `count` base steps at the KU in force, in the state's unit.
    QString distance(int count) const;

    ViewState m_state;
    const Dictionary &m_words;
    ChartExport m_chart;
    double m_threshold;
};
