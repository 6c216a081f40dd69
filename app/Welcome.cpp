#include "Welcome.h"

#include "Elements.h"
#include "Screens.h"

Welcome::Welcome(Screens &screens, QWidget *parent)
    : Screen(screens, parent)
{
    setWindowTitle(QStringLiteral("Welcome"));
    setClientSizePixels({702, 635});

    PictureElement::make(this, pictures(), Art::WelcomeBackground, {0, 0, 10530, 9540});

    Image1 = PictureElement::make(this, pictures(), Art::WelcomeBanner, {0, 0, 10530, 1335});
    PlayGameButton = PictureElement::make(this, pictures(), Art::ButtonPlayGame, {0, 2400, 6855, 1200});
    Editbutton = PictureElement::make(this, pictures(), Art::ButtonEditPlaylist, {0, 4080, 6855, 1200});
    ExitButton = PictureElement::make(this, pictures(), Art::ButtonExitWelcome, {0, 7560, 6855, 1200});
    Version1 = PictureElement::make(this, pictures(), Art::VersionBadge, {8400, 8280, 1980, 1155});

    for (PictureElement *button : {PlayGameButton, Editbutton, ExitButton})
        button->setCursor(Qt::PointingHandCursor);

    connect(PlayGameButton, &PictureElement::clicked, this, &Welcome::PlayGameButton_Click);
    connect(Editbutton, &PictureElement::clicked, this, &Welcome::Editbutton_Click);
    connect(ExitButton, &PictureElement::clicked, this, &Welcome::ExitButton_Click);
}

void Welcome::Form_Load()
{
    // The list-selection screen is loaded now and stays hidden, so that its load step
    // reads the saved choices and builds the word pool before this screen is seen. It is
    // loaded without being mapped, so no window flashes up at start.
    m_screens.screen(ScreenId::MainMenu);
    m_screens.hide(ScreenId::MainMenu);
}

void Welcome::PlayGameButton_Click()
{
    m_screens.show(ScreenId::Zorbel);
    m_screens.hide(ScreenId::Welcome);
}

void Welcome::Editbutton_Click()
{
    m_screens.show(ScreenId::MainMenu);
}

void Welcome::ExitButton_Click()
{
    m_screens.close(ScreenId::Welcome);
    m_screens.close(ScreenId::Zorbel);
    m_screens.close(ScreenId::MainMenu);
}

void Welcome::closeBoxClicked()
{
    ExitButton_Click();
}
