#include "Welcome.h"

#include "Elements.h"
#include "HoldGate.h"
#include "ScreenFocusRing.h"
#include "Screens.h"

namespace {

// The client area of the design; the background picture is one row taller and is cut.
constexpr TwipsRect ClientArea{0, 0, 10530, 9525};
// 44 pixels high, as every control is, and still clear of the banner and Play Game.
constexpr TwipsRect GrownUpsGatePlace{8700, 1500, 1650, 660};

} // namespace

Welcome::Welcome(Screens &screens, QWidget *parent)
    : Screen(screens, parent)
{
    setWindowTitle(QStringLiteral("Welcome"));
    setClientSizePixels(Placement::pixels(ClientArea).size());

    PictureElement::makeAt(this, pictures(), Art::WelcomeBackground, 0, 0);

    Image1 = PictureElement::make(this, pictures(), Art::WelcomeBanner, {0, 0, 10530, 1335});
    PlayGameButton = PictureElement::make(this, pictures(), Art::ButtonPlayGame, {0, 2400, 6855, 1200});
    Editbutton = PictureElement::make(this, pictures(), Art::ButtonEditPlaylist, {0, 4080, 6855, 1200});
    ExitButton = PictureElement::make(this, pictures(), Art::ButtonExitWelcome, {0, 7560, 6855, 1200});
    Version1 = PictureElement::make(this, pictures(), Art::VersionBadge, {8400, 8280, 1980, 1155});

    // Under the banner and right of the buttons, where the background shows nothing else:
    // none of the screen's own elements moves for it.
    grownUpsGate = new HoldGate(this);
    Placement::place(grownUpsGate, GrownUpsGatePlace);
    QFont lettering = screens.gameFont().font(10);
    grownUpsGate->setFont(lettering);
    connect(grownUpsGate, &HoldGate::passed, this, [this] { Q_EMIT intentRaised(ScreenIntent::GrownUps); });

    for (PictureElement *button : {PlayGameButton, Editbutton, ExitButton})
        button->setCursor(Qt::PointingHandCursor);
    PlayGameButton->makeButton(QStringLiteral("Play Game"));
    Editbutton->makeButton(QStringLiteral("Edit Playlist"));
    ExitButton->makeButton(QStringLiteral("Exit"));
    new ScreenFocusRing(this);
    // The child's three buttons come first for Tab; the adults' gate after them.
    setTabOrder(ExitButton, grownUpsGate);

    connect(PlayGameButton, &PictureElement::clicked, this, &Welcome::PlayGameButton_Click);
    connect(Editbutton, &PictureElement::clicked, this, &Welcome::Editbutton_Click);
    connect(ExitButton, &PictureElement::clicked, this, &Welcome::ExitButton_Click);
}

void Welcome::Form_Load()
{
    // The program loads the list-selection screen here, hidden, so that its load step
    // reads the saved choices and builds the word pool before this screen is seen.
    Q_EMIT loadStepReached();
}

void Welcome::PlayGameButton_Click()
{
    Q_EMIT intentRaised(ScreenIntent::Play);
}

void Welcome::Editbutton_Click()
{
    Q_EMIT intentRaised(ScreenIntent::Edit);
}

void Welcome::ExitButton_Click()
{
    Q_EMIT intentRaised(ScreenIntent::Exit);
}

void Welcome::closeBoxClicked()
{
    ExitButton_Click();
}
