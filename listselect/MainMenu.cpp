#include "MainMenu.h"

#include "Elements.h"
#include "Screens.h"

#include <QListWidget>

namespace {

// The grade tiles inside the Dolch panel, in grade order.
constexpr float GradeTileLefts[ListSelection::GradeCount] = {120, 2160, 4200, 120, 2160};
constexpr float GradeTileTops[ListSelection::GradeCount] = {1320, 1320, 1320, 3000, 3000};
constexpr float GradeTileWidth = 1920;
constexpr float GradeTileHeight = 1635;

constexpr TwipsRect PanelOutOfSight{15360, 3720, 8850, 4650};
constexpr float PanelInViewLeft = 2760;

PictureElement *makeButton(QWidget *parent, PictureCache &pictures, const Artwork &artwork, const TwipsRect &rect)
{
    PictureElement *button = PictureElement::make(parent, pictures, artwork, rect);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

MainMenu::MainMenu(Screens &screens, ListSelection &lists, QWidget *parent)
    : Screen(screens, parent)
    , m_lists(lists)
{
    setWindowTitle(QStringLiteral("Vantix Zorbel"));
    setClientSizePixels(Art::MenuBackground.pixels);

    PictureElement::makeAt(this, pictures(), Art::MenuBackground, 0, 0);

    Image1 = PictureElement::make(this, pictures(), Art::MenuBanner, {0, 0, 14640, 1635});

    Picture1 = PictureElement::make(this, pictures(), Art::DolchPanel, {120, 1800, 6195, 4815});
    for (int grade = 0; grade < ListSelection::GradeCount; ++grade) {
        const TwipsRect place{GradeTileLefts[grade], GradeTileTops[grade], GradeTileWidth, GradeTileHeight};
        checkedTiles[grade] = makeButton(Picture1, pictures(), Art::GradeTilesChecked[grade], place);
        uncheckTiles[grade] = makeButton(Picture1, pictures(), Art::GradeTiles[grade], place);
        checkedTiles[grade]->hide();
        uncheckTiles[grade]->hide();
        connect(checkedTiles[grade], &PictureElement::clicked, this, [this, grade] { gradeTileClicked(grade, true); });
        connect(uncheckTiles[grade], &PictureElement::clicked, this, [this, grade] { gradeTileClicked(grade, false); });
    }

    WordFamilyBACK = PictureElement::make(this, pictures(), Art::FamilyPanel, {8280, 1800, 6195, 7410});
    Image2 = PictureElement::make(WordFamilyBACK, pictures(), Art::FamilyInstruction, {0, 960, 6195, 2085});

    UsingList = new QListWidget(WordFamilyBACK);
    Placement::place(UsingList, {160, 3120, 5895, 2850});
    // One click toggles one entry; any number can be chosen.
    UsingList->setSelectionMode(QAbstractItemView::MultiSelection);
    // Named only: the font files are loaded when the list is first seen.
    QFont listFont(GameFont::name());
    listFont.setPointSize(24);
    listFont.setBold(true);
    UsingList->setFont(listFont);
    UsingList->setStyleSheet(QStringLiteral(
        "QListWidget { background: rgb(128, 255, 255); color: rgb(0, 0, 192); border: 2px solid rgb(0, 0, 128); }"
        "QListWidget::item:selected { background: rgb(0, 0, 192); color: white; }"));
    connect(UsingList, &QListWidget::itemSelectionChanged, this, &MainMenu::takeFamilyChoices);

    SaveChoicesButton = makeButton(WordFamilyBACK, pictures(), Art::ButtonSaveChoices, {480, 6120, 5355, 1170});
    GoBackButton = makeButton(this, pictures(), Art::ButtonGoBack, {120, 8280, 3210, 1425});

    SaveCompleteIMG = PictureElement::make(this, pictures(), Art::SaveCompletePanel, PanelOutOfSight);
    OkButton = makeButton(SaveCompleteIMG, pictures(), Art::ButtonOk, {2640, 2040, 3360, 1575});
    SaveFailedIMG = PictureElement::make(this, pictures(), Art::SaveFailedPanel, PanelOutOfSight);
    SaveFailedOkButton = makeButton(SaveFailedIMG, pictures(), Art::ButtonOk, {2640, 2040, 3360, 1575});

    connect(SaveChoicesButton, &PictureElement::clicked, this, &MainMenu::SaveChoicesButton_Click);
    connect(GoBackButton, &PictureElement::clicked, this, &MainMenu::GoBackButton_Click);
    connect(OkButton, &PictureElement::clicked, this, &MainMenu::OkButton_Click);
    connect(SaveFailedOkButton, &PictureElement::clicked, this, &MainMenu::OkButton_Click);
}

void MainMenu::Form_Load()
{
    // The program closes an open game screen between the steps, before the pool is
    // listed: the game copies the pool only when it loads.
    m_lists.loadStep([this] { Q_EMIT loadStepReached(); });
    showFamilies();
    showGradeTiles();
    SaveCompleteIMG->hide();
    SaveFailedIMG->hide();
}

void MainMenu::showEvent(QShowEvent *event)
{
    // The font files are loaded when the list is first seen: this screen is loaded hidden
    // at start-up, and the start screen shows no text, so setting up fonts there would
    // only delay it.
    m_screens.gameFont().family();
    Screen::showEvent(event);
}

void MainMenu::SaveChoicesButton_Click()
{
    m_lists.saveChoices();
    Placement::move(SaveCompleteIMG, PanelInViewLeft, PanelOutOfSight.top);
    Placement::move(SaveFailedIMG, PanelInViewLeft, PanelOutOfSight.top);
    showSaveNotice();
    showFamilyChoices();
}

void MainMenu::OkButton_Click()
{
    m_lists.OkButton_Click();
    showSaveNotice();
}

void MainMenu::showSaveNotice()
{
    const ListSelection::SaveNotice notice = m_lists.saveNotice();
    SaveCompleteIMG->setVisible(notice == ListSelection::SaveNotice::Saved);
    SaveFailedIMG->setVisible(notice == ListSelection::SaveNotice::NotSaved);
    SaveCompleteIMG->raise();
    SaveFailedIMG->raise();
}

void MainMenu::GoBackButton_Click()
{
    Q_EMIT intentRaised(ScreenIntent::GoBack);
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
