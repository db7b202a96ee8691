// The run of one command over an archive: the walk, the work spread over worker processes,
// the progress line and the messages. The viewer's drawing is bound to the GUI thread, so
// parallel rendering runs in copies of this program (started with --worker), each with a
// GUI thread of its own; the summary needs no drawing and decodes on threads.
#pragma once

#include "batchselect.h"
#include "recordrender.h"

#include <QString>
#include <QStringList>

struct BatchOptions
{
    QString command; // summary, csv, png, svg, pdf, report
    QString output; // -o: the summary file or the output folder; empty: stdout / beside inputs
    QStringList paths;
    int jobs = 1;
    bool quiet = false;
    batchselect::Shard shard; // the records this run takes
    bool skipExisting = false; // an output that is there already is not written again
    RenderOptions render;
    QStringList workerArguments; // the options a worker is started with
};

// Where a render command writes the output of `entry`.
QString outputPath(const BatchOptions &options, const QString &recordPath, const QString &relative);
// Empty when every output of the run has a file of its own and none is a record the run reads
// (or, for the summary, a record file in a folder it walks); else the reason, naming the
// inputs and the file. Checked before anything is written.
QString outputClash(const BatchOptions &options);

// Exit status: 0 all written, 1 some refused or not written.
int runSummary(const BatchOptions &options);
int runRender(const BatchOptions &options);
// A worker: reads "path\0out\0" pairs on stdin, answers "status\0path\0message\0" on stdout.
int runWorker(const RenderOptions &options);
