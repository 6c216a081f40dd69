/*
 * Carries out the terminal commands for word families. Each function checks its arguments first,
 * then calls the family, archive, sharing or recorder code that does the work. It prints what
 * happened on out and why it failed on err, and returns a FamilyChange::Status as the exit status,
 * or 0 when done. addFamily alone runs an event loop: it waits on FamilyMaker's signals while the
 * words are recorded, and adds the family to the playlist only when recording ended Done and no
 * stop signal came. listFamilies and removeFamily pass names through escapedForTerminal before
 * printing them.
 */
#include "FamilyCommands.h"

#include "FamilyArchive.h"
#include "FamilyInput.h"
#include "FamilyMaker.h"
#include "FamilyRespellings.h"
#include "FamilySharing.h"
#include "FamilyWriter.h"
#include "FolderListing.h"
#include "Pronunciations.h"
#include "RecordingCheck.h"
#include "SpellableWord.h"
#include "StopSignals.h"
#include "WordFamilyList.h"
#include "WordRecorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTextStream>

namespace FamilyCommands {

namespace {

// The exit status is the enum's integer value, so each Status returned through here is what the
// shell sees.
int status(FamilyChange::Status status)
{
    return int(status);
}

// The words of the arguments, or the exit status of bad input after saying why.
std::optional<QStringList> checkedWords(const QStringList &words, QTextStream &err)
{
    // checkWords takes one string, so the arguments are joined with spaces; "cat dog" as one
    // argument and "cat" "dog" as two are judged alike.
    const QList<FamilyInput::WordVerdict> verdicts = FamilyInput::checkWords(words.join(QLatin1Char(' ')));
    const QList<FamilyInput::WordVerdict> rejected = FamilyInput::rejectedWords(verdicts);
    for (const FamilyInput::WordVerdict &verdict : rejected)
        err << "\"" << verdict.typed << "\" " << verdict.reason << Qt::endl;
    // Every rejected word is printed before giving up, so one run reports all of them, not only
    // the first.
    if (!rejected.isEmpty())
        return std::nullopt;
    // The count is judged only once every word has passed, and its problem is then the one
    // message.
    if (const QString problem = FamilyInput::wordCountProblem(verdicts); !problem.isEmpty()) {
        err << problem << Qt::endl;
        return std::nullopt;
    }
    // Folding and dropping a repeated word are no errors; the adult still learns of them.
    for (const FamilyInput::WordVerdict &verdict : verdicts) {
        // A verdict that still has a reason at this point was accepted anyway, so its note goes to
        // err but does not change the status.
        if (!verdict.reason.isEmpty())
            err << "\"" << verdict.typed << "\" " << verdict.reason << Qt::endl;
    }
    return FamilyInput::acceptedWords(verdicts);
}

// Every recording of the family's folder that would not play, with why.
QStringList recordingsThatDoNotOpen(const WordFamily &family)
{
    QStringList problems;
    const QStringList names =
        FolderListing::matchingFiles(family.folder, FolderListing::patternFor(QStringLiteral("mp3")));
    for (const QString &name : names) {
        // family.folder is joined to the name with no separator, so the folder has to end in one
        // already.
        if (const QString problem = RecordingCheck::problem(family.folder + name); !problem.isEmpty())
            problems.append(name + QLatin1Char(' ') + problem);
    }
    return problems;
}

} // namespace

QString escapedForTerminal(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        const QChar::Category category = c.category();
        // The backslash is doubled so that a name really holding the four characters \x1b can be
        // told apart from an escaped ESC.
        if (c == QLatin1Char('\\')) {
            escaped += QLatin1String("\\\\");
        } else if (category == QChar::Other_Control || category == QChar::Other_Format || c.isSurrogate()
                   || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            escaped += c.unicode() < 0x100 ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))
                                           : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            escaped += c;
        }
    }
    return escaped;
}

int addFamily(const DataLocations &locations, const VoiceTools &tools, const QString &name,
              const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    // The name is judged before any word, so a bad name is reported alone and no voice program
    // starts.
    FamilyMaker maker(locations, tools);
    if (const QString problem = maker.nameProblem(name); !problem.isEmpty()) {
        err << problem << Qt::endl;
        return status(FamilyChange::Status::BadInput);
    }
    // "read=reed": the word read, said as "reed". The argument is taken whole, as a
    // respelling may hold spaces.
    QStringList words;
    QMap<QString, QString> respellings;
    for (const QString &argument : arguments) {
        // Only the first '=' splits: " read = reed" gives the word "read" and the respelling "
        // reed", which is then normalised.
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        if (equals < 0) {
            words.append(argument);
            continue;
        }
        const QString word = argument.left(equals).trimmed();
        const QString respelling = FamilyRespellings::normalised(argument.mid(equals + 1));
        // A bad respelling ends the command before any word is checked.
        if (const QString problem = FamilyRespellings::problem(respelling); !problem.isEmpty()) {
            err << "\"" << word << "\": " << problem << Qt::endl;
            return status(FamilyChange::Status::BadInput);
        }
        words.append(word);
        // Respellings are keyed by the lower-case word: "Read=reed" is stored under "read", and a
        // later argument for the same word replaces the earlier one.
        respellings.insert(word.toLower(), respelling);
    }
    const std::optional<QStringList> accepted = checkedWords(words, err);
    if (!accepted)
        return status(FamilyChange::Status::BadInput);

    // Every connection is made before startRecording, so a signal it sends at once still reaches
    // them.
    QEventLoop loop;
    // A stopped command ends its voice programs and leaves no staging folder behind.
    StopSignals stops;
    QObject::connect(&stops, &StopSignals::stopRequested, &loop, [&maker] { maker.cancel(); });
    FamilyChange::Status outcome = FamilyChange::Status::Done;
    QObject::connect(&maker, &FamilyMaker::wordRecorded, &loop, [&out](int index, int total, const QString &word) {
        out << "recorded " << word << " (" << index + 1 << "/" << total << ")" << Qt::endl;
    });
    QObject::connect(&maker, &FamilyMaker::recordingFinished, &loop,
                     [&](WordRecorder::Outcome, FamilyChange::Status finishedStatus, const QString &message) {
                         outcome = finishedStatus;
                         // After a stop, the maker's own message is held back; the "Stopped" line
                         // below explains the exit instead.
                         if (finishedStatus != FamilyChange::Status::Done && !stops.received())
                             err << message << Qt::endl;
                         loop.quit();
                     });
    const FamilyChange started = maker.startRecording(name, *accepted, respellings);
    if (!started.ok()) {
        err << started.message << Qt::endl;
        return status(started.status);
    }
    // When startRecording succeeds but nothing is being recorded, the loop is skipped and outcome
    // keeps what a finished signal set, or Done.
    if (maker.isRecording())
        loop.exec();
    // A stop that came after the last word is still one: nothing is added.
    QCoreApplication::sendPostedEvents();
    // Together with the posted events just sent, this lets a stop that came after the loop quit
    // reach stops before received() is asked.
    QCoreApplication::processEvents();
    if (stops.received()) {
        // cancel() is called again because the loop may have ended Done before the stop came, and
        // the recordings made must not stay.
        maker.cancel();
        err << "Stopped: the family \"" << FamilyInput::normalisedName(name) << "\" was not added." << Qt::endl;
        return stops.exitStatus();
    }
    if (outcome != FamilyChange::Status::Done)
        return status(outcome);
    // Only a family whose recording ended Done, with no stop, is added to the playlist.
    const FamilyChange added = maker.addToPlaylist();
    if (!added.ok()) {
        err << added.message << Qt::endl;
        return status(added.status);
    }
    // The count is of the accepted words, so repeated words that were dropped are not counted.
    out << "Added the word family \"" << FamilyInput::normalisedName(name) << "\" with " << accepted->size()
        << (accepted->size() == 1 ? " word" : " words") << " in " << QDir::toNativeSeparators(locations.userFolder)
        << Qt::endl;
    return 0;
}

int listFamilies(const DataLocations &locations, QTextStream &out, QTextStream &err)
{
    const WordFamilyReading reading = readWordFamilyList(locations);
    // The kind is chosen in this order: a family marked usersOwn prints "user" even if systemWide
    // is also set.
    for (const WordFamily &family : reading.families)
        out << (family.usersOwn     ? "user"
                : family.systemWide ? "system"
                                    : "shipped")
            << '\t' << escapedForTerminal(family.name) << '\n';
    // out is flushed before anything goes to err, so on a shared terminal the list comes before
    // the problems.
    out.flush();
    // The game plays the other words of a family; the adult learns which ones it cannot.
    for (const WordFamily &family : reading.families) {
        // A recording that does not play is reported but leaves the status unchanged; only an
        // unreadable list file makes it 1.
        for (const QString &problem : recordingsThatDoNotOpen(family))
            err << "\"" << escapedForTerminal(family.name) << "\": " << problem << '\n';
    }
    for (const auto &[path, reason] : reading.unreadable)
        err << "Could not read the family list " << QDir::toNativeSeparators(path) << ": it " << reason << '\n';
    err.flush();
    return reading.isComplete() ? 0 : status(FamilyChange::Status::BadInput);
}

int removeFamily(const DataLocations &locations, const QString &name, QTextStream &out, QTextStream &err)
{
    const FamilyChange change = FamilyFiles::removeFamily(locations, name);
    if (!change.ok()) {
        // The message is escaped as well as the name, since it may quote the name typed.
        err << escapedForTerminal(change.message) << Qt::endl;
        return status(change.status);
    }
    out << "Removed the word family \"" << escapedForTerminal(name) << "\"" << Qt::endl;
    return 0;
}

int exportFamily(const DataLocations &locations, const QString &name, const QString &path, QTextStream &out,
                 QTextStream &err)
{
    // written goes in as the path given and comes back as the file written, which for a folder is
    // "<name>.zorbelfamily" inside it.
    QString written = path;
    const FamilyChange change = FamilySharing::exportFamily(locations, name, &written);
    if (!change.ok()) {
        err << change.message << Qt::endl;
        return status(change.status);
    }
    out << "Wrote the word family \"" << name << "\" to " << QDir::toNativeSeparators(written) << Qt::endl;
    return 0;
}

int importFamily(const DataLocations &userLocations, const QString &path, bool forEveryone, QTextStream &out,
                 QTextStream &err)
{
    // With forEveryone the target is the system folder made from the user's locations, and an
    // empty userFolder means there is none.
    const DataLocations locations = forEveryone ? FamilySharing::systemTarget(userLocations) : userLocations;
    if (forEveryone && locations.userFolder.isEmpty()) {
        err << "There is no system data folder (XDG_DATA_DIRS) to add the family to." << Qt::endl;
        return status(FamilyChange::Status::WriteFailed);
    }
    // The file is read and judged whole before any folder is touched, so a refused file writes
    // nothing.
    const FamilyArchive::ReadResult read = FamilyArchive::readFile(path);
    if (!read.family) {
        err << "Did not add " << QDir::toNativeSeparators(path) << ": " << read.problem << Qt::endl;
        return status(FamilyChange::Status::BadInput);
    }
    QString name;
    // name comes back as the name used, which differs from the file's when a family of that name
    // exists: "Animals" becomes "Animals (2)".
    const FamilyChange change = FamilySharing::importFamily(locations, *read.family, &name, forEveryone);
    if (!change.ok()) {
        err << change.message << Qt::endl;
        return status(change.status);
    }
    const qsizetype words = read.family->words.size();
    if (name != read.family->name)
        out << "There is already a family called \"" << read.family->name << "\"; ";
    out << "Added the word family \"" << name << "\" with " << words << (words == 1 ? " word" : " words") << " in "
        << QDir::toNativeSeparators(locations.userFolder) << Qt::endl;
    return 0;
}

int recordWords(const VoiceTools &tools, const QString &pronunciationsFile, const QString &outFolder,
                const QStringList &words, QTextStream &out, QTextStream &err)
{
    for (const QString &word : words) {
        // Every word is checked before the tools and the folder, so a bad word exits 1 without
        // making outFolder.
        if (!SpellableWord::isSpellable(word)) {
            err << "\"" << word << "\" is not 1 to " << SpellableWord::MaxLetters << " letters a-z" << Qt::endl;
            return status(FamilyChange::Status::BadInput);
        }
    }
    if (!tools.isComplete()) {
        err << VoiceTools::missingMessage() << Qt::endl;
        return status(FamilyChange::Status::NoVoice);
    }
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(outFolder)) {
        err << "Could not write " << outFolder << Qt::endl;
        return status(FamilyChange::Status::WriteFailed);
    }
    WordRecorder recorder(tools);
    recorder.setPronunciations(Pronunciations::read(pronunciationsFile));
    QObject::connect(&recorder, &WordRecorder::wordRecorded, &recorder,
                     [&out](int, const QString &, const QString &file) { out << file << Qt::endl; });
    // record() returns its Outcome when it ends, so no event loop is needed; each wordRecorded
    // prints the file's path on out.
    if (recorder.record(words, outFolder) == WordRecorder::Outcome::Done)
        return 0;
    err << recorder.errorMessage() << Qt::endl;
    // A failure to write gives WriteFailed, and any other failure is counted as the voice's,
    // NoVoice.
    return status(recorder.failedToWrite() ? FamilyChange::Status::WriteFailed : FamilyChange::Status::NoVoice);
}

} // namespace FamilyCommands
