// startup_run RUNS VARNEL_STARTUP BASELINE_STARTUP MOCKUP_STARTUP: starts in turn the viewer in
// English, the viewer in Russian, the mock-up of its frame (bench/mockup_startup.cpp), the bare
// chart window without the X11 GL stack (as the viewer runs) and the bare chart window as Qt
// starts it by default (with GL), RUNS times each after one unmeasured warm-up of each, and
// prints the medians of the time from process start to the first painted frame, of the peak
// resident memory, and of the moment each start-up phase ended (bench/firstframe.h):
//   startup-ms OURS BASELINE_NO_GL BASELINE_GL MOCKUP OURS_RUSSIAN
//   peak-rss-kb OURS BASELINE_NO_GL BASELINE_GL MOCKUP OURS_RUSSIAN
//   phase-ms NAME OURS BASELINE_NO_GL MOCKUP   (one line per phase, in the order they happen)
// All read the same six files (bench/benchdata.h) from a temporary folder.
// startup_run --prepare FOLDER writes the files and the two settings folders into FOLDER and
// prints the command lines, to profile one start by hand (valgrind, perf).
#include "benchdata.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

long long monotonicNs()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

struct Run
{
    bool ok = false;
    double ms = 0; // process start to first frame
    long rssKb = 0; // peak resident memory
    std::vector<std::pair<std::string, double>> phases; // name, ms after process start
};

// Starts argv with `env`, waits for its "first-frame-ns N" line and for its end.
Run runOnce(const std::vector<std::string> &args, const std::vector<std::string> &env)
{
    Run run;
    int out[2];
    if (pipe(out) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char *> envp;
    for (const std::string &e : env)
        envp.push_back(const_cast<char *>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    const long long t0 = monotonicNs();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(spawned));
        return run;
    }
    std::string text;
    char buf[256];
    const long long deadline = t0 + 60LL * 1000000000LL;
    for (;;) {
        const long long left_ms = (deadline - monotonicNs()) / 1000000;
        if (left_ms <= 0) {
            kill(pid, SIGKILL);
            break;
        }
        pollfd p {out[0], POLLIN, 0};
        if (poll(&p, 1, int(left_ms)) <= 0)
            continue;
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0)
            break;
        text.append(buf, size_t(n));
    }
    close(out[0]);
    int status = 0;
    rusage usage {};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) { }
    const std::string key = "first-frame-ns ";
    const size_t at = text.find(key);
    if (at == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s gave no first frame (status %d)\n", argv[0], status);
        return run;
    }
    const long long t1 = std::atoll(text.c_str() + at + key.size());
    size_t from = 0;
    while (from < text.size()) {
        const size_t end = std::min(text.find('\n', from), text.size());
        const std::string line = text.substr(from, end - from);
        from = end + 1;
        const size_t sep = line.find("-ns ");
        if (sep == std::string::npos)
            continue;
        run.phases.emplace_back(
            line.substr(0, sep), double(std::atoll(line.c_str() + sep + 4) - t0) / 1e6);
    }
    run.ok = true;
    run.ms = double(t1 - t0) / 1e6;
    run.rssKb = usage.ru_maxrss;
    return run;
}

template<typename T> T median(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The environment of this process with `extra` (NAME=value) set over it.
std::vector<std::string> environmentWith(const std::vector<std::string> &extra)
{
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        if (name == "VARNEL_BENCH_PHASES" || name == "QT_XCB_GL_INTEGRATION")
            continue;
        env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// Per phase name, the median of its moments over `runs`, in the order of the first run.
std::vector<std::pair<std::string, double>> phaseMedians(const std::vector<Run> &runs)
{
    std::vector<std::pair<std::string, double>> out;
    if (runs.empty())
        return out;
    for (const auto &p : runs.front().phases) {
        std::vector<double> v;
        for (const Run &r : runs)
            for (const auto &q : r.phases)
                if (q.first == p.first) {
                    v.push_back(q.second);
                    break;
                }
        out.emplace_back(p.first, median(v));
    }
    return out;
}

bool writeIni(const QString &path, const QByteArray &ini)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(ini) == ini.size();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "--prepare") == 0) {
        const QString folder = QString::fromLocal8Bit(argv[2]);
        const QString settings = QDir(folder).filePath(QStringLiteral("settings"));
        const QString russian = QDir(folder).filePath(QStringLiteral("settings_ru"));
        const QStringList files = bench::writeFiles(folder);
        if (files.size() != 6 || !QDir().mkpath(settings) || !QDir().mkpath(russian)
            || !writeIni(QDir(settings).filePath(QStringLiteral("settings_current.ini")),
                bench::settingsFor(files))
            || !writeIni(QDir(russian).filePath(QStringLiteral("settings_current.ini")),
                bench::settingsFor(files, "ru_RU"))) {
            std::fprintf(stderr, "cannot write the files in %s\n", argv[2]);
            return 1;
        }
        const QString list = files.join(QLatin1Char(' '));
        std::printf("varnel_startup %s\nvarnel_startup %s\nmockup_startup %s\n"
                    "baseline_startup %s\n",
            qPrintable(settings), qPrintable(russian), qPrintable(list), qPrintable(list));
        return 0;
    }
    if (argc != 5) {
        std::fprintf(stderr,
            "usage: startup_run RUNS VARNEL_STARTUP BASELINE_STARTUP MOCKUP_STARTUP\n"
            "       startup_run --prepare FOLDER\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    QTemporaryDir dir;
    const QStringList files = bench::writeFiles(dir.path());
    const QString settings = dir.filePath(QStringLiteral("settings"));
    const QString russian = dir.filePath(QStringLiteral("settings_ru"));
    if (files.size() != 6 || !QDir().mkpath(settings) || !QDir().mkpath(russian)) {
        std::fprintf(stderr, "cannot write the files in %s\n", qPrintable(dir.path()));
        return 1;
    }
    const QByteArray ini = bench::settingsFor(files);
    const QByteArray iniRu = bench::settingsFor(files, "ru_RU");
    const QString iniPath = QDir(settings).filePath(QStringLiteral("settings_current.ini"));
    const QString iniRuPath = QDir(russian).filePath(QStringLiteral("settings_current.ini"));

    std::vector<std::string> ours {argv[2], settings.toStdString()};
    std::vector<std::string> oursRu {argv[2], russian.toStdString()};
    std::vector<std::string> base {argv[3]};
    std::vector<std::string> mockup {argv[4]};
    for (const QString &f : files) {
        base.push_back(f.toStdString());
        mockup.push_back(f.toStdString());
    }
    // The viewer turns the GL stack off itself; the fair baseline is told to, the old one not.
    const std::vector<std::string> phasesOn {"VARNEL_BENCH_PHASES=1"};
    const std::vector<std::string> noGl {"VARNEL_BENCH_PHASES=1", "QT_XCB_GL_INTEGRATION=none"};
    const std::vector<std::string> oursEnv = environmentWith(phasesOn);
    const std::vector<std::string> noGlEnv = environmentWith(noGl);
    const std::vector<std::string> glEnv = environmentWith(phasesOn);

    std::vector<Run> a, b, c, m, ru;
    for (int i = -1; i < runs; ++i) { // run -1 warms the file cache and is not counted
        // The viewer writes its settings back when it closes; every run starts from the same.
        if (!writeIni(iniPath, ini) || !writeIni(iniRuPath, iniRu))
            return 1;
        const Run ra = runOnce(ours, oursEnv);
        const Run rr = runOnce(oursRu, oursEnv);
        const Run rm = runOnce(mockup, noGlEnv);
        const Run rb = runOnce(base, noGlEnv);
        const Run rc = runOnce(base, glEnv);
        if (!ra.ok || !rr.ok || !rm.ok || !rb.ok || !rc.ok)
            return 1;
        if (i < 0)
            continue;
        a.push_back(ra);
        b.push_back(rb);
        c.push_back(rc);
        m.push_back(rm);
        ru.push_back(rr);
    }
    auto ms = [](const std::vector<Run> &v) {
        std::vector<double> x;
        for (const Run &r : v)
            x.push_back(r.ms);
        return median(x);
    };
    auto kb = [](const std::vector<Run> &v) {
        std::vector<long> x;
        for (const Run &r : v)
            x.push_back(r.rssKb);
        return median(x);
    };
    std::printf("startup-ms %.1f %.1f %.1f %.1f %.1f\n", ms(a), ms(b), ms(c), ms(m), ms(ru));
    std::printf("peak-rss-kb %ld %ld %ld %ld %ld\n", kb(a), kb(b), kb(c), kb(m), kb(ru));
    const auto pa = phaseMedians(a);
    const auto pb = phaseMedians(b);
    const auto pm = phaseMedians(m);
    auto at = [](const std::vector<std::pair<std::string, double>> &v, const std::string &name) {
        for (const auto &q : v)
            if (q.first == name)
                return q.second;
        return -1.0;
    };
    for (const auto &p : pa)
        std::printf("phase-ms %s %.1f %.1f %.1f\n", p.first.c_str(), p.second, at(pb, p.first),
            at(pm, p.first));
    return 0;
}
