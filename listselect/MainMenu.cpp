#include "listselect/MainMenu.h"

#include "app/Elements.h"
#include "app/Screens.h"

#include <QListWidget>

namespace {

struct TileArt
{
    const char *plain;
    const char *checked;
    int left;
    int top;
};

// The grade tiles inside the Dolch panel, in grade order.
constexpr TileArt GradeTiles[ListSelection::GradeCount] = {
    {"dolch_prek", "dolch_prek_checked", 120, 1320},
    {"dolch_k", "dolch_k_checked", 2160, 1320},
    {"dolch_1", "dolch_1_checked", 4200, 1320},
    {"dolch_2", "dolch_2_checked", 120, 3000},
    {"dolch_3", "dolch_3_checked", 2160, 3000},
};

constexpr int PanelOutOfSightLeft = 15360;
constexpr int PanelInViewLeft = 2760;
constexpr int PanelTop = 3720;


PictureElement *makeButton(QWidget *parent, const char *artwork, QSize pixels, int left, int top, int width,
                           int height)
{
    PictureElement *button = Elements::makePicture(parent, artwork, pixels, left, top, width, height);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

MainMenu::MainMenu(Screens &screens, QWidget *parent)
    : Screen(screens, parent)
    , m_lists(screens.appFolder())
{
    setWindowTitle(QStringLiteral("Vantix Zorbel"));
    setClientSizePixels(976, 659);

    Elements::makePicture(this, "menu_background", {976, 659}, 0, 0, 14640, 9885);

    Image1 = Elements::makePicture(this, "menu_banner", {976, 109}, 0, 0, 14640, 1635);

    Picture1 = Elements::makePicture(this, "dolch_panel", {413, 321}, 120, 1800, 6195, 4815);
    for (int grade = 0; grade < ListSelection::GradeCount; ++grade) {
        const TileArt &art = GradeTiles[grade];
        checkedTiles[grade] = makeButton(Picture1, art.checked, {128, 109}, art.left, art.top, 1920, 1635);
        uncheckTiles[grade] = makeButton(Picture1, art.plain, {128, 109}, art.left, art.top, 1920, 1635);
        checkedTiles[grade]->hide();
        uncheckTiles[grade]->hide();
        connect(checkedTiles[grade], &PictureElement::clicked, this, [this, grade] { gradeTileClicked(grade, true); });
        connect(uncheckTiles[grade], &PictureElement::clicked, this, [this, grade] { gradeTileClicked(grade, false); });
    }

    WordFamilyBACK = Elements::makePicture(this, "family_panel", {413, 494}, 8280, 1800, 6195, 7410);
    Image2 = Elements::makePicture(WordFamilyBACK, "family_instruction", {413, 139}, 0, 960, 6195, 2085);

    UsingList = new QListWidget(WordFamilyBACK);
    Elements::placeTwips(UsingList, 160, 3120, 5895, 2850);
    // One click toggles one entry; any number can be chosen.
    UsingList->setSelectionMode(QAbstractItemView::MultiSelection);
    QFont listFont(Elements::gameFontName());
    listFont.setPointSize(24);
    listFont.setBold(true);
    UsingList->setFont(listFont);
    UsingList->setStyleSheet(QStringLiteral(
        "QListWidget { background: rgb(128, 255, 255); color: rgb(0, 0, 192); border: 2px solid rgb(0, 0, 128); }"
        "QListWidget::item:selected { background: rgb(0, 0, 192); color: white; }"));
    connect(UsingList, &QListWidget::itemSelectionChanged, this, &MainMenu::takeFamilyChoices);

    SaveChoicesButton = makeButton(WordFamilyBACK, "button_save_choices", {357, 78}, 480, 6120, 5355, 1170);
    GoBackButton = makeButton(this, "button_go_back", {214, 95}, 120, 8280, 3210, 1425);

    SaveCompleteIMG = Elements::makePicture(this, "save_complete_panel", {590, 310}, PanelOutOfSightLeft, PanelTop, 8850, 4650);
    OkButton = makeButton(SaveCompleteIMG, "button_ok", {224, 105}, 2640, 2040, 3360, 1575);

    connect(SaveChoicesButton, &PictureElement::clicked, this, &MainMenu::SaveChoicesButton_Click);
    connect(GoBackButton, &PictureElement::clicked, this, &MainMenu::GoBackButton_Click);
    connect(OkButton, &PictureElement::clicked, this, &MainMenu::OkButton_Click);
}

void MainMenu::Form_Load()
{
    // The game screen copies the pool only when it loads, so an open one is closed before
    // the pool is listed.
    m_lists.loadStep([this] { m_screens.close(ScreenId::Zorbel); });
    showFamilies();
    showGradeTiles();
    SaveCompleteIMG->hide();
}

void MainMenu::showEvent(QShowEvent *event)
{
    // The font files are loaded when the list is first seen: this screen is loaded hidden
    // at start-up, and the start screen shows no text, so setting up fonts there would
    // only delay it.
    Elements::gameFontFamily();
    Screen::showEvent(event);
}

void MainMenu::SaveChoicesButton_Click()
{
    m_lists.writeChoices();
    Elements::moveTwips(SaveCompleteIMG, PanelInViewLeft, PanelTop);
    SaveCompleteIMG->show();
    SaveCompleteIMG->raise();
    m_lists.rebuildPool();
    showFamilyChoices();
}

void MainMenu::OkButton_Click()
{
    SaveCompleteIMG->hide();
}

void MainMenu::GoBackButton_Click()
{
    m_screens.hide(ScreenId::MainMenu);
}

void MainMenu::CmdPlayGame_Click()
{
    m_screens.hide(ScreenId::MainMenu);
    m_screens.show(ScreenId::Zorbel);
}

void MainMenu::closeBoxClicked()
{
    GoBackButton_Click();
}

void MainMenu::gradeTileClicked(int grade, bool checked)
{
    m_lists.gradeTileClicked(grade, checked);
    showFamilyChoices();
    showGradeTiles();
}

void MainMenu::showFamilies()
{
    m_showingChoices = true;
    UsingList->clear();
    for (const ListSelection::FamilyEntry &entry : std::as_const(m_lists.UsingList))
        UsingList->addItem(entry.text);
    m_showingChoices = false;
    showFamilyChoices();
}

void MainMenu::showFamilyChoices()
{
    m_showingChoices = true;
    for (int i = 0; i < m_lists.UsingList.size() && i < UsingList->count(); ++i)
        UsingList->item(i)->setSelected(m_lists.UsingList[i].selected);
    UsingList->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
    m_showingChoices = false;
}

void MainMenu::showGradeTiles()
{
    for (int grade = 0; grade < ListSelection::GradeCount; ++grade) {
        checkedTiles[grade]->setVisible(m_lists.CheckedTileVisible[grade]);
        uncheckTiles[grade]->setVisible(m_lists.UncheckTileVisible[grade]);
    }
}

void MainMenu::takeFamilyChoices()
{
    if (m_showingChoices)
        return;
    for (int i = 0; i < m_lists.UsingList.size() && i < UsingList->count(); ++i)
        m_lists.UsingList[i].selected = UsingList->item(i)->isSelected();
}
