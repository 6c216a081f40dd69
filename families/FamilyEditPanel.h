#pragma once

#include "FamilyEditor.h"
#include "MP3Player.h"

#include <QFutureWatcher>
#include <QMap>
#include <QWidget>

class MediaCommandSink;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

// One of the adult's word families, to change: rename it, add and remove words, listen
// to each word, record one again, and "Say it as" for a word the voice says wrongly (try
// a respelling, hear it, keep it). Each change is made whole by FamilyEditor, in the
// background with a progress bar and Stop while words are recorded. Recordings that do
// not open are checked off the user-interface thread and marked in the word list.
class FamilyEditPanel : public QWidget
{
    Q_OBJECT

public:
    FamilyEditPanel(DataLocations locations, VoiceTools tools, MediaCommandSink &sink, QWidget *parent = nullptr);

    // Shows the family read afresh from disk; an empty name shows none.
    void showFamily(const QString &name);
    QString familyName() const { return m_family.name; }
    const FamilyContent &family() const { return m_family; }
    FamilyEditor &editor() { return m_editor; }
    // The words whose recordings do not open, with why, from the last check.
    QMap<QString, QString> unplayable() const { return m_unplayable; }
    bool isChecking() const { return m_check.isRunning(); }

    QLabel *titleLabel() const { return m_title; }
    QLineEdit *nameEdit() const { return m_name; }
    QPushButton *renameButton() const { return m_rename; }
    QListWidget *wordList() const { return m_words; }
    QPushButton *playButton() const { return m_play; }
    QPushButton *recordAgainButton() const { return m_recordAgain; }
    QPushButton *removeWordButton() const { return m_removeWord; }
    QLineEdit *sayAsEdit() const { return m_sayAs; }
    QPushButton *tryButton() const { return m_try; }
    QPushButton *keepButton() const { return m_keep; }
    QLineEdit *newWordsEdit() const { return m_newWords; }
    QPushButton *addWordsButton() const { return m_addWords; }
    QProgressBar *progressBar() const { return m_progress; }
    QPushButton *stopButton() const { return m_stop; }
    QLabel *messageLabel() const { return m_message; }

    // Selects word in the list, as a click on it does.
    void selectWord(const QString &word);

Q_SIGNALS:
    // A change was made: the family's name now and, when renamed, before.
    void familyChanged(const QString &name, const QString &oldName);
    void recordingsChecked();

private:
    QString selectedWord() const;
    void wordSelected();
    void rename();
    void removeWord();
    void addWords();
    void recordAgain();
    void tryRespelling();
    void keepRespelling();
    void play();
    FamilyEditor::Change unchanged() const;
    void startChange(const FamilyEditor::Change &change, const QString &doing);
    void changeFinished(const FamilyChange &result, const QString &name);
    void tried(bool ok, const QString &word, const QString &file, const QString &message);
    void startCheck();
    void checkFinished();
    void fillWords();
    void showMessage(const QString &text, bool problem);
    void updateButtons();

    DataLocations m_locations;
    FamilyEditor m_editor;
    MP3Player m_player;
    FamilyContent m_family;
    QMap<QString, QString> m_unplayable;
    QFutureWatcher<QMap<QString, QString>> m_check;
    // The last respelling tried: the word, what it was said as, its recording.
    struct Tried
    {
        QString word;
        QString respelling;
        QString file;
    } m_tried;
    QString m_nameBefore;

    QLabel *m_title = nullptr;
    QLineEdit *m_name = nullptr;
    QPushButton *m_rename = nullptr;
    QListWidget *m_words = nullptr;
    QPushButton *m_play = nullptr;
    QPushButton *m_recordAgain = nullptr;
    QPushButton *m_removeWord = nullptr;
    QLineEdit *m_sayAs = nullptr;
    QPushButton *m_try = nullptr;
    QPushButton *m_keep = nullptr;
    QLineEdit *m_newWords = nullptr;
    QPushButton *m_addWords = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_stop = nullptr;
    QLabel *m_message = nullptr;
};
