// Changes one of the adult's word families over and over through the code of the Grown-ups
// window's Word families page (FamilyEditor), until it is killed or has made the number
// of changes asked for: the fault harness kills it at random moments. Each change starts
// from what is on disk, so a run after a kill goes on from whatever the kill left.
//
//   zorbel-family-changer FOLDER [CHANGES]   FOLDER is a data folder laid out like
//                                             ResourceFiles; without CHANGES, it never ends
//
// Exits with the status of a change that failed (FamilyChange::Status), or 4 when the
// family is in none of the states of FamilyEditCycle.

#include "DataLocations.h"
#include "FamilyEditCycle.h"
#include "FamilyEditor.h"
#include "VoiceTools.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <cstdio>
#include <optional>

namespace {

int fail(const QString &message, int status)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    return status;
}

// Which state of the round the family is in now, or nothing.
std::optional<qsizetype> currentState(const DataLocations &locations, FamilyContent *content)
{
    const QList<FamilyEditCycle::State> states = FamilyEditCycle::states();
    for (const QString &name : FamilyEditor::ownFamilies(locations)) {
        const std::optional<FamilyContent> family = FamilyEditor::read(locations, name, nullptr);
        if (!family)
            continue;
        const qsizetype index =
            states.indexOf(FamilyEditCycle::State{family->name, family->words, family->respellings});
        if (index >= 0) {
            *content = *family;
            return index;
        }
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2 || argc > 3)
        return 1;
    const DataLocations locations = DataLocations::single(QString::fromLocal8Bit(argv[1]));
    const int changes = argc == 3 ? QString::fromLocal8Bit(argv[2]).toInt() : -1;
    FamilyEditor editor(locations, VoiceTools::fromEnvironment());
    const QList<FamilyEditCycle::State> states = FamilyEditCycle::states();

    // Runs one change as the page does and waits for its end.
    const auto change = [&](const FamilyEditor::Change &planned) {
        QEventLoop loop;
        FamilyChange result;
        QObject::connect(&editor, &FamilyEditor::changeFinished, &loop, [&](const FamilyChange &finished) {
            result = finished;
            loop.quit();
        });
        const FamilyChange started = editor.start(planned);
        if (!started.ok())
            return started;
        if (editor.isBusy())
            loop.exec();
        return result;
    };

    bool recordedAgain = false;
    for (int made = 0; changes < 0 || made < changes; ++made) {
        FamilyContent family;
        const std::optional<qsizetype> index = currentState(locations, &family);
        if (!index)
            return fail(QStringLiteral("The family is in none of the states of the round."), 4);
        const FamilyEditCycle::State &next = states.at((*index + 1) % states.size());
        FamilyEditor::Change planned;
        planned.name = family.name;
        planned.words = family.words;
        planned.respellings = family.respellings;
        if (next.name != family.name) {
            planned.newName = next.name;
        } else if (next.words != family.words) {
            planned.words = next.words;
        } else if (!recordedAgain && next.respellings != family.respellings && family.respellings.isEmpty()) {
            // Before "Say it as", the word the adult did not like is recorded again.
            planned.recordAgain = {QStringLiteral("dog")};
        } else {
            // "Say it as": tried first, and the recording heard is the one kept.
            planned.respellings = next.respellings;
            for (auto it = next.respellings.cbegin(); it != next.respellings.cend(); ++it) {
                QEventLoop loop;
                bool tried = false;
                QString file;
                QObject::connect(&editor, &FamilyEditor::tried, &loop,
                                 [&](bool ok, const QString &, const QString &recording, const QString &message) {
                                     tried = ok;
                                     file = ok ? recording : message;
                                     loop.quit();
                                 });
                const FamilyChange started = editor.tryRespelling(it.key(), it.value());
                if (!started.ok())
                    return fail(started.message, int(started.status));
                loop.exec();
                if (!tried)
                    return fail(file, 2);
                planned.madeRecordings.insert(it.key(), file);
            }
        }
        recordedAgain = !planned.recordAgain.isEmpty();
        const FamilyChange result = change(planned);
        if (!result.ok())
            return fail(result.message, int(result.status));
    }
    return 0;
}
