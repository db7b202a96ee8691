// Any bytes as the language list: at most twenty languages, numbered from 0 without gaps,
// each code and label a single word, and the same list from the same bytes every time.
#include "settingsdata.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

#define FUZZ_TARGET "fuzz_translations"
#include "fuzzcheck.h"

namespace {

void parse(SettingsData &s, const QByteArray &bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    if (!buffer.open(QIODevice::ReadOnly))
        fuzzBroken(FUZZ_TARGET, "a buffer does not open");
    s.parse_translations(buffer);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    SettingsData first;
    parse(first, bytes);

    int n = 0;
    while (n < SettingsData::LanguageCount && first.languageList[n].id != -1) {
        EXPECT(first.languageList[n].id == n);
        EXPECT(!first.languageList[n].CODE.contains(QLatin1Char(' ')));
        EXPECT(!first.languageList[n].label.contains(QLatin1Char(' ')));
        ++n;
    }
    for (int i = n; i < SettingsData::LanguageCount; ++i) {
        EXPECT(first.languageList[i].id == -1);
        EXPECT(first.languageList[i].CODE.isEmpty() && first.languageList[i].label.isEmpty());
    }

    // A second read over a filled list replaces it completely.
    parse(first, bytes);
    SettingsData second;
    parse(second, bytes);
    for (int i = 0; i < SettingsData::LanguageCount; ++i) {
        EXPECT(first.languageList[i].id == second.languageList[i].id);
        EXPECT(first.languageList[i].CODE == second.languageList[i].CODE);
        EXPECT(first.languageList[i].label == second.languageList[i].label);
    }
    return 0;
}
