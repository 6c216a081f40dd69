// The list screen's files across a restart: the input is WordFamilies.txt, SavedData.txt
// and DolchLists.txt (split at the line "~~~"), its first byte choosing which families to
// flip before the save. Load, save, then load afresh as the next start does: the chosen
// families, the five grade states and the pool must be the same.
#include "FuzzCheck.h"

#include "DataLocations.h"
#include "ListSelection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

namespace {

// The one place that makes the model, so that a change of its constructor is one line.
std::unique_ptr<ListSelection> makeLists(const QString &appFolder)
{
    return std::make_unique<ListSelection>(DataLocations::single(appFolder + QStringLiteral("/ResourceFiles")));
}

// A small library made once: two families and the five Dolch folders. Every save syncs
// its file to disk, so the library lies in memory where there is a memory file system.
QString library()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/zorbel-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/zorbel-fuzz-XXXXXX"));
    static const bool made = [] {
        const QString root = dir.path() + QStringLiteral("/ResourceFiles/MP3Files/");
        const char *folders[][2] = {
            {"at", "cat.mp3"},
            {"ig", "pig.mp3"},
            {"PREKDolch", "a.mp3"},
            {"KDolch", "you.mp3"},
            {"GRADE1Dolch", "after.mp3"},
            {"GRADE2Dolch", "always.mp3"},
            {"GRADE3Dolch", "about.mp3"},
        };
        for (const auto &folder : folders) {
            QDir().mkpath(root + QLatin1String(folder[0]));
            QFile file(root + QLatin1String(folder[0]) + QLatin1Char('/') + QLatin1String(folder[1]));
            if (file.open(QIODevice::WriteOnly))
                file.write("ID3");
        }
        return dir.isValid();
    }();
    FUZZ_CHECK(made);
    return dir.path();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QList<bool> chosen(const ListSelection &lists)
{
    QList<bool> flags;
    for (const ListSelection::FamilyEntry &entry : lists.UsingList)
        flags.append(entry.selected);
    return flags;
}

QStringList grades(const ListSelection &lists)
{
    return QStringList(lists.DolchLBL.begin(), lists.DolchLBL.end());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t flips = data[0];
    const QByteArray input(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    static const QByteArray separator("\n~~~\n");
    QByteArray parts[3];
    qsizetype start = 0;
    for (int i = 0; i < 3; ++i) {
        const qsizetype end = i < 2 ? input.indexOf(separator, start) : -1;
        parts[i] = input.mid(start, end < 0 ? -1 : end - start);
        if (end < 0) {
            start = input.size();
        } else {
            start = end + separator.size();
        }
    }

    const QString app = library();
    const QString folder = app + QStringLiteral("/ResourceFiles/");
    writeFile(folder + QStringLiteral("WordFamilies.txt"), parts[0]);
    writeFile(folder + QStringLiteral("SavedData.txt"), parts[1]);
    writeFile(folder + QStringLiteral("DolchLists.txt"), parts[2]);

    QList<bool> picks;
    QStringList states;
    QStringList pool;
    {
        const std::unique_ptr<ListSelection> lists = makeLists(app);
        lists->loadStep();
        for (int i = 0; i < 8 && i < lists->UsingList.size(); ++i) {
            if (flips & (1u << i))
                lists->UsingList[i].selected = !lists->UsingList[i].selected;
        }
        lists->saveChoices();
        FUZZ_CHECK(lists->lastSaveSucceeded());
        FUZZ_CHECK(lists->saveNotice() == ListSelection::SaveNotice::Saved);
        picks = chosen(*lists);
        states = grades(*lists);
        pool = lists->TotalFileNamesList;
    }
    // The next start, and the one after it (each start rewrites DolchLists.txt).
    for (int restart = 0; restart < 2; ++restart) {
        const std::unique_ptr<ListSelection> lists = makeLists(app);
        lists->loadStep();
        FUZZ_CHECK(chosen(*lists) == picks);
        FUZZ_CHECK(grades(*lists) == states);
        FUZZ_CHECK(lists->TotalFileNamesList == pool);
        for (int grade = 0; grade < ListSelection::GradeCount; ++grade) {
            const ListSelection::GradeState state = lists->gradeState(grade);
            FUZZ_CHECK(lists->CheckedTileVisible[grade] == (state == ListSelection::GradeState::On));
            FUZZ_CHECK(lists->UncheckTileVisible[grade] == (state == ListSelection::GradeState::Off));
        }
    }
    return 0;
}
