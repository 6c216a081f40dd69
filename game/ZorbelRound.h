#pragma once

#include "RandomSource.h"
#include "Twips.h"
#include "WordChoice.h"
#include "ZorbelLayout.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

// One round of the game screen, free of any window: the word drawn from the pool, where
// its slots and hints stand, the answer, the check marks, the hints and the wait before
// the star panel.
//
// Every way of playing (a drag, a key, a tap, a screen reader's action) puts letters in
// through placeLetter and clearSlot, and takes hints through HintButton_Click and
// HintLBL_Click. Each step reports what it changed once: as the value it returns, and as
// a signal, so that the screen only mirrors the round and an observer (the learning
// record) sees every placement and hint whoever made it.
//
// The state keeps the names the screen's procedures use; counts and positions are numbers,
// not texts, and what one value already says is not stored twice.
class ZorbelRound : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxLetters = ZorbelLayout::MaxLetters;
    static constexpr int TileCount = ZorbelLayout::TileCount;

    // What a placement or a clearing changed.
    struct SlotChange
    {
        // The slot that changed; -1 when none did (a release over no slot, a refused step).
        int slot = -1;
        // The slot's caption now: its letter, or one space once emptied.
        QString caption;
        // The slot now holds its right letter.
        bool right = false;
        // Every slot's check mark after the change; empty when none changes (more than
        // eight slots).
        QList<bool> checkMarks;
        // How many times the correct sound starts: once per right slot after a placement,
        // never after a clearing.
        int chimes = 0;
        // The star flag after the change: the answer equals the word.
        bool star = false;
        // The change switched the round-end timer on.
        bool roundEndArmed = false;
    };

    // What a hint step changed.
    struct HintChange
    {
        // The position (0 to 7) whose letter shows now; -1 when none was uncovered.
        int position = -1;
        // Uncovered by the hint button (true) or by a click on its question mark.
        bool byButton = false;
        // The hint button is still shown.
        bool buttonShown = true;
    };

    explicit ZorbelRound(std::function<quint32()> seed = {}, QObject *parent = nullptr);

    // ---- The round's steps ----------------------------------------------------------
    // A new word from the pool: chooses it, lays out slots and hints. Returns false when
    // the pool holds no word that can be finished; nothing is laid out then.
    bool startWord(const QStringList &pool);
    bool hasWord() const { return m_hasWord; }
    // How the next word starts choose their word; without a picker (the default) the
    // draw is uniform over the finishable entries.
    void setWordPicker(WordChoice::Picker picker) { m_picker = std::move(picker); }

    // Puts letter (a to z, as the tiles carry) into slot: the answer, the check marks and
    // the star flag follow, and while the star flag is set the round-end timer starts.
    // A slot outside the word or another character changes nothing.
    SlotChange placeLetter(int slot, QChar letter);

    // Empties slot: the answer, the check marks and the star flag follow; no sound, and
    // the round-end timer is left as it is.
    SlotChange clearSlot(int slot);

    // A tile let go where it places nothing: while the star flag is set the round-end
    // timer starts again, as after any release.
    SlotChange releaseWithoutPlacing();

    // The hint step: uncovers one more position, in random order. Returns the position
    // (0 to 7) whose letter now shows, if any.
    std::optional<int> HintButton_Click();

    // A click on the question mark at Index shows the word's letter there.
    void HintLBL_Click(int Index);

    // One tick of the round-end timer. The wait is one tick long, so while the timer is on
    // the tick ends it: the star panel comes into view and the word is won. Returns
    // whether it did; a tick while the timer is off does nothing.
    bool CorrectTimer_Timer();

    // ---- The word -------------------------------------------------------------------
    // The screen's copy of the pool, the entry chosen and its word.
    const QStringList &ListOfMP3() const { return m_listOfMP3; }
    const QString &FileChosenLBL() const { return m_fileChosen; }
    const QString &CorrectAnsLBL() const { return m_word; }
    // The word as spelled so far, one character per slot (a space while a slot is empty).
    const QString &PlayerAnswer() const { return m_answer; }
    // The number of slots (what the screen's CharNumberLBL counts).
    int slotCount() const { return int(m_slotPlaces.size()); }
    // The right letter of slot Index: the word's character there, empty beyond its end.
    QString LetterLBL(int Index) const;

    // ---- Where things stand, in twips -----------------------------------------------
    TwipsRect slotPlace(int slot) const { return m_slotPlaces.value(slot); }
    // The letter the slot shows: its character of the answer (empty before a word).
    QString slotCaption(int slot) const;
    // The home of tile Index: two rows of thirteen, laid out from tile 0.
    static TwipsRect tilePlace(int Index);

    // ---- Hints ----------------------------------------------------------------------
    // The positions (1 to the slot count) the hint button has not uncovered yet.
    const QList<int> &HintList() const { return m_hintList; }
    // The position the hint button uncovered last; 0 before its first click.
    int HinkPickLBL() const { return m_hintPick; }
    TwipsRect hintPlace(int Index) const { return m_hintPlaces.at(Index); }
    // "?" until the position is uncovered, then its letter.
    const QString &hintCaption(int Index) const { return m_hintCaptions.at(Index); }
    // Hint positions 0 to hintsInView() - 1 are in view.
    int hintsInView() const { return m_hintsInView; }
    bool hintButtonShown() const { return m_hintButtonShown; }

    // ---- Check marks, star panel and round-end timer --------------------------------
    bool checkMarkShown(int Index) const { return m_checkMarkShown.at(Index); }
    float checkMarkLeft(int Index) const { return m_checkMarkLefts.at(Index); }
    // The star flag: set exactly when the answer equals the word, and after the win. The
    // star panel shows while it is set, out of sight until the win brings it into view.
    bool starFlag() const { return m_starFlag; }
    TwipsRect starPlace() const { return m_starPlace; }
    // The round-end timer (CorrectTimer) is on.
    bool roundEndArmed() const { return m_roundEndArmed; }

Q_SIGNALS:
    // A letter was placed or a slot emptied.
    void slotChanged(const ZorbelRound::SlotChange &change);
    // The round-end timer was switched on; it may already have been on.
    void roundEndStarted();
    // A hint step or a click on a question mark.
    void hintChanged(const ZorbelRound::HintChange &change);
    // The round-end wait is over: the star panel is in view.
    void wordWon();

private:
    void RandomItUp();
    bool Command1_Click();
    void SetUpTheGame();
    void HowManyLetters();
    void SetUpHint();
    void RandomItUp2();
    void PlayerWon();
    SlotChange checkAnswer(int slot);
    void armRoundEnd(SlotChange &change);

    RandomSource m_random;
    WordChoice::Picker m_picker;
    bool m_hasWord = false;

    QStringList m_listOfMP3;
    QString m_fileChosen = QStringLiteral("File Name Chosen");
    QString m_word = QStringLiteral("CorrectAnswer");
    QString m_answer;
    QList<TwipsRect> m_slotPlaces{ZorbelLayout::Slot0};

    QList<int> m_hintList;
    int m_hintPick = 0;
    std::array<TwipsRect, MaxLetters> m_hintPlaces;
    std::array<QString, MaxLetters> m_hintCaptions;
    int m_hintsInView = 0;
    bool m_hintButtonShown = true;

    std::array<bool, MaxLetters> m_checkMarkShown{};
    std::array<float, MaxLetters> m_checkMarkLefts = ZorbelLayout::CheckMarkLefts;
    bool m_starFlag = false;
    TwipsRect m_starPlace = ZorbelLayout::StarOutOfSight;
    bool m_roundEndArmed = false;
};
