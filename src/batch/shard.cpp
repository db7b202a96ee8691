/*
 * Helps split one archive over several runs and join their results. It finds the number of jobs,
 * reads a list of names, tests for a finished output, and merges the part tables. The merge first
 * settles from the file names alone that exactly one complete split is there, and only then opens
 * the output and copies the parts in order of K. Failures are returned as a reason or printed to
 * stderr with an exit status.
 */
#include "shard.h"

#include "batchselect.h"
#include "filenames.h"

#include <QFile>
#include <QMap>
#include <QSaveFile>
#include <QThread>

#include <cstdio>

#include <sched.h>
#include <sys/stat.h>

namespace shard {

int defaultJobs()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    // The call fails where the kernel's CPU mask is larger than cpu_set_t; Qt's count then serves.
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0)
            return n;
    }
    return std::max(1, QThread::idealThreadCount());
}

bool readFileList(const QString &from, QStringList *paths, QString *reason)
{
    QFile file;
    const bool stdinList = from == QLatin1String("-");
    if (stdinList) {
        if (!file.open(stdin, QIODevice::ReadOnly)) {
            *reason = QStringLiteral("stdin: %1").arg(file.errorString());
            return false;
        }
    } else {
        file.setFileName(from);
        // The name is tested before the open, and again for the reason, because a name that is not
        // exact has no file error to report.
        if (!filenames::isExact(from) || !file.open(QIODevice::ReadOnly)) {
            *reason = QStringLiteral("%1: %2").arg(filenames::shownPath(from),
                filenames::isExact(from) ? file.errorString()
                                         : QStringLiteral("the name cannot be read"));
            return false;
        }
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *reason = QStringLiteral("%1: %2").arg(
            stdinList ? QStringLiteral("stdin") : filenames::shownPath(from), file.errorString());
        return false;
    }
    // Reached only after the whole list was read, so a failed read leaves `paths` as it was. Names
    // are added to those already there.
    for (const QByteArray &name : batchselect::splitList(bytes))
        paths->append(filenames::decode(name));
    return true;
}

bool outputExists(const QString &path)
{
    struct stat st;
    // stat() follows links, so a link to a regular file counts, while a dangling link or a folder
    // does not.
    return ::stat(filenames::encode(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

int runMerge(const QStringList &arguments)
{
    auto say = [](const QString &text) {
        std::fprintf(stderr, "varnel-batch merge: %s\n", qUtf8Printable(text));
    };
    // The output is the third argument. One beginning with '-' is taken for a mistyped option, not
    // a file name.
    if (arguments.size() != 3 || arguments[2].isEmpty() || arguments[2].startsWith('-')) {
        std::fputs("usage: varnel-batch merge OUT.csv   (joins OUT.csv.part-K-of-N, K = 1 .. N)\n",
            stderr);
        return 2;
    }
    const QString output = arguments[2];
    if (!filenames::isExact(output)) {
        say(QStringLiteral("%1: the name cannot be written").arg(filenames::shownPath(output)));
        return 1;
    }
    const QString folder = filenames::folderOf(output);
    // Without a '/', lastIndexOf() gives -1 and the whole name is the base.
    const QString base = output.mid(output.lastIndexOf('/') + 1);
    QStringList names;
    QString reason;
    if (!filenames::list(folder.isEmpty() ? QStringLiteral(".") : folder, &names, &reason)) {
        say(reason);
        return 1;
    }
    QMap<int, QMap<int, QString>> splits; // N -> K -> path
    for (const QString &name : qAsConst(names)) {
        batchselect::Shard part;
        // The folder is kept as it was typed: for "out/a.csv" the base has 5 of 9 characters, so
        // left(4) puts "out/" before the part's name.
        if (batchselect::parsePartName(base, name, &part))
            splits[part.count][part.index] = output.left(output.size() - base.size()) + name;
    }
    if (splits.isEmpty()) {
        say(QStringLiteral("no part %1 found")
                .arg(filenames::shownPath(output + QStringLiteral(".part-K-of-N"))));
        return 1;
    }
    // With parts of 4 and of 8 shards side by side, nothing tells which run is meant, so neither
    // is merged.
    if (splits.size() > 1) {
        QStringList counts;
        for (auto it = splits.constBegin(); it != splits.constEnd(); ++it)
            counts << QString::number(it.key());
        say(QStringLiteral("parts of splits into %1 shards lie beside %2: remove those of the "
                           "other runs")
                .arg(counts.join(QLatin1String(", ")), filenames::shownPath(output)));
        return 1;
    }
    const int count = splits.firstKey();
    const QMap<int, QString> &parts = splits.first();
    bool missing = false;
    // Goes through all K before giving up, so that one call names each missing shard.
    for (int k = 1; k <= count; ++k) {
        if (!parts.contains(k)) {
            say(QStringLiteral("%1 is missing: run that shard (again)")
                    .arg(filenames::shownPath(batchselect::partName(output, {k, count}))));
            missing = true;
        }
    }
    if (missing)
        return 1;

    // QSaveFile writes to a temporary file and replaces the output only in commit(); each early
    // return below leaves an existing table untouched.
    QSaveFile out(output);
    if (!out.open(QIODevice::WriteOnly)) {
        say(QStringLiteral("%1: %2").arg(filenames::shownPath(output), out.errorString()));
        return 1;
    }
    QByteArray header;
    for (int k = 1; k <= count; ++k) {
        const QString &path = parts[k];
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly)) {
            say(QStringLiteral("%1: %2").arg(filenames::shownPath(path), in.errorString()));
            return 1;
        }
        const QByteArray first = in.readLine();
        // An empty part, or one cut off within its first line, ends here.
        if (!first.endsWith('\n')) {
            say(QStringLiteral("%1: no header line").arg(filenames::shownPath(path)));
            return 1;
        }
        // The first part's header is written once; the others must match it byte for byte, line
        // end included, and theirs is dropped.
        if (k == 1) {
            header = first;
            out.write(header);
        } else if (first != header) {
            say(QStringLiteral("%1: another table than %2 (the header differs)")
                    .arg(filenames::shownPath(path), filenames::shownPath(parts[1])));
            return 1;
        }
        while (!in.atEnd()) {
            const QByteArray block = in.read(1 << 20);
            // After a read error atEnd() may stay false, so the loop must be left here; the error
            // is reported below it.
            if (block.isEmpty() && in.error() != QFileDevice::NoError)
                break;
            out.write(block);
        }
        if (in.error() != QFileDevice::NoError) {
            say(QStringLiteral("%1: %2").arg(filenames::shownPath(path), in.errorString()));
            return 1;
        }
    }
    // The writes above are not checked one by one: QSaveFile remembers a failed write, and
    // commit() then returns false.
    if (!out.commit()) {
        say(QStringLiteral("%1: %2").arg(filenames::shownPath(output), out.errorString()));
        return 1;
    }
    return 0;
}

} // namespace shard
