#pragma once

#include "app/Screen.h"
#include "game/RandomSource.h"
#include "game/ZorbelFields.h"
#include "game/ZorbelWorkingElements.h"

#include <QCursor>
#include <QList>

#include <array>
#include <optional>

class PictureElement;
class QLabel;
class QTimer;
class TileElement;

// The game screen: one round per load, from the spoken word to the star panel. The screen
// builds its elements, keeps its working state in plain members and leaves the rules to
// the window-free helpers (word choice, drop zones, answer check, hints, round end).
class Zorbel : public Screen, public ZorbelWorkingElements, public ZorbelFields
{
    Q_OBJECT
public:
    static constexpr int TileCount = 26;

    explicit Zorbel(Screens &screens, QWidget *parent = nullptr);

    void Form_Load() override;
    void Form_Unload() override;

    // The round flow.
    void PLAYGAME();
    void RandomItUp();
    void Command1_Click();
    void Command3_Click();
    void Command4_Click();
    void cmdPlay_Click();

    // Slots and tiles.
    void SetUpTheGame();
    void HowManyLetters();

    // Dragging and checking; X and Y in twips relative to the tile.
    void imgLetter_MouseDown(int Index, float X, float Y);
    void imgLetter_MouseMove(int Index, float X, float Y);
    void imgLetter_MouseUp(int Index, float X, float Y);

    // Round end and replay.
    void CorrectTimer_Timer();
    void PlayAgainButton_Click();
    void PlayWordAgainButton_Click();
    void ExitButton_Click();

    // Hints.
    void SetUpHint();
    void LetterLBL_Click(int Index);
    void HintLBL_Click(int Index);
    void RandomItUp2();
    void HintButton_Click();

    // True when the pool held no word that can be finished: the screen then shows only
    // the panel that sends the adult to Edit Playlist, and its exit button.
    bool hasNoWord() const { return m_noWord; }

    // Elements in view.
    PictureElement *Background = nullptr;
    PictureElement *TopToolbar = nullptr;
    PictureElement *Image1 = nullptr;
    std::array<PictureElement *, HintPositions> HintIMG{};
    std::array<PictureElement *, HintPositions> HintLBL{};
    std::array<PictureElement *, HintPositions> CheckMarkIMG{};
    QList<QLabel *> lblWordLetter;
    QList<TileElement *> imgLetter;
    PictureElement *Sidebar = nullptr;
    PictureElement *HintButton = nullptr;
    PictureElement *PlayWordAgainButton = nullptr;
    PictureElement *ExitButton = nullptr;
    PictureElement *imgStar = nullptr;
    PictureElement *PlayAgainButton = nullptr;
    PictureElement *EmptyPoolPanel = nullptr;
    QTimer *CorrectTimer = nullptr;

    // The custom pointer shown while a tile is held, and the drag flag: 0 (default
    // pointer, no tile held) or 99 (MouseIcon, a tile held).
    std::optional<QCursor> MouseIcon;
    int MousePointer = 0;

protected:
    void closeBoxClicked() override;

private:
    void buildElements();
    void buildSidebarAndStar();
    QLabel *createSlot(int index);
    TileElement *createTile(int index);
    void bringToFront(QWidget *element);
    void setSlotBackColor(QLabel *slot, const QColor &colour);
    void showEmptyPool();
    void PlayerWon();

    RandomSource m_random;
    bool m_noWord = false;
};
