#include "tdrfile.h"

#include "filenames.h"
#include "limitsandmarks.h"
#include "miscfunc.h"
#include "paneltext.h"
#include "recordinfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tdr {

namespace {

ReadResult refuse(ReadStatus status, qint64 size = 0)
{
    ReadResult result;
    result.status = status;
    result.size = size;
    result.reason = result.describe();
    return result;
}

// `why` is one of our untranslated texts, or null with the system's text in `system`.
ReadResult cannotOpen(const char *why, const QString &system = QString())
{
    ReadResult result;
    result.status = ReadStatus::CannotOpen;
    result.openReason = why;
    result.systemReason = system;
    result.reason = result.describe();
    return result;
}

ReadResult tooShort(qint64 size)
{
    return refuse(ReadStatus::TooShort, size);
}

// The system's own message starts with a capital ("Permission denied"); ours continue a
// sentence.
QString lowerFirst(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

} // namespace

QString ReadResult::describe() const
{
    switch (status) {
    case ReadStatus::Ok:
        return QString();
    case ReadStatus::IsFolder:
        return QCoreApplication::translate("MainWindow", "is a folder");
    case ReadStatus::TooShort:
        return QCoreApplication::translate(
            "MainWindow", "shorter than a reflectogram: %1 of %2 bytes")
            .arg(size)
            .arg(kRecordSize);
    case ReadStatus::NotARecord:
        return QCoreApplication::translate(
            "MainWindow", "not a reflectogram: its KU, sampling step and samples are all zero");
    case ReadStatus::CannotOpen:
        break;
    }
    const QString why
        = openReason ? QCoreApplication::translate("MainWindow", openReason) : systemReason;
    return QCoreApplication::translate("MainWindow", "cannot be opened: %1").arg(why);
}

QString ReadResult::note() const
{
    if (!ok() || !defaultKu)
        return QString();
    return QCoreApplication::translate(
        "MainWindow", "its KU is not a number (%1): the default %2 is used")
        .arg(recordinfo::floatText(fileKu), paneltext::ku(units::kDefaultKU));
}

namespace {

// What a file of zeros holds: no velocity factor, no sampling step, no trace.
ReadResult readOk(qint64 size, float ku)
{
    ReadResult result;
    result.status = ReadStatus::Ok;
    result.size = size;
    if (!std::isfinite(ku)) {
        result.defaultKu = true;
        result.fileKu = ku;
    }
    return result;
}

bool isBlank(const Protocol_Ostrel::TDR_FILE_t &record)
{
    const float ku = record.ch.params.KU;
    const float step = record.ch.params.sample_minstep;
    if (ku != 0 || step != 0)
        return false;
    return std::all_of(std::begin(record.samples), std::end(record.samples),
        [](std::int8_t sample) { return sample == 0; });
}

// How a read treats the record it fills.
enum class Into {
    Record, // left untouched unless the read succeeds
    Scratch, // the caller's own, which a refused read may leave half written
};

// The record from an open file: at least kRecordSize bytes, read into a copy first so that a
// file that shrinks under us leaves no half record (into scratch straight away).
ReadResult readOpen(QFile &file, Protocol_Ostrel::TDR_FILE_t &record, Into into)
{
    const qint64 size = file.size();
    if (size < kRecordSize)
        return tooShort(size);
    Protocol_Ostrel::TDR_FILE_t copy;
    Protocol_Ostrel::TDR_FILE_t &buffer = into == Into::Scratch ? record : copy;
    char *dest = reinterpret_cast<char *>(&buffer);
    qint64 got = 0;
    while (got < kRecordSize) {
        const qint64 n = file.read(dest + got, kRecordSize - got);
        if (n < 0)
            return cannotOpen(nullptr, lowerFirst(file.errorString()));
        if (n == 0)
            return tooShort(got);
        got += n;
    }
    if (isBlank(buffer))
        return refuse(ReadStatus::NotARecord, size);
    if (into == Into::Record)
        record = buffer;
    return readOk(size, buffer.ch.params.KU);
}

#ifdef Q_OS_UNIX
// A name Qt's classes cannot reach (not UTF-8): the same checks through the system's calls
// with the name's own bytes.
ReadResult readByBytes(const QString &path, Protocol_Ostrel::TDR_FILE_t &record, Into into)
{
    const QByteArray name = filenames::encode(path);
    struct stat st;
    if (::stat(name.constData(), &st) != 0) {
        const int error = errno;
        if (error == ENOENT)
            return cannotOpen(QT_TRANSLATE_NOOP("MainWindow", "no such file or directory"));
        if (error == EACCES)
            return cannotOpen(QT_TRANSLATE_NOOP("MainWindow", "permission denied"));
        return cannotOpen(nullptr, lowerFirst(QString::fromLocal8Bit(std::strerror(error))));
    }
    if (S_ISDIR(st.st_mode))
        return refuse(ReadStatus::IsFolder);
    if (!S_ISREG(st.st_mode))
        return cannotOpen(QT_TRANSLATE_NOOP("MainWindow", "not a regular file"));
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        if (error == EACCES)
            return cannotOpen(QT_TRANSLATE_NOOP("MainWindow", "permission denied"));
        return cannotOpen(nullptr, lowerFirst(QString::fromLocal8Bit(std::strerror(error))));
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return cannotOpen(nullptr, lowerFirst(file.errorString()));
    }
    return readOpen(file, record, into);
}
#endif

} // namespace

namespace {

ReadResult readWhole(const QString &path, Protocol_Ostrel::TDR_FILE_t &record, Into into)
{
#ifdef Q_OS_UNIX
    if (!filenames::isExact(path))
        return readByBytes(path, record, into);
#endif
    const QFileInfo info(path);
    if (!info.exists()) {
        // A file inside a folder we may not enter cannot even be looked at.
        const QFileInfo folder(info.absolutePath());
        if (folder.isDir() && !folder.isExecutable())
            return cannotOpen(QT_TRANSLATE_NOOP("MainWindow", "permission denied"));
        return cannotOpen(QT_TRANSLATE_NOOP("MainWindow", "no such file or directory"));
    }
    if (info.isDir())
        return refuse(ReadStatus::IsFolder);
    // A pipe would block the window in open() until some writer appears, a device could
    // stream for ever: only plain files can be reflectograms.
    if (!info.isFile())
        return cannotOpen(QT_TRANSLATE_NOOP("MainWindow", "not a regular file"));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (!info.isReadable())
            return cannotOpen(QT_TRANSLATE_NOOP("MainWindow", "permission denied"));
        return cannotOpen(nullptr, lowerFirst(file.errorString()));
    }
    return readOpen(file, record, into);
}

} // namespace

ReadResult readRecord(const QString &path, Protocol_Ostrel::TDR_FILE_t &record)
{
    return readWhole(path, record, Into::Record);
}

ReadResult readRecordInto(const QString &path, Protocol_Ostrel::TDR_FILE_t &scratch)
{
    return readWhole(path, scratch, Into::Scratch);
}

ReadResult readWithoutTrace(const QString &path, Protocol_Ostrel::TDR_FILE_t &record)
{
#ifdef Q_OS_UNIX
    // The usual case in two reads straight from the file; anything else (no such file, a
    // folder, a pipe, a short or shrinking file, a failed read) goes the whole way round, for
    // the same outcome and words.
    using Record = Protocol_Ostrel::TDR_FILE_t;
    constexpr std::size_t head = offsetof(Record, samples) + kDrawnSamples;
    constexpr std::size_t rest = offsetof(Record, mark);
    static_assert(head <= rest && rest < sizeof(Record), "the drawn samples precede the marks");
    const int fd = ::open(filenames::encode(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return readRecord(path, record);
    const auto readAt = [fd](void *to, std::size_t size, std::size_t at) {
        auto *bytes = static_cast<char *>(to);
        std::size_t got = 0;
        while (got < size) {
            const ssize_t n = ::pread(fd, bytes + got, size - got, off_t(at + got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            got += std::size_t(n);
        }
        return true;
    };
    struct stat st;
    // Left uninitialised: only the bytes read are ever looked at or copied.
    const std::unique_ptr<Record> buffer(new Record);
    char *bytes = reinterpret_cast<char *>(buffer.get());
    bool read = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= kRecordSize
        && readAt(bytes, head, 0) && readAt(bytes + rest, sizeof(Record) - rest, rest);
    const qint64 size = read ? qint64(st.st_size) : 0;
    // Only a record whose KU and sampling step are both zero may be blank: its samples tell.
    const bool mayBeBlank
        = read && buffer->ch.params.KU == 0 && buffer->ch.params.sample_minstep == 0;
    if (mayBeBlank)
        read = readAt(bytes + head, rest - head, head);
    ::close(fd);
    if (!read)
        return readRecord(path, record);
    if (mayBeBlank && isBlank(*buffer))
        return refuse(ReadStatus::NotARecord, size);
    char *into = reinterpret_cast<char *>(&record);
    std::memcpy(into, bytes, mayBeBlank ? rest : head);
    std::memcpy(into + rest, bytes + rest, sizeof(Record) - rest);
    return readOk(size, buffer->ch.params.KU);
#else
    return readRecord(path, record);
#endif
}

int stepCoefficient(float sample_minstep)
{
    const double minstep = sample_minstep;
    // Also false for NaN.
    if (!(minstep >= kBaseStepNs) || !std::isfinite(minstep))
        return 1;
    const double coef = minstep / kBaseStepNs;
    if (coef >= kMaxStepCoefficient)
        return kMaxStepCoefficient;
    return static_cast<int>(coef);
}

int scrollFromShift(std::uint32_t shiftX, int coef)
{
    const std::int64_t c = units::atLeastOneStep(coef);
    // The instrument writes a shift to the left as a two's-complement number.
    const std::int64_t samples = static_cast<std::int32_t>(shiftX);
    const std::int64_t limit = kChartSteps / c * c;
    return int(std::clamp(samples * c, -limit, limit));
}

bool isBcd(std::uint8_t byte)
{
    return (byte >> 4) <= 9 && (byte & 0x0F) <= 9;
}

QDate bcdDate(const Protocol_Ostrel::RTC_DateTypeDef &date)
{
    // A nibble above 9 is no digit: 0x2A 0x0A 0x1F would read as 25 October 2030.
    if (!isBcd(date.RTC_Year) || !isBcd(date.RTC_Month) || !isBcd(date.RTC_Date))
        return QDate();
    return QDate(2000 + hexdec(date.RTC_Year), hexdec(date.RTC_Month), hexdec(date.RTC_Date));
}

QTime bcdTime(const Protocol_Ostrel::RTC_TimeTypeDef &time)
{
    if (!isBcd(time.RTC_Hours) || !isBcd(time.RTC_Minutes) || !isBcd(time.RTC_Seconds))
        return QTime();
    return QTime(hexdec(time.RTC_Hours), hexdec(time.RTC_Minutes), hexdec(time.RTC_Seconds), 0);
}

QString fileBaseName(const QString &path)
{
    return filenames::shown(QFileInfo(path).baseName());
}

QString folderName(const QString &path)
{
    return filenames::shown(QFileInfo(path).absoluteDir().dirName());
}

QString folderPath(const QString &path)
{
    return QFileInfo(path).path();
}

} // namespace tdr
