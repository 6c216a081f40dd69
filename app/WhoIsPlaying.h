#pragma once

#include "LearningRecord.h"
#include "Screen.h"

#include <QList>

class PictureElement;
class QScrollArea;

// "Who's playing?": with two or more children named, Play Game first shows one big
// button per child, their animal picture with their name under it, so that a child who
// cannot read yet finds their own. Choosing one tells the program who plays, then asks
// for the game; Go Back (or Escape, or the close box) returns to the start screen.
class WhoIsPlaying : public Screen
{
    Q_OBJECT
public:
    // The children to show, read by the program when Play Game was clicked.
    WhoIsPlaying(Screens &screens, QList<Child> children, QWidget *parent = nullptr);

    void Form_Load() override;

    // Chooses the child of this row, as a click on their button does.
    void PlayerButton_Click(qint64 childId);
    void GoBackButton_Click();

    PictureElement *Banner = nullptr;
    PictureElement *GoBackButton = nullptr;
    // One button per child, in the order given.
    QList<QWidget *> PlayerButton;

Q_SIGNALS:
    void childChosen(const Child &child);

protected:
    void closeBoxClicked() override;
    void escapePressed() override;

private:
    QWidget *makePlayerButton(const Child &child);

    QList<Child> m_children;
    QScrollArea *m_scroll = nullptr;
};
