#include "app/Welcome.h"

#include "app/Elements.h"
#include "app/Screens.h"

Welcome::Welcome(Screens &screens, QWidget *parent)
    : Screen(screens, parent)
{
    setWindowTitle(QStringLiteral("Welcome"));
    setClientSizePixels(702, 635);

    Elements::makePicture(this, "welcome_background", {702, 636}, 0, 0, 10530, 9540);

    Image1 = Elements::makePicture(this, "welcome_banner", {702, 89}, 0, 0, 10530, 1335);
    PlayGameButton = Elements::makePicture(this, "button_play_game", {457, 80}, 0, 2400, 6855, 1200);
    Editbutton = Elements::makePicture(this, "button_edit_playlist", {457, 80}, 0, 4080, 6855, 1200);
    ExitButton = Elements::makePicture(this, "button_exit_welcome", {457, 80}, 0, 7560, 6855, 1200);
    Version1 = Elements::makePicture(this, "version_badge", {132, 77}, 8400, 8280, 1980, 1155);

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
