#pragma once

#include "ListSelection.h"
#include "Screen.h"

#include <array>

class HoldGate;
class PictureElement;
class QLabel;
class QListWidget;

// The list-selection screen: the adult switches the Dolch grades, picks word families and
// saves them. It draws the ListSelection it is given, which holds the choices and the word
// pool, and forwards the clicks to it; Go Back and the close box ask the program to hide it.
class MainMenu : public Screen
{
    Q_OBJECT
public:
    MainMenu(Screens &screens, ListSelection &lists, QWidget *parent = nullptr);

    void Form_Load() override;

    void SaveChoicesButton_Click();
    void OkButton_Click();
    void GoBackButton_Click();

    // Shows the family list again after it changed outside this screen (another process,
    // the Grown-ups window), keeping the adult's unsaved picks; select, when not empty, is
    // picked as a click on it would pick it and scrolled into view.
    void refreshFamilies(const QString &select = {});

    PictureElement *Image1 = nullptr;
    PictureElement *Picture1 = nullptr;
    PictureElement *WordFamilyBACK = nullptr;
    PictureElement *Image2 = nullptr;
    QListWidget *UsingList = nullptr;
    PictureElement *SaveChoicesButton = nullptr;
    PictureElement *GoBackButton = nullptr;
    PictureElement *SaveCompleteIMG = nullptr;
    PictureElement *OkButton = nullptr;
    // In the confirmation's place when the choices could not be written; its OK works
    // like the confirmation's.
    PictureElement *SaveFailedIMG = nullptr;
    PictureElement *SaveFailedOkButton = nullptr;
    // Over the family panel's instruction while a family list file could not be read.
    QLabel *FamilyListProblem = nullptr;
    // Each grade's ticked tile (shown while on) and plain tile (shown while off).
    std::array<PictureElement *, ListSelection::GradeCount> checkedTiles{};
    std::array<PictureElement *, ListSelection::GradeCount> uncheckTiles{};
    // "New family…": held down for two seconds, as the start screen's grown-ups gate, so
    // that a child does not open the adults' window by chance.
    HoldGate *newFamilyGate = nullptr;

protected:
    void closeBoxClicked() override;
    void escapePressed() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void gradeTileClicked(int grade, bool checked);
    // The family list's style sheet, set when the screen is first shown: this screen is
    // loaded hidden at start-up, and style sheets bring in a good part of the widget
    // library's code and memory, which the start screen does not need.
    void styleFamilyList();
    void showFamilies();
    void showFamilyChoices();
    void showGradeTiles();
    void showFamilyListProblem();
    void showSaveNotice();
    void takeFamilyChoices();
    // Flips a grade as a click on its tile in view does: the keyboard's and the screen
    // reader's action on either tile.
    void toggleGrade(int grade);

    ListSelection &m_lists;
    bool m_showingChoices = false;
};
