// Records turned into output files the way the viewer exports a record shown alone: the view
// state a window would come to (soloview), drawn by the chart renderer, written by the
// viewer's own Export or Report. No window is made; one RecordRender draws many records.
#pragma once

#include <QString>

#include <memory>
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

class RecordRender
{
public:
    explicit RecordRender(const RenderOptions &options);
    ~RecordRender();
    RecordRender(const RecordRender &) = delete;
    RecordRender &operator=(const RecordRender &) = delete;

    // Reads `path` once and writes `out` whole or not at all. `message` gets the reason when
    // it was not written, or what the read had to say about a record it took (empty else).
    RenderResult render(const QString &path, const QString &out, QString *message);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
