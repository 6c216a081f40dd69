/*
 * Turns a listed family into a shareable family and a family file, and adds one taken from a file
 * to a user folder. Export runs loadFamily, then FamilyArchive::write, then a QSaveFile. Import
 * checks the family, picks a free name, writes each recording and the respellings into a
 * FamilyStaging folder and commits it, which moves it into place under the families' lock;
 * forEveryone then opens up the permissions. systemTarget gives locations aimed at the first
 * system folder, for a family added for every user.
 */
#include "FamilySharing.h"

#include "DataPaths.h"
#include "FamilyInput.h"
#include "FamilyMaker.h"
#include "FamilyRespellings.h"
#include "FamilyWriterSteps.h"
#include "Mp3Sniff.h"
#include "SpellableWord.h"
#include "WordFamilyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace FamilySharing {

namespace {

FamilyChange badInput(const QString &message)
{
    return FamilyChange::failed(FamilyChange::Status::BadInput, message);
}

// Names a full disk as the cause, so the adult knows to make room and try again.
using FamilyWriterSteps::cannotWrite;

std::optional<QByteArray> readRecording(const QString &path, QString *problem)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = QStringLiteral("Could not read %1").arg(path);
        return std::nullopt;
    }
    // One byte past the limit is read, so a file over it is told from one exactly at it without
    // reading it all.
    const QByteArray bytes = file.read(FamilyArchive::MaxRecordingBytes + 1);
    if (bytes.size() > FamilyArchive::MaxRecordingBytes) {
        *problem = QStringLiteral("%1 is over 1 MB.").arg(path);
        return std::nullopt;
    }
    if (const QString why = Mp3Sniff::problem(bytes); !why.isEmpty()) {
        *problem = QStringLiteral("%1 %2.").arg(path, why);
        return std::nullopt;
    }
    return bytes;
}

} // namespace

std::optional<FamilyArchive::Family> loadFamily(const DataLocations &locations, const QString &name, QString *problem)
{
    const QList<WordFamily> families = readWordFamilies(locations);
    const auto found =
        std::find_if(families.cbegin(), families.cend(), [&](const WordFamily &family) { return family.name == name; });
    // A name must be both listed and plain; either failing gives the same message.
    if (found == families.cend() || !isPlainFamilyName(name)) {
        *problem = QStringLiteral("There is no word family called \"%1\".").arg(name);
        return std::nullopt;
    }
    // A missing respellings file gives an empty map, so only an unreadable one stops the load.
    const std::optional<FamilyRespellings::Map> respellings = FamilyRespellings::read(found->folder);
    if (!respellings) {
        *problem = QStringLiteral("Could not read the respellings in %1").arg(found->folder);
        return std::nullopt;
    }
    FamilyArchive::Family family;
    family.name = name;
    const QStringList files =
        QDir(found->folder).entryList({QStringLiteral("*.mp3")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString &file : files) {
        // A word the tiles cannot spell is never played, and a family file holds none.
        const QString word = file.chopped(4);
        if (!SpellableWord::isSpellable(word))
            continue;
        // The first recording that fails ends the load, its reason left in problem.
        const std::optional<QByteArray> recording = readRecording(found->folder + file, problem);
        if (!recording)
            return std::nullopt;
        family.words.append({word, respellings->value(word), *recording});
    }
    // The whole family is checked against the archive's own rules before it is handed out.
    if (const QString why = FamilyArchive::problem(family); !why.isEmpty()) {
        *problem = QStringLiteral("\"%1\" cannot be shared. %2").arg(name, why);
        return std::nullopt;
    }
    return family;
}

FamilyChange exportFamily(const DataLocations &locations, const QString &name, QString *path)
{
    QString problem;
    const std::optional<FamilyArchive::Family> family = loadFamily(locations, name, &problem);
    if (!family)
        return badInput(problem);
    // For a folder "/home/x" and name "Cats", path becomes "/home/x/Cats" with the archive suffix,
    // and the caller sees it through path.
    if (QFileInfo(*path).isDir())
        *path = QDir(*path).filePath(name + QLatin1String(FamilyArchive::Suffix));
    const QByteArray bytes = FamilyArchive::write(*family);
    if (bytes.isEmpty())
        return cannotWrite(*path);
    QSaveFile file(*path);
    // QSaveFile replaces path only on commit, so a failed write leaves any earlier file there as
    // it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return cannotWrite(*path);
    return {};
}

QString freeName(const DataLocations &locations, const QString &name)
{
    const QStringList taken = FamilyMaker::takenNames(locations);
    QString candidate = name;
    // Tries name, then "name (2)" up to "name (999)"; the start is cut to leave room for the
    // suffix, and trimmed drops a space the cut leaves at the end. When every try is taken, the
    // last one is returned anyway.
    for (int n = 2; !FamilyInput::nameProblem(candidate, taken).isEmpty() && n < 1000; ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        candidate = name.left(FamilyInput::MaxNameLength - suffix.size()).trimmed() + suffix;
    }
    return candidate;
}

FamilyChange importFamily(const DataLocations &locations, const FamilyArchive::Family &family, QString *importedName,
                          bool forEveryone)
{
    if (const QString why = FamilyArchive::problem(family); !why.isEmpty())
        return badInput(why);
    if (!locations.userFolderWritable)
        return cannotWrite(locations.userFolder);
    const QString name = freeName(locations, family.name);
    // freeName can return a taken name, so it is checked again here.
    if (const QString why = FamilyInput::nameProblem(name, FamilyMaker::takenNames(locations)); !why.isEmpty())
        return badInput(why);
    FamilyStaging staging(locations);
    if (!staging.isValid())
        return FamilyChange::failed(FamilyChange::Status::WriteFailed, staging.errorMessage());
    FamilyRespellings::Map respellings;
    for (const FamilyArchive::Word &word : family.words) {
        // NewOnly refuses to write over a file already in the staging folder; any early return
        // drops staging, whose uncommitted folder is removed with it.
        QFile file(staging.folder() + QLatin1Char('/') + word.word + QStringLiteral(".mp3"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(word.recording) != word.recording.size()
            || !file.flush())
            return cannotWrite(file.fileName());
        if (!word.respelling.isEmpty())
            respellings.insert(word.word, word.respelling);
    }
    if (!FamilyRespellings::write(staging.folder(), respellings))
        return cannotWrite(staging.folder());
    // commit checks the name again under the lock, as another change may have taken it meanwhile.
    const FamilyChange change = staging.commit(name);
    if (!change.ok())
        return change;
    *importedName = name;
    if (forEveryone) {
        // The staging folder was made for its owner alone.
        constexpr QFile::Permissions Readable =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        constexpr QFile::Permissions Enterable = Readable | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        const QString folder = FamilyFiles::userFamilyFolder(locations, name);
        // Group and others need execute on the folder to open the recordings inside.
        QFile::setPermissions(folder, Enterable);
        const QStringList files = QDir(folder).entryList(QDir::Files);
        for (const QString &file : files)
            QFile::setPermissions(folder + QLatin1Char('/') + file, Readable);
        // The list file is opened up too, so other users can read which families there are.
        QFile::setPermissions(locations.user(DataPaths::WordFamiliesFile), Readable);
    }
    return change;
}

DataLocations systemTarget(const DataLocations &locations)
{
    DataLocations target = locations;
    // value(0) is empty when there are no system folders, and then the short-circuit leaves the
    // target unwritable without calling mkpath.
    target.userFolder = locations.systemFolders.value(0);
    target.userFolderWritable =
        !target.userFolder.isEmpty() && QDir().mkpath(target.userFolder) && isWritableFolder(target.userFolder);
    return target;
}

} // namespace FamilySharing
