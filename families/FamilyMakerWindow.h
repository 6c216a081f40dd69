#pragma once

#include "FamilyMaker.h"
#include "MP3Player.h"

#include <QWidget>

class GameFont;
class MediaCommandSink;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// The adult's window for a word family of their own: a name, the words, a live check of
// every word, the recordings made with a progress bar (and Cancel), a button per word to
// listen to it, then "Add to the playlist". The work is FamilyMaker's; this only shows it.
class FamilyMakerWindow : public QWidget
{
    Q_OBJECT

public:
    FamilyMakerWindow(DataLocations locations, VoiceTools tools, MediaCommandSink &sink, GameFont &font,
                      QWidget *parent = nullptr);

    FamilyMaker &maker() { return m_maker; }

    QLineEdit *nameEdit() const { return m_name; }
    QPlainTextEdit *wordsEdit() const { return m_words; }
    QListWidget *verdictList() const { return m_verdicts; }
    QPushButton *makeButton() const { return m_make; }
    QPushButton *cancelButton() const { return m_cancel; }
    QProgressBar *progressBar() const { return m_progress; }
    QPushButton *addButton() const { return m_add; }
    QLabel *messageLabel() const { return m_message; }
    QList<QPushButton *> listenButtons() const { return m_listenButtons; }

    // The look of the adult's family pages, lettered in fontFamily.
    static QString styleSheet(const QString &fontFamily);

Q_SIGNALS:
    // The family was added under name.
    void familyAdded(const QString &name);

private:
    void inputChanged();
    void makeRecordings();
    void wordRecorded(int index, int total, const QString &word, const QString &file);
    void recordingFinished(WordRecorder::Outcome outcome, FamilyChange::Status status, const QString &message);
    void addToPlaylist();
    void clearListenButtons();
    void showMessage(const QString &text, bool problem);
    void updateButtons();

    FamilyMaker m_maker;
    MP3Player m_player;
    QLineEdit *m_name = nullptr;
    QLabel *m_nameProblem = nullptr;
    QPlainTextEdit *m_words = nullptr;
    QListWidget *m_verdicts = nullptr;
    QLabel *m_wordCount = nullptr;
    QPushButton *m_make = nullptr;
    QPushButton *m_cancel = nullptr;
    QProgressBar *m_progress = nullptr;
    QGridLayout *m_listenGrid = nullptr;
    QList<QPushButton *> m_listenButtons;
    QPushButton *m_add = nullptr;
    QLabel *m_message = nullptr;
    bool m_inputOk = false;
};
