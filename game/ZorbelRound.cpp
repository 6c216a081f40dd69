/*
 * Keeps one round's state and rules apart from any widget, and reports each change through signals
 * for the screen to mirror. startWord must run first: it reseeds the random source, picks a word
 * from the pool, lays out one slot per letter and resets the check marks, star and hint row.
 * placeLetter and clearSlot then change one slot, recheck the whole answer and report a
 * SlotChange. A finished word arms the round end, which CorrectTimer_Timer turns into a win once.
 * Hint clicks uncover letters of the word and report a HintChange.
 */
#include "ZorbelRound.h"

#include "AnswerCheck.h"
#include "HintState.h"
#include "PlacementTable.h"
#include "WordChoice.h"

using namespace ZorbelLayout;

ZorbelRound::ZorbelRound(std::function<quint32()> seed, QObject *parent)
    : QObject(parent)
    , m_random(std::move(seed))
{
    for (int i = 0; i < MaxLetters; ++i) {
        m_hintPlaces[i] = {HintLeft0 + i * HintStep, i == 0 ? HintRowTop : HintBuiltTop, HintTileWidth, HintTileHeight};
        m_hintCaptions[i] = QStringLiteral("?");
    }
}

// The round end is disarmed first, so a tick left over from the previous word cannot win this one.
// When no word can be picked, it returns false before the star, check marks and hints are reset.
bool ZorbelRound::startWord(const QStringList &pool)
{
    m_roundEndArmed = false;
    // The whole pool is copied, however long it is.
    m_listOfMP3 = pool;
    RandomItUp();
    m_hasWord = Command1_Click();
    if (!m_hasWord)
        return false;
    // This must follow SetUpTheGame, which fills m_slotPlaces, because it overwrites the lefts of
    // those slots.
    HowManyLetters();
    m_starFlag = false;
    m_checkMarkShown.fill(false);
    for (TwipsRect &hint : m_hintPlaces)
        hint.top = HintRowTop;
    SetUpHint();
    m_hintList = HintState::initialHintList(slotCount());
    return true;
}

void ZorbelRound::RandomItUp()
{
    m_random.reseed();
}

// Returns false when the pool is empty or pickEntry finds no finishable entry; the chosen entry is
// kept as m_fileChosen and the word is derived from it.
bool ZorbelRound::Command1_Click()
{
    if (m_listOfMP3.isEmpty())
        return false;
    const std::optional<int> k = WordChoice::pickEntry(m_listOfMP3, m_picker, [this] { return m_random.next(); });
    // Without a word that can be finished there is nothing to lay out.
    if (!k)
        return false;
    m_fileChosen = m_listOfMP3.at(*k);
    m_word = WordChoice::wordOf(m_fileChosen);
    SetUpTheGame();
    return true;
}

// Index 14 gives column 1 on the second row: left = 60 + stepX and top = 7440 + stepY, where each
// step is the tile size less the 2-pixel overlap.
TwipsRect ZorbelRound::tilePlace(int Index)
{
    // Two rows of thirteen tiles, neighbours overlapping by a little, laid out from tile 0.
    const float stepX = Tile0.width - Twips::fromPixelsX(TileOverlapPixels);
    const float stepY = Tile0.height - Twips::fromPixelsY(TileOverlapPixels);
    const int column = Index < TilesPerRow ? Index : Index - TilesPerRow;
    const float top = Index < TilesPerRow ? Tile0.top : Tile0.top + stepY;
    return {Tile0.left + column * stepX, top, Tile0.width, Tile0.height};
}

// The first slot's place is kept from the current list, so the row's top and size carry over from
// word to word; this relies on m_slotPlaces holding at least one entry. For a three-letter word,
// the slot lefts are slot0.left, then slot0.left plus one gap-and-width step, then plus two.
void ZorbelRound::SetUpTheGame()
{
    const TwipsRect slot0 = m_slotPlaces.first();
    const int length = int(m_word.size());
    m_slotPlaces = {slot0};
    for (int i = 1; i < length; ++i)
        m_slotPlaces.append(
            {slot0.left + i * (Twips::fromPixelsX(SlotGapPixels) + slot0.width), slot0.top, slot0.width, slot0.height});
    // Every slot shows one space until a letter goes in.
    m_answer = QString(length, QLatin1Char(' '));
}

// If the table has no lefts for this count, the evenly spaced lefts from SetUpTheGame stay.
// Otherwise, hintLefts is read at the same indices as slotLefts.
void ZorbelRound::HowManyLetters()
{
    const QList<int> slotLefts = PlacementTable::slotLefts(slotCount());
    const QList<int> hintLefts = PlacementTable::hintLefts(slotCount());
    if (slotLefts.isEmpty())
        return;
    for (int i = 0; i < slotCount(); ++i) {
        m_slotPlaces[i].left = float(slotLefts[i]);
        m_hintPlaces[i].left = float(hintLefts[i]);
    }
}

void ZorbelRound::SetUpHint()
{
    // A word longer than MaxLetters shows only MaxLetters hints.
    m_hintsInView = std::min<int>(int(m_word.size()), MaxLetters);
}

QString ZorbelRound::LetterLBL(int Index) const
{
    return HintState::letterAt(m_word, Index);
}

// Out of range gives an empty string; an empty slot gives the single space set by SetUpTheGame.
QString ZorbelRound::slotCaption(int slot) const
{
    return slot >= 0 && slot < m_answer.size() ? QString(m_answer.at(slot)) : QString();
}

// Only a to z is accepted. chimes counts every slot that is right after this placement, not only
// the changed one: with two slots already right and a third made right, it is 3. slotChanged is
// emitted before roundEndStarted.
ZorbelRound::SlotChange ZorbelRound::placeLetter(int slot, QChar letter)
{
    // A slot with no position in the answer, or a letter no tile carries, takes nothing.
    if (slot < 0 || slot >= m_answer.size() || letter < u'a' || letter > u'z')
        return {};
    m_answer[slot] = letter;
    SlotChange change = checkAnswer(slot);
    change.chimes = int(change.checkMarks.count(true));
    armRoundEnd(change);
    Q_EMIT slotChanged(change);
    if (change.roundEndArmed)
        Q_EMIT roundEndStarted();
    return change;
}

// Clearing can make the word incomplete but never arms the round end.
ZorbelRound::SlotChange ZorbelRound::clearSlot(int slot)
{
    if (slot < 0 || slot >= m_answer.size())
        return {};
    m_answer[slot] = QLatin1Char(' ');
    const SlotChange change = checkAnswer(slot);
    Q_EMIT slotChanged(change);
    return change;
}

// A release over no slot still rearms the round end when the word is already complete, so the wait
// starts again.
ZorbelRound::SlotChange ZorbelRound::releaseWithoutPlacing()
{
    SlotChange change;
    change.star = m_starFlag;
    armRoundEnd(change);
    if (change.roundEndArmed)
        Q_EMIT roundEndStarted();
    return change;
}

// All slots are rechecked, so a check mark hides when its slot no longer holds the right letter. A
// shown mark takes its slot's current left.
ZorbelRound::SlotChange ZorbelRound::checkAnswer(int slot)
{
    m_starFlag = AnswerCheck::isComplete(m_word, m_answer);
    SlotChange change;
    change.slot = slot;
    change.caption = slotCaption(slot);
    change.star = m_starFlag;
    change.checkMarks = AnswerCheck::rightSlots(slotCount(), m_answer, m_word);
    change.right = change.caption == LetterLBL(slot);
    for (int i = 0; i < change.checkMarks.size(); ++i) {
        m_checkMarkShown[i] = change.checkMarks[i];
        if (change.checkMarks[i])
            m_checkMarkLefts[i] = m_slotPlaces[i].left;
    }
    return change;
}

void ZorbelRound::armRoundEnd(SlotChange &change)
{
    // Every release that leaves the word right starts the wait again.
    if (!m_starFlag)
        return;
    m_roundEndArmed = true;
    change.roundEndArmed = true;
}

bool ZorbelRound::CorrectTimer_Timer()
{
    // Each arming yields exactly one win; later ticks return false until a release arms it again.
    if (!m_roundEndArmed)
        return false;
    m_roundEndArmed = false;
    PlayerWon();
    return true;
}

void ZorbelRound::PlayerWon()
{
    m_starPlace = StarInView;
    m_starFlag = true;
    Q_EMIT wordWon();
}

void ZorbelRound::RandomItUp2()
{
    HintState::shuffle(m_hintList, m_random);
}

std::optional<int> ZorbelRound::HintButton_Click()
{
    RandomItUp2();
    // m_hintPick keeps the previous pick when pick returns none. Positions counted from 1 map to
    // indices from 0: a pick of 3 uncovers hint index 2.
    if (const std::optional<int> picked = HintState::pick(m_hintList, m_random))
        m_hintPick = *picked;
    m_hintButtonShown = !m_hintList.isEmpty();
    HintChange change;
    change.byButton = true;
    change.buttonShown = m_hintButtonShown;
    // With every position uncovered, a further click names the last one again.
    if (m_hintPick >= 1 && m_hintPick <= MaxLetters) {
        change.position = m_hintPick - 1;
        m_hintCaptions[change.position] = LetterLBL(change.position);
    }
    Q_EMIT hintChanged(change);
    // The position stays negative when no pick in range exists, and the caller then gets no
    // position.
    if (change.position < 0)
        return std::nullopt;
    return change.position;
}

void ZorbelRound::HintLBL_Click(int Index)
{
    // Uncovering by tapping leaves the hint list alone, so the button's visibility is reported
    // unchanged.
    if (Index < 0 || Index >= MaxLetters)
        return;
    m_hintCaptions[Index] = LetterLBL(Index);
    HintChange change;
    change.position = Index;
    change.buttonShown = m_hintButtonShown;
    Q_EMIT hintChanged(change);
}
