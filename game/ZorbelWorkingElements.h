#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The game screen's working state: texts and lists that no child ever sees, each with its
// initial content. Numbers are held as decimal text, as the screen's procedures read them.
struct ZorbelWorkingElements
{
    static constexpr int HintPositions = 8;

    QStringList ListOfMP3;
    QString FileChosenLBL = QStringLiteral("File Name Chosen");
    QString CorrectAnsLBL = QStringLiteral("CorrectAnswer");
    QString PathwayLBL = QStringLiteral("Pathway");
    QString Pathway2 = QStringLiteral("Label1");
    QString CharNumberLBL = QStringLiteral("Label1");
    QStringList HintList;
    QString HinkPickLBL = QStringLiteral("Label1");
    std::array<QString, HintPositions> LetterLBL = {
        QStringLiteral("Label1"),
        QStringLiteral("Label1"),
        QStringLiteral("Label1"),
        QStringLiteral("Label1"),
        QStringLiteral("Label1"),
        QStringLiteral("Label1"),
        QStringLiteral("Label1"),
        QStringLiteral("Label1"),
    };
    QString TimeLBL = QStringLiteral("0");
};
