#pragma once

#include "DropZones.h"
#include "RandomSource.h"
#include "Twips.h"
#include "ZorbelLayout.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

// One round of the game screen, free of any window: the word drawn from the pool, where
// every slot, tile and hint stands, the drag, the answer, the check marks, the hints and
// the wait before the star panel. The screen forwards each event here and shows what the
// answer says; tests drive a round without a display.
//
// The working state keeps the names the screen's procedures use; counts and positions are
// numbers, not texts.
class ZorbelRound
{
public:
    static constexpr int MaxLetters = ZorbelLayout::MaxLetters;
    static constexpr int TileCount = ZorbelLayout::TileCount;
    // The drag flag's values: no tile held, or a tile held (the custom pointer shows).
    static constexpr int PointerDefault = 0;
    static constexpr int PointerTileHeld = 99;

    explicit ZorbelRound(std::function<quint32()> seed = {});

    // ---- The word -------------------------------------------------------------------
    QStringList ListOfMP3;
    QString FileChosenLBL = QStringLiteral("File Name Chosen");
    QString CorrectAnsLBL = QStringLiteral("CorrectAnswer");
    // The number of slots, once a word is laid out.
    int CharNumberLBL = 0;
    QString HintWord;
    QString PlayerAnswer;
    // What each hint position uncovers: the word's letter there, or nothing.
    std::array<QString, MaxLetters> LetterLBL;

    // ---- Hints ----------------------------------------------------------------------
    // The positions (1 to CharNumberLBL) the hint button has not uncovered yet.
    QList<int> HintList;
    // The position the hint button uncovered last; 0 before its first click.
    int HinkPickLBL = 0;

    // ---- Drag and drop --------------------------------------------------------------
    int MousePointer = PointerDefault;
    float TileStartLeft = 0;
    float TileStartTop = 0;
    float GrabX = 0;
    float GrabY = 0;
    float SlotHitLeft = 0;
    float SlotHitTop = 0;
    float SlotHitRight = 0;
    float SlotHitBottom = 0;
    int SelectedSlot = -1;

    // Ticks of the round-end timer since the word was completed.
    int TimeLBL = 0;

    // Kept for the screen's documented state: the recording's lookup root and path belong
    // to the program's sounds, and the hint shuffle works on locals of its own.
    QString PathwayLBL = QStringLiteral("Pathway");
    QString Pathway2 = QStringLiteral("Label1");
    qint16 ShuffleIndex = 0;
    qint16 ShufflePass = 0;
    qint16 ShuffleCount = 0;
    qint16 ShuffleOther = 0;
    QString ShuffleText;
    QString ShuffleOtherText;

    // ---- What the screen shows ------------------------------------------------------
    // One place per tile (tile 0 only until a word is laid out) and per slot (slot 0
    // only until then), and the letter each slot shows.
    QList<TwipsRect> tilePlaces{ZorbelLayout::Tile0};
    QList<TwipsRect> slotPlaces{ZorbelLayout::Slot0};
    QStringList slotCaptions{QString()};
    // The hint row: where each hint stands, what its letter label shows, and how many are
    // in view.
    std::array<TwipsRect, MaxLetters> hintPlaces;
    std::array<QString, MaxLetters> hintCaptions;
    int hintsInView = 0;
    bool hintButtonInView = true;
    // Check marks: shown or not, and each one's Left.
    std::array<bool, MaxLetters> checkMarkShown{};
    std::array<float, MaxLetters> checkMarkLefts = ZorbelLayout::CheckMarkLefts;
    // The star flag: set exactly when the spelled answer equals the word. The star panel
    // shows while it is set, out of sight until the win brings it into view.
    bool starShown = false;
    TwipsRect starPlace = ZorbelLayout::StarOutOfSight;

    // ---- The round's steps ----------------------------------------------------------
    // A new word from the pool: chooses it, lays out tiles, slots and hints. Returns false
    // when the pool holds no word that can be finished; nothing is laid out then.
    bool startWord(const QStringList &pool);
    bool hasWord() const { return m_hasWord; }

    // The pointer went down on tile Index at X, Y (twips relative to the tile).
    void imgLetter_MouseDown(int Index, float X, float Y);

    // The held tile follows the pointer. Returns nothing when no tile is held; otherwise
    // which slots are highlighted now.
    std::optional<QList<bool>> imgLetter_MouseMove(int Index, float X, float Y);

    // The pointer went up: the tile goes home and, when a slot was selected, its letter
    // goes into that slot. Returns the slot the letter went into, if any.
    struct Drop
    {
        int slot = -1;
        // For every slot: whether it holds its right letter (a check mark and a chime).
        QList<bool> rightSlots;
        // The star flag is set: the round-end wait starts.
        bool waitForWin = false;
    };
    Drop imgLetter_MouseUp(int Index);

    // One tick of the round-end timer; true when the wait is over and the word is won (the
    // star panel is now in view).
    bool CorrectTimer_Timer();

    // The hint button: uncovers one more position, in random order. Returns the hint
    // position (0 to 7) whose letter now shows, if any.
    std::optional<int> HintButton_Click();

    // A click on hint letter Index shows the word's letter there.
    void HintLBL_Click(int Index);

private:
    void RandomItUp();
    bool Command1_Click();
    void SetUpTheGame();
    void HowManyLetters();
    void SetUpHint();
    void RandomItUp2();
    DropZones::HitZone hitZone() const;

    RandomSource m_random;
    bool m_hasWord = false;
};
