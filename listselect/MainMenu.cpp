#include "MainMenu.h"

#include "AccessibleElement.h"
#include "Elements.h"
#include "HoldGate.h"
#include "ScreenFocusRing.h"
#include "Screens.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>

namespace {

// The grade tiles inside the Dolch panel, in grade order.
constexpr float GradeTileLefts[ListSelection::GradeCount] = {120, 2160, 4200, 120, 2160};
constexpr float GradeTileTops[ListSelection::GradeCount] = {1320, 1320, 1320, 3000, 3000};
constexpr float GradeTileWidth = 1920;
constexpr float GradeTileHeight = 1635;

// The grades as a screen reader names their tiles: "Pre-K Dolch words, on".
const char *const GradeNames[ListSelection::GradeCount] = {"Pre-K", "Kindergarten", "Grade 1", "Grade 2", "Grade 3"};

// The family list's colours, and its problem notice's, which is said in the same ones.
constexpr char FamilyListStyle[] =
    "QListWidget { background: rgb(128, 255, 255); color: rgb(0, 0, 192); border: 2px solid rgb(0, 0, 128); }"
    "QListWidget::item:selected { background: rgb(0, 0, 192); color: white; }"
    // Tall enough for a small finger.
    "QListWidget::item { min-height: 44px; }"
    // The entry the arrow keys are on, while the keyboard is in the list: orange stands
    // out on the light entries and on the chosen dark blue ones.
    "QListWidget::item:focus { border: 4px solid rgb(255, 120, 0); }";
constexpr char FamilyListProblemStyle[] =
    "QLabel { background: rgb(128, 255, 255); color: rgb(0, 0, 192); border: 2px solid rgb(0, 0, 128); }";

constexpr TwipsRect PanelOutOfSight{15360, 3720, 8850, 4650};
constexpr float PanelInViewLeft = 2760;

// Right of Go Back, on its middle line, where only the background shows: below the Dolch
// panel and the confirmation panel's place, left of the family panel. 44 pixels high.
constexpr TwipsRect NewFamilyGatePlace{3600, 8640, 2700, 660};

PictureElement *makeButton(QWidget *parent, PictureCache &pictures, const Artwork &artwork, const TwipsRect &rect,
                           const QString &name = {})
{
    PictureElement *button = PictureElement::make(parent, pictures, artwork, rect);
    button->setCursor(Qt::PointingHandCursor);
    if (!name.isEmpty())
        button->makeButton(name);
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
        // Both tiles of a grade are one check box to the keyboard and screen readers: their
        // action flips the grade as a click on the tile in view does, and their name says
        // the grade's state (showGradeTiles).
        for (PictureElement *tile : {checkedTiles[grade], uncheckTiles[grade]})
            AccessibleElement::makeControl(
                tile, {}, [this, grade] { toggleGrade(grade); }, QAccessible::CheckBox);
    }
    AccessibleElement::describe(Picture1, QStringLiteral("Dolch Lists"), QAccessible::Grouping);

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
    connect(UsingList, &QListWidget::itemSelectionChanged, this, &MainMenu::takeFamilyChoices);
    AccessibleElement::describe(WordFamilyBACK, QStringLiteral("Word families"), QAccessible::Grouping);
    UsingList->setAccessibleName(QStringLiteral("Word families"));
    UsingList->setAccessibleDescription(QStringLiteral("Click on a word family to select or deselect it."));
    // Tab reaches the list, where the arrows move and Space or Enter picks; a click picks
    // without taking the keyboard focus, as the picture buttons do.
    UsingList->setFocusPolicy(Qt::TabFocus);
    UsingList->installEventFilter(this);

    // Said in the list's own colours and lettering, in place of the instruction.
    FamilyListProblem = new QLabel(WordFamilyBACK);
    Placement::place(FamilyListProblem, {160, 960, 5895, 2085});
    QFont problemFont(GameFont::name());
    problemFont.setPointSize(13);
    problemFont.setBold(true);
    FamilyListProblem->setFont(problemFont);
    FamilyListProblem->setWordWrap(true);
    FamilyListProblem->setAlignment(Qt::AlignCenter);
    FamilyListProblem->setAccessibleName(QStringLiteral("Word family list problem"));
    FamilyListProblem->hide();

    SaveChoicesButton = makeButton(WordFamilyBACK, pictures(), Art::ButtonSaveChoices, {480, 6120, 5355, 1170},
                                   QStringLiteral("Save choices"));
    GoBackButton = makeButton(this, pictures(), Art::ButtonGoBack, {120, 8280, 3210, 1425}, QStringLiteral("Go Back"));

    SaveCompleteIMG = PictureElement::make(this, pictures(), Art::SaveCompletePanel, PanelOutOfSight);
    OkButton = makeButton(SaveCompleteIMG, pictures(), Art::ButtonOk, {2640, 2040, 3360, 1575}, QStringLiteral("OK"));
    SaveFailedIMG = PictureElement::make(this, pictures(), Art::SaveFailedPanel, PanelOutOfSight);
    SaveFailedOkButton =
        makeButton(SaveFailedIMG, pictures(), Art::ButtonOk, {2640, 2040, 3360, 1575}, QStringLiteral("OK"));
    AccessibleElement::describe(SaveCompleteIMG, QStringLiteral("Playlist choices saved."), QAccessible::AlertMessage);
    AccessibleElement::describe(SaveFailedIMG,
                                QStringLiteral("Playlist choices not saved. They last only until the game is closed."),
                                QAccessible::AlertMessage);

    newFamilyGate = new HoldGate(this);
    Placement::place(newFamilyGate, NewFamilyGatePlace);
    newFamilyGate->setFont(screens.gameFont().font(10));
    newFamilyGate->setText(QStringLiteral("New family…"));
    newFamilyGate->setAccessibleName(QStringLiteral("New family"));
    const QString hint = QStringLiteral("Hold for two seconds to make a new word family");
    newFamilyGate->setToolTip(hint);
    newFamilyGate->setAccessibleDescription(hint);
    connect(newFamilyGate, &HoldGate::passed, this, [this] { Q_EMIT intentRaised(ScreenIntent::NewFamily); });

    connect(SaveChoicesButton, &PictureElement::clicked, this, &MainMenu::SaveChoicesButton_Click);
    connect(GoBackButton, &PictureElement::clicked, this, &MainMenu::GoBackButton_Click);
    connect(OkButton, &PictureElement::clicked, this, &MainMenu::OkButton_Click);
    connect(SaveFailedOkButton, &PictureElement::clicked, this, &MainMenu::OkButton_Click);
    new ScreenFocusRing(this);
}

void MainMenu::Form_Load()
{
    // The program closes an open game screen between the steps, before the pool is
    // listed: the game copies the pool only when it loads.
    m_lists.loadStep([this] { Q_EMIT loadStepReached(); });
    showFamilies();
    showFamilyListProblem();
    showGradeTiles();
    SaveCompleteIMG->hide();
    SaveFailedIMG->hide();
}

void MainMenu::refreshFamilies(const QString &select)
{
    const int scrolled = UsingList->verticalScrollBar()->value();
    m_lists.refreshFamilies(select);
    showFamilies();
    showFamilyListProblem();
    UsingList->verticalScrollBar()->setValue(scrolled);
    if (select.isEmpty())
        return;
    const QList<QListWidgetItem *> found = UsingList->findItems(select, Qt::MatchExactly);
    if (!found.isEmpty())
        UsingList->scrollToItem(found.constFirst());
}

void MainMenu::showFamilyListProblem()
{
    const QList<QPair<QString, QString>> &unreadable = m_lists.unreadableFamilyLists();
    const bool wasShowing = FamilyListProblem->isVisible();
    FamilyListProblem->setVisible(!unreadable.isEmpty());
    if (unreadable.isEmpty())
        return;
    // The panel is small: it names the file and why; the whole path is in the tool tip
    // and read out by a screen reader.
    QStringList shown{QStringLiteral("Some word families cannot be shown.")};
    QStringList full = shown;
    for (const auto &[path, reason] : unreadable) {
        shown.append(QStringLiteral("%1 %2.").arg(QFileInfo(path).fileName(), reason));
        full.append(QStringLiteral("%1 %2.").arg(QDir::toNativeSeparators(path), reason));
    }
    FamilyListProblem->setText(shown.join(QLatin1Char('\n')));
    FamilyListProblem->setToolTip(full.join(QLatin1Char('\n')));
    FamilyListProblem->setAccessibleDescription(full.join(QLatin1Char(' ')));
    FamilyListProblem->raise();
    if (!wasShowing && isVisible()) {
        QAccessibleEvent alert(FamilyListProblem, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

void MainMenu::showEvent(QShowEvent *event)
{
    // The font files are loaded when the list is first seen: this screen is loaded hidden
    // at start-up, and the start screen shows no text, so setting up fonts there would
    // only delay it.
    m_screens.gameFont().family();
    styleFamilyList();
    Screen::showEvent(event);
}

void MainMenu::styleFamilyList()
{
    if (!UsingList->styleSheet().isEmpty())
        return;
    UsingList->setStyleSheet(QLatin1String(FamilyListStyle));
    FamilyListProblem->setStyleSheet(QLatin1String(FamilyListProblemStyle));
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
    const bool okHadFocus = OkButton->hasFocus() || SaveFailedOkButton->hasFocus();
    m_lists.OkButton_Click();
    showSaveNotice();
    // The keyboard goes back to where the notice was asked for.
    if (okHadFocus)
        SaveChoicesButton->setFocus(Qt::OtherFocusReason);
}

void MainMenu::showSaveNotice()
{
    const ListSelection::SaveNotice notice = m_lists.saveNotice();
    const bool wasShowing = SaveCompleteIMG->isVisible() || SaveFailedIMG->isVisible();
    SaveCompleteIMG->setVisible(notice == ListSelection::SaveNotice::Saved);
    SaveFailedIMG->setVisible(notice == ListSelection::SaveNotice::NotSaved);
    SaveCompleteIMG->raise();
    SaveFailedIMG->raise();
    PictureElement *panel = notice == ListSelection::SaveNotice::Saved
                                ? SaveCompleteIMG
                                : (notice == ListSelection::SaveNotice::NotSaved ? SaveFailedIMG : nullptr);
    if (!panel || wasShowing)
        return;
    // A screen reader reads the notice out, and the keyboard is on its OK.
    QAccessibleEvent alert(panel, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    if (isAncestorOf(QApplication::focusWidget()))
        (panel == SaveCompleteIMG ? OkButton : SaveFailedOkButton)->setFocus(Qt::OtherFocusReason);
}

void MainMenu::GoBackButton_Click()
{
    Q_EMIT intentRaised(ScreenIntent::GoBack);
}

void MainMenu::closeBoxClicked()
{
    GoBackButton_Click();
}

void MainMenu::escapePressed()
{
    // Escape first closes a notice that shows, then leaves the screen.
    if (SaveCompleteIMG->isVisible() || SaveFailedIMG->isVisible())
        OkButton_Click();
    else
        GoBackButton_Click();
}

bool MainMenu::eventFilter(QObject *watched, QEvent *event)
{
    // Enter picks the family under the keyboard's cursor, as Space does; Escape is the
    // screen's, which the list would otherwise keep.
    if (watched == UsingList && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            escapePressed();
            return true;
        }
        QListWidgetItem *current = UsingList->currentItem();
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && current) {
            if (!key->isAutoRepeat())
                current->setSelected(!current->isSelected());
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

void MainMenu::toggleGrade(int grade)
{
    // Only the tile in view can be clicked; a grade that shows no tile is left as it is.
    if (m_lists.CheckedTileVisible[grade])
        gradeTileClicked(grade, true);
    else if (m_lists.UncheckTileVisible[grade])
        gradeTileClicked(grade, false);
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
        PictureElement *ticked = checkedTiles[grade];
        PictureElement *plain = uncheckTiles[grade];
        const bool hadFocus = ticked->hasFocus() || plain->hasFocus();
        // The tile coming into view is shown first and takes the focus from its partner,
        // so that the keyboard stays on the grade.
        for (PictureElement *tile : {ticked, plain}) {
            const bool inView = tile == ticked ? m_lists.CheckedTileVisible[grade] : m_lists.UncheckTileVisible[grade];
            if (inView) {
                tile->setVisible(true);
                if (hadFocus)
                    tile->setFocus(Qt::OtherFocusReason);
            }
        }
        ticked->setVisible(m_lists.CheckedTileVisible[grade]);
        plain->setVisible(m_lists.UncheckTileVisible[grade]);

        // Both tiles say the grade's state; those of an unset grade, which show no tile,
        // say what each tile shows.
        const bool on = m_lists.CheckedTileVisible[grade];
        const bool off = m_lists.UncheckTileVisible[grade];
        const QString gradeName = QString::fromLatin1(GradeNames[grade]) + QStringLiteral(" Dolch words, ");
        for (PictureElement *tile : {ticked, plain}) {
            const bool saysOn = on || (!off && tile == ticked);
            AccessibleElement::setName(tile, gradeName + QLatin1String(saysOn ? "on" : "off"));
            AccessibleElement::setChecked(tile, saysOn);
        }
    }
}

void MainMenu::takeFamilyChoices()
{
    if (m_showingChoices)
        return;
    for (int i = 0; i < m_lists.UsingList.size() && i < UsingList->count(); ++i)
        m_lists.UsingList[i].selected = UsingList->item(i)->isSelected();
}
