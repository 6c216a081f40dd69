#pragma once

#include "DataLocations.h"
#include "FamilyRespellings.h"
#include "FamilyWriter.h"
#include "VoiceTools.h"
#include "WordRecorder.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QTemporaryDir;

// A word family of the adult's own as it lies on disk: its words (one recording each) and
// what the voice says for some of them.
struct FamilyContent
{
    QString name;
    QString folder;
    QStringList words;
    FamilyRespellings::Map respellings;
};

// Changes a word family the adult added: its name, its words, a word's sound. A change is
// made whole in a staging folder, the recordings kept copied and only the new or changed
// words recorded, and then takes the family's place in one step (FamilyStaging), so that
// the game sees the family as it was or as it is now, never half changed. Nothing draws.
class FamilyEditor : public QObject
{
    Q_OBJECT

public:
    struct Change
    {
        QString name; // the family changed
        QString newName; // the name it is to have; empty keeps the name
        QStringList words; // every word it is to have, in order
        FamilyRespellings::Map respellings; // "Say it as" for some of them
        QStringList recordAgain; // words recorded again although their sound did not change
        QMap<QString, QString> madeRecordings; // word -> a recording made already, taken as it is
    };

    FamilyEditor(DataLocations locations, VoiceTools tools, QObject *parent = nullptr);
    ~FamilyEditor() override;

    bool hasVoice() const { return m_tools.isComplete(); }

    // The families the adult added (FamilyFiles::isUsersFamily), in the order of the list;
    // never a shipped family nor a lab's.
    static QStringList ownFamilies(const DataLocations &locations);
    // The family's words and respellings, or nothing (and why) for a name that is not one
    // of the adult's own families or whose folder cannot be read.
    static std::optional<FamilyContent> read(const DataLocations &locations, const QString &name, QString *problem);
    // The words of change that have to be recorded: new ones, those to record again and
    // those whose respelling changed, less the ones with a recording made already.
    static QStringList wordsToRecord(const FamilyContent &family, const Change &change);

    // Starts a change. Returns why it cannot start (bad input, no voice for the words to
    // record, no folder to write); otherwise Done, and changeFinished follows, at once
    // when nothing has to be recorded.
    FamilyChange start(const Change &change);
    // Stops the recording; changeFinished follows, with the family as it was.
    void cancel();
    bool isBusy() const { return m_recorder != nullptr; }

    // "Say it as": records word said as respelling into a folder of its own, for the adult
    // to listen to before keeping it; tried follows.
    FamilyChange tryRespelling(const QString &word, const QString &respelling);
    bool isTrying() const { return m_tryRecorder != nullptr; }

Q_SIGNALS:
    void wordRecorded(int index, int total, const QString &word);
    // The outcome, and the name the family has now (the old one when the change failed).
    void changeFinished(const FamilyChange &result, const QString &name);
    // file is the recording when ok; message says why not otherwise.
    void tried(bool ok, const QString &word, const QString &file, const QString &message);

private:
    void recorderFinished(WordRecorder::Outcome outcome);
    FamilyChange commitStaged();
    void finishChange(const FamilyChange &result);
    std::unique_ptr<WordRecorder> makeRecorder(const FamilyRespellings::Map &respellings) const;

    DataLocations m_locations;
    VoiceTools m_tools;
    Change m_change;
    std::unique_ptr<FamilyStaging> m_staging;
    std::unique_ptr<WordRecorder> m_recorder;
    std::unique_ptr<QTemporaryDir> m_tryFolder;
    std::unique_ptr<WordRecorder> m_tryRecorder;
};
