#pragma once

#include "Artwork.h"
#include "DragTracker.h"
#include "Screen.h"
#include "SlotCursor.h"
#include "ZorbelRound.h"

#include <QCursor>
#include <QList>
#include <QPixmap>

#include <array>
#include <functional>
#include <optional>

class PictureElement;
class QLabel;
class QTimer;
class TileElement;

// What the game screen needs from outside: the current word pool, the seeds of its random
// draws and the round-end wait.
struct ZorbelSetup
{
    std::function<QStringList()> wordPool;
    std::function<quint32()> randomSeed;
    int roundEndIntervalMs = 1000;
    // Whether a tap on a tile places its letter and a tap on a slot selects it; without
    // it, tapToPlaceSetting().
    std::function<bool()> tapToPlace;
    // Chooses each word among the pool's finishable words; none (the default): uniformly.
    WordChoice::Picker wordPicker;
};

// The game screen: one round per load, from the spoken word to the star panel. The round's
// state and rules are in ZorbelRound and the drag in DragTracker; the screen builds its
// elements, forwards every event to them, mirrors each change the round reports, and tells
// the program what happened so that it can play the sounds.
class Zorbel : public Screen
{
    Q_OBJECT
public:
    explicit Zorbel(Screens &screens, ZorbelSetup setup, QWidget *parent = nullptr);
    ~Zorbel() override;

    // The 26 letter tiles' pictures as the game screen shows them at a device pixel ratio,
    // each drawn once per run and kept by the registry's picture cache; called ahead of the
    // first word, it takes their drawing off that word's start.
    static QList<QPixmap> tilePictures(Screens &screens, const QPalette &palette, qreal devicePixelRatio);

    // Draws the hint and slot lettering once off screen, so that the first word's paint
    // finds its glyphs ready.
    static void prepareLettering(Screens &screens, qreal devicePixelRatio);

    // The per-user setting "input/tapToPlace" in the game's settings file (GameSettings);
    // off unless an adult or the system's default turned it on.
    static bool tapToPlaceSetting();

    // The pictures a word start shows, for reading them ahead before the first one.
    static constexpr std::array<Artwork, 12> Pictures{{
        Art::GameBackground,
        Art::GameTitleBar,
        Art::HintBand,
        Art::HintTile,
        Art::LetterTile,
        Art::CheckMark,
        Art::Sidebar,
        Art::ButtonHint,
        Art::ButtonPlayWordAgain,
        Art::ButtonExitGame,
        Art::StarPanel,
        Art::ButtonPlayAgain,
    }};

    void Form_Load() override;
    void Form_Unload() override;

    // Dragging and checking; X and Y in twips relative to the tile.
    void imgLetter_MouseDown(int Index, float X, float Y);
    void imgLetter_MouseMove(int Index, float X, float Y);
    void imgLetter_MouseUp(int Index, float X, float Y);

    // Round end, replay and hints.
    void CorrectTimer_Timer();
    void PlayAgainButton_Click();
    void PlayWordAgainButton_Click();
    void ExitButton_Click();
    void HintButton_Click();
    void HintLBL_Click(int Index);

    const ZorbelRound &round() const { return m_round; }
    const DragTracker &drag() const { return m_drag; }
    // The slot typing goes to.
    const SlotCursor &typing() const { return m_typing; }

    // A letter typed, a tile tapped or pressed by a screen reader: it goes to the selected
    // slot, or the first empty one, as a drop there would.
    void typeLetter(QChar letter);

    // True when the pool held no word that can be finished: the screen then shows only
    // the panel that sends the adult to Edit Playlist, and its exit button.
    bool hasNoWord() const { return !m_round.hasWord(); }

    // Elements in view.
    PictureElement *Background = nullptr;
    PictureElement *TopToolbar = nullptr;
    PictureElement *Image1 = nullptr;
    std::array<PictureElement *, ZorbelRound::MaxLetters> HintIMG{};
    std::array<PictureElement *, ZorbelRound::MaxLetters> HintLBL{};
    std::array<PictureElement *, ZorbelRound::MaxLetters> CheckMarkIMG{};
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

    // The custom pointer shown while a tile is held.
    std::optional<QCursor> MouseIcon;

Q_SIGNALS:
    // A new word is laid out: its recording (a bare file name) is to be heard.
    void wordStarted(const QString &fileName);
    void wordAgainRequested();
    // One slot holds its right letter; emitted once per such slot after every drop.
    void letterRight();
    // A letter a to z went into a slot, by any input; emitted after the placement's
    // letterRight signals. chimed: at least one of them was emitted.
    void letterPlaced(QChar letter, bool chimed);
    void wordWon();

protected:
    void closeBoxClicked() override;
    // Letters, Left and Right, Backspace, Enter or Space on the focused element, Enter for
    // Play again, Escape for Exit, and the Hint and Play word again keys.
    void keyPressEvent(QKeyEvent *event) override;
    // Enter on any control while the star panel shows.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildElements();
    void buildSidebarAndStar();
    QLabel *createSlot(int index);
    TileElement *createTile(int index);
    void bringToFront(QWidget *element);
    void setSlotBackColor(QLabel *slot, const QColor &colour);
    void showWord();
    void showSlotChange(const ZorbelRound::SlotChange &change);
    void showHints();
    void showCheckMarks();
    void showStar();
    void showWin();
    void showEmptyPool();
    void prepareKeysAndReaders();
    void setTabOrder();
    // Makes element a control for the keyboard and screen readers (AccessibleElement),
    // whose press does what its click does.
    void addControl(QWidget *element, const QString &name, std::function<void()> press);
    bool starPanelShows() const;
    void showSelection();
    void nameSlots();
    void nameHints();
    void tileTapped(int Index);
    void slotTapped(int Index);

    ZorbelSetup m_setup;
    ZorbelRound m_round;
    DragTracker m_drag{m_round};
    SlotCursor m_typing{m_round};
    bool m_tapToPlace = false;
    // Cut when the screen goes: focus moves while its widgets are torn down, after the
    // Zorbel part of it is gone.
    QMetaObject::Connection m_focusFollower;
};
