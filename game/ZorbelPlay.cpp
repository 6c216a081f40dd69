// The game screen's handlers during a round: dragging and dropping tiles, the round-end
// timer, the replay buttons and the hints.
#include "game/Zorbel.h"

#include "app/Elements.h"
#include "app/Screens.h"
#include "game/AnswerCheck.h"
#include "game/DropZones.h"
#include "game/HintState.h"
#include "game/RoundEnd.h"
#include "game/TileElement.h"
#include "game/TwipsPlace.h"
#include "resources/DataPaths.h"
#include "services/MP3Player.h"

#include <QLabel>
#include <QTimer>

void Zorbel::imgLetter_MouseDown(int Index, float X, float Y)
{
    // MouseMove moves the tile only while MousePointer is 99, so a move without a press here does
    // nothing.
    MousePointer = 99;
    if (MouseIcon)
        setCursor(*MouseIcon);
    // value() gives null for an index outside the list, so an unknown tile changes only the
    // pointer.
    TileElement *tile = imgLetter.value(Index);
    if (!tile)
        return;
    // The start place and grab offset are kept so that the release can send the tile back and the
    // moves can follow the pointer.
    TileStartLeft = TwipsPlace::left(tile);
    TileStartTop = TwipsPlace::top(tile);
    GrabX = X;
    GrabY = Y;
    // The held tile passes over the slots and the other tiles.
    bringToFront(tile);
}

void Zorbel::imgLetter_MouseMove(int Index, float X, float Y)
{
    if (MousePointer != 99)
        return;
    TileElement *tile = imgLetter.value(Index);
    if (!tile)
        return;
    // moveTile returns both the tile's new place and the point (px, py) that the slot test below
    // uses.
    const DropZones::TileMove move = DropZones::moveTile(TwipsPlace::left(tile), TwipsPlace::top(tile), X, Y, *this);
    TwipsPlace::move(tile, move.left, move.top);

    // The slot places are gathered in slot order, so highlighted[i] lines up with
    // lblWordLetter[i].
    QList<DropZones::SlotPlace> places;
    places.reserve(lblWordLetter.size());
    for (const QLabel *slot : std::as_const(lblWordLetter))
        places.append({TwipsPlace::left(slot), TwipsPlace::top(slot)});
    const QList<bool> highlighted = DropZones::select(places, *this, move.px, move.py);
    const QColor highlight = palette().color(QPalette::Highlight);
    // The desktop's window background, the colour of a text field: white on most desktops.
    const QColor window = palette().color(QPalette::Base);
    for (int i = 0; i < lblWordLetter.size(); ++i)
        setSlotBackColor(lblWordLetter[i], highlighted[i] ? highlight : window);
}

// Whatever happens to the letter, the tile always returns to where it was pressed.
void Zorbel::imgLetter_MouseUp(int Index, float, float)
{
    if (TileElement *tile = imgLetter.value(Index))
        TwipsPlace::move(tile, TileStartLeft, TileStartTop);
    MousePointer = 0;
    unsetCursor();

    // A negative SelectedSlot means no slot was under the tile, and only the star check below
    // runs.
    if (SelectedSlot >= 0) {
        QStringList captions;
        for (const QLabel *slot : std::as_const(lblWordLetter))
            captions.append(slot->text());
        // A non-negative s is the slot that took the letter; its new caption is read back from
        // captions.
        const int s = AnswerCheck::dropLetter(*this, captions, AnswerCheck::tileLetter(Index));
        if (s >= 0) {
            lblWordLetter[s]->setText(captions.at(s));
            imgStar->setVisible(AnswerCheck::isComplete(CorrectAnsLBL, PlayerAnswer));
            setSlotBackColor(lblWordLetter[s], palette().color(QPalette::Base));

            // Every slot is rechecked, not just s. With two right slots, both marks show and the
            // correct sound is played twice.
            const QList<bool> right = AnswerCheck::rightSlots(CharNumberLBL, captions, LetterLBL);
            const QString correctSound = m_screens.data().shipped(DataPaths::CorrectSound);
            for (int i = 0; i < right.size(); ++i) {
                if (right[i]) {
                    TwipsPlace::setLeft(CheckMarkIMG[i], TwipsPlace::left(lblWordLetter[i]));
                    CheckMarkIMG[i]->show();
                    m_screens.player().Play(correctSound, false);
                } else {
                    CheckMarkIMG[i]->hide();
                }
            }
        }
    }

    // The wait restarts on every release while the star shows, including a release that placed
    // nothing.
    if (!imgStar->isHidden())
        CorrectTimer->start();
}

void Zorbel::CorrectTimer_Timer()
{
    // RoundEnd::tick decides when the wait is over; until then the timer keeps firing.
    if (RoundEnd::tick(TimeLBL)) {
        CorrectTimer->stop();
        PlayerWon();
    }
}

void Zorbel::PlayerWon()
{
    // The star moves to the in-view place and is raised above the tiles and slots.
    TwipsPlace::move(imgStar, 2040, 2160);
    m_screens.player().Play(m_screens.data().shipped(DataPaths::ApplauseSound), false);
    imgStar->show();
    imgStar->raise();
}

void Zorbel::PlayAgainButton_Click()
{
    // The registry deletes this screen once the click has been handled, and the new
    // screen starts the next word from its initial state.
    m_screens.close(ScreenId::Zorbel);
    m_screens.show(ScreenId::Zorbel);
}

void Zorbel::PlayWordAgainButton_Click()
{
    // With no word, there is no recording to play again.
    if (m_noWord)
        return;
    cmdPlay_Click();
}

void Zorbel::SetUpHint()
{
    HintWord = CorrectAnsLBL;
    // Every position is hidden first, so a shorter word after a longer one leaves none of the
    // longer word's hints showing. A five-letter word then shows positions 0 to 4.
    for (int i = 0; i < HintPositions; ++i) {
        HintLBL[i]->hide();
        HintIMG[i]->hide();
    }
    const int shown = std::min<int>(int(HintWord.size()), HintPositions);
    for (int i = 0; i < shown; ++i) {
        HintLBL[i]->show();
        HintIMG[i]->show();
    }
}

void Zorbel::LetterLBL_Click(int Index)
{
    // An index outside the hint positions is ignored.
    if (Index >= 0 && Index < HintPositions)
        LetterLBL[Index] = HintState::letterAt(HintWord, Index);
}

void Zorbel::HintLBL_Click(int Index)
{
    if (Index >= 0 && Index < HintPositions)
        HintLBL[Index]->setText(HintState::letterAt(HintWord, Index));
}

void Zorbel::RandomItUp2()
{
    HintState::shuffle(HintList, m_random, *this);
}

void Zorbel::HintButton_Click()
{
    // The remaining list is shuffled before each pick, and the button hides once the list is
    // empty.
    RandomItUp2();
    if (const std::optional<int> position = HintState::pick(HintList, m_random, HinkPickLBL))
        HintLBL_Click(*position);
    HintButton->setVisible(!HintList.isEmpty());
}
