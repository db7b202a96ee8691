// One record turned into one output file the way the viewer exports it: the record alone in
// a main window that is never shown on a screen, then the window's own Export or Report.
#pragma once

#include <QString>

#include <optional>

struct RenderOptions
{
    QString format; // csv, png, svg, pdf or report
    std::optional<double> ku;
    std::optional<int> zoom;
    bool smooth = false;
    QString master; // difference against this record when not empty
};

enum class RenderResult { Written, Refused, NotWritten };

// Writes `out` whole or not at all; `message` gets the reason when it was not written.
RenderResult renderRecord(
    const QString &path, const QString &out, const RenderOptions &options, QString *message);
