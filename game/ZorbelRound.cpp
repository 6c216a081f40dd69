#include "ZorbelRound.h"

#include "AnswerCheck.h"
#include "HintState.h"
#include "PlacementTable.h"
#include "RoundEnd.h"
#include "WordChoice.h"

using namespace ZorbelLayout;

ZorbelRound::ZorbelRound(std::function<quint32()> seed)
    : m_random(std::move(seed))
{
    for (int i = 0; i < MaxLetters; ++i) {
        hintPlaces[i] = {HintLeft0 + i * HintStep, i == 0 ? HintRowTop : HintBuiltTop, HintTileWidth, HintTileHeight};
        hintCaptions[i] = QStringLiteral("?");
    }
}

bool ZorbelRound::startWord(const QStringList &pool)
{
    TimeLBL = 0;
    // The whole pool is copied, however long it is.
    ListOfMP3 = pool;
    RandomItUp();
    m_hasWord = Command1_Click();
    if (!m_hasWord)
        return false;
    HowManyLetters();
    starShown = false;
    checkMarkShown.fill(false);
    for (TwipsRect &hint : hintPlaces)
        hint.top = HintRowTop;
    SetUpHint();
    for (int i = 0; i < MaxLetters; ++i)
        LetterLBL[i] = HintState::letterAt(HintWord, i);
    HintList = HintState::initialHintList(CharNumberLBL);
    return true;
}

void ZorbelRound::RandomItUp()
{
    m_random.reseed();
}

bool ZorbelRound::Command1_Click()
{
    if (ListOfMP3.isEmpty())
        return false;
    const std::optional<int> k = WordChoice::chooseEntry(ListOfMP3, m_random.next());
    // Without a word that can be finished there is nothing to lay out.
    if (!k)
        return false;
    FileChosenLBL = ListOfMP3.at(*k);
    CorrectAnsLBL = WordChoice::wordOf(FileChosenLBL);
    SetUpTheGame();
    return true;
}

void ZorbelRound::SetUpTheGame()
{
    // Two rows of thirteen tiles, neighbours overlapping by a little, laid out from tile 0.
    const TwipsRect tile0 = tilePlaces.first();
    const float stepX = tile0.width - Twips::fromPixelsX(TileOverlapPixels);
    const float stepY = tile0.height - Twips::fromPixelsY(TileOverlapPixels);
    tilePlaces = {tile0};
    for (int i = 1; i < TileCount; ++i) {
        const int column = i < TilesPerRow ? i : i - TilesPerRow;
        const float top = i < TilesPerRow ? tile0.top : tile0.top + stepY;
        tilePlaces.append({tile0.left + column * stepX, top, tile0.width, tile0.height});
    }

    const TwipsRect slot0 = slotPlaces.first();
    SlotHitLeft = Twips::fromPixelsX(SlotHitMarginPixels);
    SlotHitTop = Twips::fromPixelsY(SlotHitMarginPixels);
    SlotHitRight = slot0.width - Twips::fromPixelsX(SlotHitMarginPixels);
    SlotHitBottom = slot0.height - Twips::fromPixelsY(SlotHitMarginPixels);
    SelectedSlot = -1;
    const int length = int(CorrectAnsLBL.size());
    slotPlaces = {slot0};
    slotCaptions = {QStringLiteral(" ")};
    for (int i = 1; i < length; ++i) {
        slotPlaces.append(
            {slot0.left + i * (Twips::fromPixelsX(SlotGapPixels) + slot0.width), slot0.top, slot0.width, slot0.height});
        slotCaptions.append(QStringLiteral(" "));
    }
    PlayerAnswer = QString(length, QLatin1Char(' '));
}

void ZorbelRound::HowManyLetters()
{
    CharNumberLBL = int(slotPlaces.size());
    const QList<int> slotLefts = PlacementTable::slotLefts(CharNumberLBL);
    const QList<int> hintLefts = PlacementTable::hintLefts(CharNumberLBL);
    if (slotLefts.isEmpty())
        return;
    for (int i = 0; i < CharNumberLBL; ++i) {
        slotPlaces[i].left = float(slotLefts[i]);
        hintPlaces[i].left = float(hintLefts[i]);
    }
}

void ZorbelRound::SetUpHint()
{
    HintWord = CorrectAnsLBL;
    hintsInView = std::min<int>(int(HintWord.size()), MaxLetters);
}

DropZones::HitZone ZorbelRound::hitZone() const
{
    return {SlotHitLeft, SlotHitTop, SlotHitRight, SlotHitBottom};
}

void ZorbelRound::imgLetter_MouseDown(int Index, float X, float Y)
{
    MousePointer = PointerTileHeld;
    if (Index < 0 || Index >= tilePlaces.size())
        return;
    TileStartLeft = tilePlaces[Index].left;
    TileStartTop = tilePlaces[Index].top;
    GrabX = X;
    GrabY = Y;
}

std::optional<QList<bool>> ZorbelRound::imgLetter_MouseMove(int Index, float X, float Y)
{
    if (MousePointer != PointerTileHeld || Index < 0 || Index >= tilePlaces.size())
        return std::nullopt;
    TwipsRect &tile = tilePlaces[Index];
    const DropZones::TileMove move = DropZones::moveTile(tile.left, tile.top, X, Y, GrabX, GrabY);
    tile.left = move.left;
    tile.top = move.top;

    QList<DropZones::SlotPlace> places;
    places.reserve(slotPlaces.size());
    for (const TwipsRect &slot : std::as_const(slotPlaces))
        places.append({slot.left, slot.top});
    const DropZones::Selection selection = DropZones::select(places, hitZone(), move.px, move.py);
    if (selection.lastInside >= 0)
        SelectedSlot = selection.lastInside;
    return selection.highlighted;
}

ZorbelRound::Drop ZorbelRound::imgLetter_MouseUp(int Index)
{
    if (Index >= 0 && Index < tilePlaces.size()) {
        tilePlaces[Index].left = TileStartLeft;
        tilePlaces[Index].top = TileStartTop;
    }
    MousePointer = PointerDefault;

    Drop drop;
    const int s = SelectedSlot;
    SelectedSlot = -1;
    // A slot with no position in the answer (a word of no characters still shows slot 0)
    // takes nothing.
    if (s >= 0 && s < slotCaptions.size() && s < PlayerAnswer.size()) {
        const QChar letter = AnswerCheck::tileLetter(Index);
        slotCaptions[s] = QString(letter);
        PlayerAnswer[s] = letter;
        starShown = AnswerCheck::isComplete(CorrectAnsLBL, PlayerAnswer);
        drop.slot = s;
        drop.rightSlots = AnswerCheck::rightSlots(CharNumberLBL, slotCaptions, LetterLBL);
        for (int i = 0; i < drop.rightSlots.size(); ++i) {
            checkMarkShown[i] = drop.rightSlots[i];
            if (drop.rightSlots[i])
                checkMarkLefts[i] = slotPlaces[i].left;
        }
    }
    drop.waitForWin = starShown;
    return drop;
}

bool ZorbelRound::CorrectTimer_Timer()
{
    if (!RoundEnd::tick(TimeLBL))
        return false;
    starPlace = StarInView;
    starShown = true;
    return true;
}

void ZorbelRound::RandomItUp2()
{
    HintState::shuffle(HintList, m_random);
}

std::optional<int> ZorbelRound::HintButton_Click()
{
    RandomItUp2();
    if (const std::optional<int> picked = HintState::pick(HintList, m_random))
        HinkPickLBL = *picked;
    hintButtonInView = !HintList.isEmpty();
    // With every position uncovered, a further click names the last one again.
    if (HinkPickLBL < 1 || HinkPickLBL > MaxLetters)
        return std::nullopt;
    HintLBL_Click(HinkPickLBL - 1);
    return HinkPickLBL - 1;
}

void ZorbelRound::HintLBL_Click(int Index)
{
    if (Index >= 0 && Index < MaxLetters)
        hintCaptions[Index] = HintState::letterAt(HintWord, Index);
}
