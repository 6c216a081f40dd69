#include "game/Zorbel.h"

#include "app/Elements.h"
#include "app/Screens.h"
#include "game/AnswerCheck.h"
#include "game/HintState.h"
#include "game/PlacementTable.h"
#include "game/TileElement.h"
#include "game/TilePainter.h"
#include "game/TwipsPlace.h"
#include "game/WordChoice.h"
#include "listselect/MainMenu.h"
#include "resources/RecordingLookup.h"
#include "resources/Twips.h"
#include "services/HandCursor.h"
#include "services/MP3Player.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace {

PictureElement *makePicture(QWidget *parent, const char *artwork, QSize pixels, float left, float top,
                            float width, float height)
{
    auto *element = new PictureElement(parent);
    TwipsPlace::place(element, left, top, width, height);
    element->setPicture(QString::fromLatin1(artwork), pixels);
    return element;
}

QFont gameFont(int pointSize)
{
    QFont font(Elements::gameFontFamily());
    font.setPointSize(pointSize);
    font.setBold(true);
    return font;
}

constexpr float StarLeftInView = 2040;
constexpr float StarTopInView = 2160;

} // namespace

Zorbel::Zorbel(Screens &screens, QWidget *parent)
    : Screen(screens, parent)
    , m_random(screens.services().randomSeed)
{
    setWindowTitle(QStringLiteral("Vantix Zorbel"));
    setClientSizePixels(975, 659);
    buildElements();
    buildSidebarAndStar();

    CorrectTimer = new QTimer(this);
    CorrectTimer->setInterval(m_screens.services().roundEndIntervalMs);
    connect(CorrectTimer, &QTimer::timeout, this, &Zorbel::CorrectTimer_Timer);
}

void Zorbel::buildElements()
{
    Background = makePicture(this, "game_background", {975, 659}, 0, 0, 14625, 9885);
    TopToolbar = makePicture(this, "game_title_bar", {826, 111}, 0, 0, 12375, 1660);
    Image1 = makePicture(this, "hint_band", {826, 111}, 0, 2520, 12390, 1665);

    const QFont hintFont = gameFont(42);
    for (int i = 0; i < HintPositions; ++i) {
        const float left = 2160 + i * 1080;
        const float top = i == 0 ? 2760 : 2160;
        HintIMG[i] = makePicture(this, "hint_tile", {65, 77}, left, top, 975, 1155);
        auto *label = new PictureElement(this);
        TwipsPlace::place(label, left, top, 975, 1095);
        label->setText(QStringLiteral("?"));
        label->setFont(hintFont);
        label->setAlignment(Qt::AlignCenter);
        label->setAttribute(Qt::WA_TranslucentBackground);
        HintLBL[i] = label;
        connect(label, &PictureElement::clicked, this, [this, i] { HintLBL_Click(i); });
    }

    const int checkLefts[HintPositions] = {360, 1680, 3120, 4320, 5640, 6960, 8280, 9600};
    for (int i = 0; i < HintPositions; ++i)
        CheckMarkIMG[i] = makePicture(this, "check_mark", {72, 59}, checkLefts[i], 4200, 1080, 885);

    lblWordLetter.append(createSlot(0));
    TwipsPlace::place(lblWordLetter[0], 120, 5160, 1395, 1515);
    imgLetter.append(createTile(0));
    TwipsPlace::place(imgLetter[0], 60, 7440, 960, 1140);
}

void Zorbel::buildSidebarAndStar()
{
    Sidebar = makePicture(this, "sidebar", {152, 655}, 12360, 0, 2270, 9855);
    HintButton = makePicture(Sidebar, "button_hint", {126, 88}, 240, 4320, 1890, 1320);
    PlayWordAgainButton = makePicture(Sidebar, "button_play_word_again", {126, 159}, 240, 5760, 1890, 2385);
    ExitButton = makePicture(Sidebar, "button_exit_game", {126, 88}, 200, 8280, 1890, 1320);

    imgStar = makePicture(this, "star_panel", {565, 430}, 16560, 2040, 8480, 6450);
    PlayAgainButton = makePicture(imgStar, "button_play_again", {404, 112}, 2160, 4560, 6060, 1680);

    EmptyPoolPanel = makePicture(this, "empty_pool_panel", {565, 430}, StarLeftInView, StarTopInView, 8480, 6450);
    EmptyPoolPanel->hide();

    connect(HintButton, &PictureElement::clicked, this, &Zorbel::HintButton_Click);
    connect(PlayWordAgainButton, &PictureElement::clicked, this, &Zorbel::PlayWordAgainButton_Click);
    connect(ExitButton, &PictureElement::clicked, this, &Zorbel::ExitButton_Click);
    connect(PlayAgainButton, &PictureElement::clicked, this, &Zorbel::PlayAgainButton_Click);
}

QLabel *Zorbel::createSlot(int index)
{
    auto *slot = new QLabel(this);
    slot->setObjectName(QStringLiteral("lblWordLetter%1").arg(index));
    slot->setFont(gameFont(48));
    slot->setAlignment(Qt::AlignCenter);
    slot->setFrameStyle(QFrame::Box | QFrame::Plain);
    slot->setLineWidth(1);
    slot->setAutoFillBackground(true);
    QPalette colours = slot->palette();
    colours.setColor(QPalette::Window, QColor(255, 255, 128));
    colours.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
    slot->setPalette(colours);
    return slot;
}

TileElement *Zorbel::createTile(int index)
{
    auto *tile = new TileElement(index, this);
    tile->setObjectName(QStringLiteral("imgLetter%1").arg(index));
    connect(tile, &TileElement::mouseDown, this, &Zorbel::imgLetter_MouseDown);
    connect(tile, &TileElement::mouseMove, this, &Zorbel::imgLetter_MouseMove);
    connect(tile, &TileElement::mouseUp, this, &Zorbel::imgLetter_MouseUp);
    return tile;
}

void Zorbel::bringToFront(QWidget *element)
{
    // Picture boxes (title bar, side bar, star panel) stay above every image and label.
    element->raise();
    for (QWidget *box : {static_cast<QWidget *>(TopToolbar), static_cast<QWidget *>(Sidebar),
                         static_cast<QWidget *>(imgStar), static_cast<QWidget *>(EmptyPoolPanel)})
        box->raise();
}

void Zorbel::setSlotBackColor(QLabel *slot, const QColor &colour)
{
    QPalette colours = slot->palette();
    colours.setColor(QPalette::Window, colour);
    slot->setPalette(colours);
}

void Zorbel::Form_Unload()
{
    // A round-end tick that falls due after the screen is closed must not play applause.
    CorrectTimer->stop();
}

void Zorbel::Form_Load()
{
    CorrectTimer->stop();
    TimeLBL = QStringLiteral("0");
    // The whole pool is copied, however long it is.
    ListOfMP3 = m_screens.get<MainMenu>(ScreenId::MainMenu)->TotalFileNamesList();
    PLAYGAME();
}

void Zorbel::PLAYGAME()
{
    RandomItUp();
    Command1_Click();
    if (m_noWord) {
        showEmptyPool();
        return;
    }
    HowManyLetters();
    imgStar->hide();
    for (PictureElement *check : CheckMarkIMG)
        check->hide();
    for (PictureElement *hint : HintIMG)
        TwipsPlace::setTop(hint, 2760);
    for (PictureElement *hint : HintLBL)
        TwipsPlace::setTop(hint, 2760);
    HintList.clear();
    for (int i = 0; i < HintPositions; ++i) {
        HintIMG[i]->hide();
        HintLBL[i]->hide();
    }
    SetUpHint();
    for (int i = 0; i < HintPositions; ++i)
        LetterLBL_Click(i);
    HintList.clear();
    HintList = HintState::initialHintList(CharNumberLBL);
    Command3_Click();
}

void Zorbel::RandomItUp()
{
    m_random.reseed();
}

void Zorbel::Command1_Click()
{
    if (!ListOfMP3.isEmpty()) {
        const std::optional<int> k = WordChoice::chooseEntry(ListOfMP3, m_random.next());
        if (k) {
            FileChosenLBL = ListOfMP3.at(*k);
            CorrectAnsLBL = WordChoice::wordOf(FileChosenLBL);
        }
        m_noWord = !k.has_value();
    } else {
        m_noWord = true;
    }
    // Without a word that can be finished there is nothing to lay out.
    if (!m_noWord)
        SetUpTheGame();
}

void Zorbel::Command3_Click()
{
    // The shipped recordings' root; the lookup goes on into the user's own recordings.
    PathwayLBL = m_screens.data().recordingRoots().constFirst();
    Command4_Click();
    cmdPlay_Click();
}

void Zorbel::Command4_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::optional<QString> found = findRecording(m_screens.data().recordingRoots(), FileChosenLBL);
    QApplication::restoreOverrideCursor();
    if (found)
        Pathway2 = *found;
}

void Zorbel::cmdPlay_Click()
{
    m_screens.player().Play(Pathway2, false);
}

void Zorbel::SetUpTheGame()
{
    TileElement *tile0 = imgLetter[0];
    const float tileWidth = TwipsPlace::width(tile0);
    const float tileHeight = TwipsPlace::height(tile0);
    const QSize tilePixels(Twips::toPixels(tileWidth), Twips::toPixels(tileHeight));
    const TilePainter painter(tilePixels, devicePixelRatioF(), palette().color(QPalette::ToolTipText));
    const float left0 = TwipsPlace::left(tile0);
    const float top0 = TwipsPlace::top(tile0);
    const float stepX = tileWidth - Twips::fromPixelsX(2);
    const float stepY = tileHeight - Twips::fromPixelsY(2);

    for (int i = 0; i < TileCount; ++i) {
        TileElement *tile = tile0;
        if (i >= 1) {
            tile = createTile(i);
            if (i <= 12)
                TwipsPlace::place(tile, left0 + i * stepX, top0, tileWidth, tileHeight);
            else
                TwipsPlace::place(tile, left0 + (i - 13) * stepX, top0 + stepY, tileWidth, tileHeight);
            imgLetter.append(tile);
            tile->show();
        }
        tile->setPixmap(painter.paint(AnswerCheck::tileLetter(i)));
        bringToFront(tile);
    }

    QLabel *slot0 = lblWordLetter[0];
    SlotHitLeft = Twips::fromPixelsX(4);
    SlotHitTop = Twips::fromPixelsY(4);
    SlotHitRight = TwipsPlace::width(slot0) - Twips::fromPixelsX(4);
    SlotHitBottom = TwipsPlace::height(slot0) - Twips::fromPixelsY(4);
    SelectedSlot = -1;
    slot0->setText(QStringLiteral(" "));
    const int length = int(CorrectAnsLBL.size());
    for (int i = 1; i < length; ++i) {
        QLabel *slot = createSlot(i);
        slot->setText(QStringLiteral(" "));
        TwipsPlace::place(slot, TwipsPlace::left(slot0) + i * (Twips::fromPixelsX(4) + TwipsPlace::width(slot0)),
                          TwipsPlace::top(slot0), TwipsPlace::width(slot0), TwipsPlace::height(slot0));
        lblWordLetter.append(slot);
        slot->show();
        // New slots go under the tiles, as slot 0 is.
        slot->stackUnder(tile0);
    }
    PlayerAnswer = QString(length, QLatin1Char(' '));
    MouseIcon = HandCursor::instance().Picture();
}

void Zorbel::HowManyLetters()
{
    const int n = int(lblWordLetter.size());
    CharNumberLBL = QString::number(n);
    const QList<int> slotLefts = PlacementTable::slotLefts(n);
    const QList<int> hintLefts = PlacementTable::hintLefts(n);
    if (slotLefts.isEmpty())
        return;
    for (int i = 0; i < n; ++i)
        TwipsPlace::setLeft(lblWordLetter[i], slotLefts[i]);
    for (int i = 0; i < n; ++i)
        TwipsPlace::setLeft(HintIMG[i], hintLefts[i]);
    for (int i = 0; i < n; ++i)
        TwipsPlace::setLeft(HintLBL[i], hintLefts[i]);
}

void Zorbel::showEmptyPool()
{
    // Nothing to spell: no slot, no tile, no hint, no sound; only the panel that tells the
    // adult to choose words under Edit Playlist, and the exit button.
    lblWordLetter[0]->hide();
    imgLetter[0]->hide();
    imgStar->hide();
    for (int i = 0; i < HintPositions; ++i) {
        HintIMG[i]->hide();
        HintLBL[i]->hide();
        CheckMarkIMG[i]->hide();
    }
    HintButton->hide();
    PlayWordAgainButton->hide();
    EmptyPoolPanel->show();
    EmptyPoolPanel->raise();
}

void Zorbel::ExitButton_Click()
{
    m_screens.close(ScreenId::Zorbel);
    m_screens.show(ScreenId::Welcome);
}

void Zorbel::closeBoxClicked()
{
    ExitButton_Click();
}
