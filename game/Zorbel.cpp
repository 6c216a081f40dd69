/*
 * Builds the game screen's widgets and wires them to the round (m_round), the drag logic (m_drag)
 * and the typing cursor (m_typing). Input from tiles, slots, hint labels and sidebar buttons goes
 * to the round or the drag. The round answers with slotChanged, hintChanged, roundEndStarted and
 * wordWon, which the show methods turn into captions, visibility, stacking and sound signals.
 * After construction only tile 0 and slot 0 exist. Form_Load then either lays out the whole word
 * through showWord or shows the empty-pool panel.
 */
#include "Zorbel.h"

#include "AccessibleElement.h"
#include "AnswerCheck.h"
#include "Elements.h"
#include "GameSettings.h"
#include "Screens.h"
#include "SlotElement.h"
#include "TileElement.h"
#include "TilePainter.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTimer>

using namespace ZorbelLayout;

namespace {

// Point sizes of the screen's lettering: hint letters, slot letters and tile letters.
constexpr int HintFontPoints = 42;
constexpr int SlotFontPoints = 48;
constexpr int TileFontPoints = 36;

} // namespace

// m_round is built from the setup's seed function, so the setup decides what each reseed yields.
Zorbel::Zorbel(Screens &screens, ZorbelSetup setup, QWidget *parent)
    : Screen(screens, parent)
    , m_setup(std::move(setup))
    , m_round(m_setup.randomSeed)
{
    m_round.setWordPicker(m_setup.wordPicker);
    setWindowTitle(QStringLiteral("Vantix Zorbel"));
    setClientSizePixels(Art::GameBackground.pixels);
    buildElements();
    buildSidebarAndStar();

    // The timer must exist before the round's signals are connected, because roundEndStarted is
    // connected straight to its start slot.
    CorrectTimer = new QTimer(this);
    CorrectTimer->setInterval(m_setup.roundEndIntervalMs);
    connect(CorrectTimer, &QTimer::timeout, this, &Zorbel::CorrectTimer_Timer);

    // Whoever changed the round (a drag, a key, a screen reader), the screen shows it.
    connect(&m_round, &ZorbelRound::slotChanged, this, &Zorbel::showSlotChange);
    // qOverload selects start() without an interval, so the interval set above is kept.
    connect(&m_round, &ZorbelRound::roundEndStarted, CorrectTimer, qOverload<>(&QTimer::start));
    connect(&m_round, &ZorbelRound::hintChanged, this, &Zorbel::showHints);
    connect(&m_round, &ZorbelRound::wordWon, this, &Zorbel::showWin);

    // A tap-to-place function in the setup takes precedence over the stored setting.
    m_tapToPlace = m_setup.tapToPlace ? m_setup.tapToPlace() : tapToPlaceSetting();
    prepareKeysAndReaders();
}

void Zorbel::buildElements()
{
    Background = PictureElement::makeAt(this, pictures(), Art::GameBackground, 0, 0);
    TopToolbar = PictureElement::makeAt(this, pictures(), Art::GameTitleBar, 0, 0);
    Image1 = PictureElement::make(this, pictures(), Art::HintBand, {0, 2520, 12390, 1665});

    const QFont hintFont = m_screens.gameFont().font(HintFontPoints);
    // Each of the MaxLetters hint tiles and labels is made once, with its place and caption read
    // from the round. showHints later moves, relabels and shows them.
    for (int i = 0; i < MaxLetters; ++i) {
        const TwipsRect place = m_round.hintPlace(i);
        HintIMG[i] = PictureElement::make(this, pictures(), Art::HintTile, place);
        auto *label = new PictureElement(this);
        // The press action registered here runs the same HintLBL_Click as the mouse click
        // connected below.
        addControl(label, QStringLiteral("hint %1").arg(i + 1), [this, i] { HintLBL_Click(i); });
        // The label spans the hint tile's width but only HintLetterHeight, not the tile's height.
        Placement::place(label, {place.left, place.top, place.width, HintLetterHeight});
        label->setText(m_round.hintCaption(i));
        label->setFont(hintFont);
        label->setAlignment(Qt::AlignCenter);
        label->setAttribute(Qt::WA_TranslucentBackground);
        HintLBL[i] = label;
        connect(label, &PictureElement::clicked, this, [this, i] { HintLBL_Click(i); });
    }

    // Check marks start at fixed Lefts; showCheckMarks moves them to the round's Lefts and shows
    // only those the round marks.
    for (int i = 0; i < MaxLetters; ++i)
        CheckMarkIMG[i] = PictureElement::make(this, pictures(), Art::CheckMark,
                                               {CheckMarkLefts[i], CheckMarkTop, CheckMarkWidth, CheckMarkHeight});

    // Only index 0 of slots and tiles is made here; showWord reuses both and adds the rest.
    lblWordLetter.append(createSlot(0));
    Placement::place(lblWordLetter[0], m_round.slotPlace(0));
    imgLetter.append(createTile(0));
    Placement::place(imgLetter[0], m_drag.tilePlace(0));
}

void Zorbel::buildSidebarAndStar()
{
    Sidebar =
        PictureElement::makeAt(this, pictures(), Art::Sidebar, ZorbelLayout::Sidebar.left, ZorbelLayout::Sidebar.top);
    // These places are relative to the sidebar, which is their parent.
    HintButton = PictureElement::make(Sidebar, pictures(), Art::ButtonHint, {240, 4320, 1890, 1320});
    PlayWordAgainButton = PictureElement::make(Sidebar, pictures(), Art::ButtonPlayWordAgain, {240, 5760, 1890, 2385});
    ExitButton = PictureElement::make(Sidebar, pictures(), Art::ButtonExitGame, {200, 8280, 1890, 1320});

    imgStar = PictureElement::make(this, pictures(), Art::StarPanel, StarOutOfSight);
    // As a child of the star panel, the Play Again button moves and hides with it.
    PlayAgainButton = PictureElement::make(imgStar, pictures(), Art::ButtonPlayAgain, {2160, 4560, 6060, 1680});

    // The empty-pool panel starts hidden; only showEmptyPool shows it.
    EmptyPoolPanel = PictureElement::make(this, pictures(), Art::EmptyPoolPanel, StarInView);
    EmptyPoolPanel->hide();

    connect(HintButton, &PictureElement::clicked, this, &Zorbel::HintButton_Click);
    connect(PlayWordAgainButton, &PictureElement::clicked, this, &Zorbel::PlayWordAgainButton_Click);
    connect(ExitButton, &PictureElement::clicked, this, &Zorbel::ExitButton_Click);
    connect(PlayAgainButton, &PictureElement::clicked, this, &Zorbel::PlayAgainButton_Click);
}

QLabel *Zorbel::createSlot(int index)
{
    auto *slot = new SlotElement(index, this);
    slot->setObjectName(QStringLiteral("lblWordLetter%1").arg(index));
    slot->setFont(m_screens.gameFont().font(SlotFontPoints));
    slot->setAlignment(Qt::AlignCenter);
    slot->setFrameStyle(QFrame::Box | QFrame::Plain);
    slot->setLineWidth(1);
    // Without auto-fill the label would not paint its Window colour, and neither the yellow fill
    // nor the drag highlight would show.
    slot->setAutoFillBackground(true);
    QPalette colours = slot->palette();
    colours.setColor(QPalette::Window, QColor(255, 255, 128));
    colours.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
    slot->setPalette(colours);
    // Named by nameSlots once the word is laid out.
    addControl(slot, QString(), [this, index] {
        m_typing.select(index);
        showSelection();
    });
    connect(slot, &SlotElement::tapped, this, &Zorbel::slotTapped);
    return slot;
}

TileElement *Zorbel::createTile(int index)
{
    auto *tile = new TileElement(index, this);
    tile->setObjectName(QStringLiteral("imgLetter%1").arg(index));
    connect(tile, &TileElement::mouseDown, this, &Zorbel::imgLetter_MouseDown);
    connect(tile, &TileElement::mouseMove, this, &Zorbel::imgLetter_MouseMove);
    connect(tile, &TileElement::mouseUp, this, &Zorbel::imgLetter_MouseUp);
    connect(tile, &TileElement::tapped, this, &Zorbel::tileTapped);
    // The letter follows from the index alone, so tile i always carries the same letter; its press
    // action types that letter.
    const QChar letter = AnswerCheck::tileLetter(index);
    addControl(tile, QStringLiteral("letter %1").arg(letter), [this, letter] { typeLetter(letter); });
    return tile;
}

void Zorbel::bringToFront(QWidget *element)
{
    // Picture boxes (title bar, side bar, star panel) stay above every image and label.
    element->raise();
    // Raised in this order after the element, so the empty-pool panel ends on top.
    for (QWidget *box : {static_cast<QWidget *>(TopToolbar), static_cast<QWidget *>(Sidebar),
                         static_cast<QWidget *>(imgStar), static_cast<QWidget *>(EmptyPoolPanel)})
        box->raise();
}

void Zorbel::setSlotBackColor(QLabel *slot, const QColor &colour)
{
    // The palette is copied and only its Window colour changed, so the slot keeps its letter
    // colour.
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
    // Stopping first keeps a timer still running from being started over into the new word.
    CorrectTimer->stop();
    const QStringList pool = m_setup.wordPool ? m_setup.wordPool() : QStringList();
    if (!m_round.startWord(pool)) {
        showEmptyPool();
        return;
    }
    showWord();
    // wordStarted is emitted only when a word was started.
    Q_EMIT wordStarted(m_round.FileChosenLBL());
}

bool Zorbel::tapToPlaceSetting()
{
    return GameSettings().tapToPlace();
}

QList<QPixmap> Zorbel::tilePictures(Screens &screens, const QPalette &palette, qreal devicePixelRatio)
{
    PictureCache &pictures = screens.pictures();
    // Tiles take their size from Tile0's pixel rectangle and draw their letters in the palette's
    // ToolTipText colour.
    const TilePainter painter(
        Placement::pixels(ZorbelLayout::Tile0).size(), devicePixelRatio, palette.color(QPalette::ToolTipText),
        screens.gameFont().font(TileFontPoints),
        pictures.picture(QString::fromLatin1(Art::LetterTile.name), Art::LetterTile.pixels, devicePixelRatio));
    QList<QPixmap> tiles;
    tiles.reserve(TileCount);
    for (int i = 0; i < TileCount; ++i) {
        // Every word start shows the same 26 tiles: each is drawn once per run.
        const QChar letter = AnswerCheck::tileLetter(i);
        // The key names the letter, size, ratio, colour and font family, so a change in any of
        // them gives a separately drawn picture.
        tiles.append(pictures.drawnOnce(painter.key(letter), [&] { return painter.paint(letter); }));
    }
    return tiles;
}

void Zorbel::prepareLettering(Screens &screens, qreal devicePixelRatio)
{
    // The first paint of the hint and slot letters would rasterise their glyphs; drawn
    // once off screen, they are ready in the glyph cache.
    QImage scratch(QSize(200, 100) * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    scratch.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&scratch);
    const QString letters = QStringLiteral("? abcdefghijklmnopqrstuvwxyz");
    // Tile letters are painted by tilePictures, so only the hint and slot sizes are drawn here.
    for (const int points : {HintFontPoints, SlotFontPoints}) {
        painter.setFont(screens.gameFont().font(points));
        painter.drawText(QPointF(0, 60), letters);
    }
}

void Zorbel::showWord()
{
    const QList<QPixmap> tiles = tilePictures(m_screens, palette(), devicePixelRatioF());
    for (int i = 0; i < TileCount; ++i) {
        // Index 0 reuses the tile made by buildElements; every later index gets a new tile on each
        // call.
        TileElement *tile = imgLetter[0];
        if (i >= 1) {
            tile = createTile(i);
            Placement::place(tile, m_drag.tilePlace(i));
            imgLetter.append(tile);
            tile->show();
        }
        tile->setPixmap(tiles[i]);
        // Tiles are raised in index order, so a later tile lies over an earlier one, and the
        // picture boxes over all of them.
        bringToFront(tile);
    }

    for (int i = 0; i < m_round.slotCount(); ++i) {
        // Slot 0 is reused; slots 1 to slotCount-1 are created for this word.
        QLabel *slot = i == 0 ? lblWordLetter[0] : createSlot(i);
        slot->setText(m_round.slotCaption(i));
        Placement::place(slot, m_round.slotPlace(i));
        if (i >= 1) {
            lblWordLetter.append(slot);
            slot->show();
            // New slots go under the tiles, as slot 0 is.
            slot->stackUnder(imgLetter[0]);
        }
    }
    // The hand cursor is kept for imgLetter_MouseDown, which sets it only when a picture exists.
    MouseIcon = m_screens.handCursor().Picture();
    showStar();
    showCheckMarks();
    showHints();
    // Slots are named only now that all of them exist and carry their captions.
    nameSlots();
    setTabOrder();
}

void Zorbel::showHints()
{
    for (int i = 0; i < MaxLetters; ++i) {
        const TwipsRect place = m_round.hintPlace(i);
        Placement::move(HintIMG[i], place.left, place.top);
        Placement::move(HintLBL[i], place.left, place.top);
        HintLBL[i]->setText(m_round.hintCaption(i));
        // Only the first hintsInView hints show; with 3 in view, indices 3 to 7 are hidden.
        HintIMG[i]->setVisible(i < m_round.hintsInView());
        HintLBL[i]->setVisible(i < m_round.hintsInView());
    }
    HintButton->setVisible(m_round.hintButtonShown());
    nameHints();
}

void Zorbel::showCheckMarks()
{
    for (int i = 0; i < MaxLetters; ++i) {
        Placement::move(CheckMarkIMG[i], m_round.checkMarkLeft(i), CheckMarkTop);
        CheckMarkIMG[i]->setVisible(m_round.checkMarkShown(i));
    }
}

void Zorbel::showStar()
{
    Placement::move(imgStar, m_round.starPlace().left, m_round.starPlace().top);
    imgStar->setVisible(m_round.starFlag());
}

void Zorbel::showSlotChange(const ZorbelRound::SlotChange &change)
{
    // value gives nullptr for an index outside the list, including -1, so no caption is written
    // then.
    if (QLabel *slot = lblWordLetter.value(change.slot))
        slot->setText(change.caption);
    showStar();
    showCheckMarks();
    nameSlots();
    // The correct sound starts once for every right slot; each start restarts it.
    for (int i = 0; i < change.chimes; ++i)
        Q_EMIT letterRight();
    // Only a single character from a to z counts as placed; an empty or longer caption emits no
    // letterPlaced.
    const QChar placed = change.caption.size() == 1 ? change.caption.at(0) : QChar();
    if (placed >= QLatin1Char('a') && placed <= QLatin1Char('z'))
        Q_EMIT letterPlaced(placed, change.chimes > 0);
}

void Zorbel::showWin()
{
    // Stopping before the star shows means no further round-end tick follows the win.
    CorrectTimer->stop();
    showStar();
    // The star panel is raised over every tile and slot, which bringToFront may have lifted.
    imgStar->raise();
    Q_EMIT wordWon();
}

void Zorbel::showEmptyPool()
{
    // Nothing to spell: no slot, no tile, no hint, no sound; only the panel that tells the
    // adult to choose words under Edit Playlist, and the exit button.
    lblWordLetter[0]->hide();
    // Only index 0 exists when no word was started, so hiding it hides every slot and tile.
    imgLetter[0]->hide();
    imgStar->hide();
    for (int i = 0; i < MaxLetters; ++i) {
        HintIMG[i]->hide();
        HintLBL[i]->hide();
        CheckMarkIMG[i]->hide();
    }
    HintButton->hide();
    PlayWordAgainButton->hide();
    EmptyPoolPanel->show();
    EmptyPoolPanel->raise();
}

void Zorbel::imgLetter_MouseDown(int Index, float X, float Y)
{
    m_drag.imgLetter_MouseDown(Index, X, Y);
    // With no hand picture the cursor stays as it was.
    if (MouseIcon)
        setCursor(*MouseIcon);
    // The held tile passes over the slots and the other tiles.
    if (TileElement *tile = imgLetter.value(Index))
        bringToFront(tile);
}

void Zorbel::imgLetter_MouseMove(int Index, float X, float Y)
{
    const std::optional<QList<bool>> highlighted = m_drag.imgLetter_MouseMove(Index, X, Y);
    TileElement *tile = imgLetter.value(Index);
    // With no highlight list or no tile at Index, neither the tile nor the slots change.
    if (!highlighted || !tile)
        return;
    Placement::move(tile, m_drag.tilePlace(Index).left, m_drag.tilePlace(Index).top);
    const QColor highlight = palette().color(QPalette::Highlight);
    // The desktop's window background, the colour of a text field: white on most desktops.
    const QColor window = palette().color(QPalette::Base);
    // Both sizes bound the loop, so a shorter highlight list leaves the remaining slots as they
    // are.
    for (int i = 0; i < lblWordLetter.size() && i < highlighted->size(); ++i)
        setSlotBackColor(lblWordLetter[i], highlighted->at(i) ? highlight : window);
}

void Zorbel::imgLetter_MouseUp(int Index, float, float)
{
    // The round reports the placement itself; the screen shows it through showSlotChange.
    const ZorbelRound::SlotChange change = m_drag.imgLetter_MouseUp(Index);
    // After release the tile goes to whatever place the drag now holds for it.
    if (TileElement *tile = imgLetter.value(Index))
        Placement::move(tile, m_drag.tilePlace(Index).left, m_drag.tilePlace(Index).top);
    unsetCursor();
    // The slot the letter went into loses its light.
    if (QLabel *slot = lblWordLetter.value(change.slot))
        setSlotBackColor(slot, palette().color(QPalette::Base));
}

void Zorbel::CorrectTimer_Timer()
{
    // The round reports the win, which showWin mirrors.
    m_round.CorrectTimer_Timer();
}

void Zorbel::PlayAgainButton_Click()
{
    // The program closes this screen (deleted once the click has been handled) and shows
    // a new one, which starts the next word from its initial state.
    Q_EMIT intentRaised(ScreenIntent::PlayAgain);
}

void Zorbel::PlayWordAgainButton_Click()
{
    // With no word, as after an empty pool, there is nothing to play again.
    if (m_round.hasWord())
        Q_EMIT wordAgainRequested();
}

void Zorbel::ExitButton_Click()
{
    Q_EMIT intentRaised(ScreenIntent::Exit);
}

void Zorbel::closeBoxClicked()
{
    // Closing the window does exactly what the exit button does.
    ExitButton_Click();
}

void Zorbel::HintButton_Click()
{
    // The round reports any change through hintChanged, which showHints mirrors.
    m_round.HintButton_Click();
}

void Zorbel::HintLBL_Click(int Index)
{
    m_round.HintLBL_Click(Index);
}
