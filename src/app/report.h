// The printable report: a header, the chart as exported with its caption strip, the cursor
// readouts and one block per loaded slot with what its record says, in the current language.
// Shown in a print preview, from which it is printed or saved as PDF.
#pragma once

#include <QString>

class MainWindow;
class QTextDocument;
class QWidget;
class QPagedPaintDevice;
class QPrinter;

class Report
{
public:
    explicit Report(MainWindow &window);

    // The report as rich text; images are held as resources of `document`.
    void build(QTextDocument &document) const;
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
    QString slotBlock(int id) const;
    // The events found on slot `id` as the Events window lists them (against the master in
    // difference mode), as a table under the slot's block.
    QString eventBlock(int id) const;
    // Moves each record's block to a new page where it would be split and fits on one.
    static void keepRecordsWhole(QTextDocument &document);

    MainWindow &m_window;
};
