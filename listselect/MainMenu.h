#pragma once

#include "app/Screen.h"
#include "listselect/ListSelection.h"

#include <array>

class PictureElement;
class QListWidget;

// The list-selection screen: the adult switches the Dolch grades, picks word families and
// saves them. It is loaded hidden at program start and keeps the word pool for the game.
class MainMenu : public Screen
{
    Q_OBJECT
public:
    explicit MainMenu(Screens &screens, QWidget *parent = nullptr);

    void Form_Load() override;

    // The current word pool.
    const QStringList &TotalFileNamesList() const { return m_lists.TotalFileNamesList; }

    void SaveChoicesButton_Click();
    void OkButton_Click();
    void GoBackButton_Click();
    void CmdPlayGame_Click();

    void PreKCHECKED_Click() { gradeTileClicked(0, true); }
    void PreKUncheck_Click() { gradeTileClicked(0, false); }
    void KCHECKED_Click() { gradeTileClicked(1, true); }
    void KUncheck_Click() { gradeTileClicked(1, false); }
    void OneCHECKED_Click() { gradeTileClicked(2, true); }
    void OneUncheck_Click() { gradeTileClicked(2, false); }
    void TwoCHECKED_Click() { gradeTileClicked(3, true); }
    void TwoUncheck_Click() { gradeTileClicked(3, false); }
    void ThreeCHECKED_Click() { gradeTileClicked(4, true); }
    void ThreeUncheck_Click() { gradeTileClicked(4, false); }

    PictureElement *Image1 = nullptr;
    PictureElement *Picture1 = nullptr;
    PictureElement *WordFamilyBACK = nullptr;
    PictureElement *Image2 = nullptr;
    QListWidget *UsingList = nullptr;
    PictureElement *SaveChoicesButton = nullptr;
    PictureElement *GoBackButton = nullptr;
    PictureElement *SaveCompleteIMG = nullptr;
    PictureElement *OkButton = nullptr;
    // Each grade's ticked tile (shown while on) and plain tile (shown while off).
    std::array<PictureElement *, ListSelection::GradeCount> checkedTiles{};
    std::array<PictureElement *, ListSelection::GradeCount> uncheckTiles{};

protected:
    void closeBoxClicked() override;
    void showEvent(QShowEvent *event) override;

private:
    void gradeTileClicked(int grade, bool checked);
    void showFamilies();
    void showFamilyChoices();
    void showGradeTiles();
    void takeFamilyChoices();

    ListSelection m_lists;
    bool m_showingChoices = false;
};
