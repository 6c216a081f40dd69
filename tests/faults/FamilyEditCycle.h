#pragma once

#include "FamilyRespellings.h"

#include <QList>
#include <QString>
#include <QStringList>

// The changes the family changer (zorbel-family-changer) makes to one family, round and
// round, each one as the Word families page makes it: what the family is before each one.
// From a state the next change leads to the next state; the last leads to the first.
// Words are in the order the page lists them (by name).
namespace FamilyEditCycle {

struct State
{
    QString name;
    QStringList words;
    FamilyRespellings::Map respellings;

    bool operator==(const State &) const = default;
};

inline QList<State> states()
{
    const QStringList three{QStringLiteral("dog"), QStringLiteral("fog"), QStringLiteral("log")};
    const QStringList four{QStringLiteral("dog"), QStringLiteral("fog"), QStringLiteral("hog"), QStringLiteral("log")};
    const FamilyRespellings::Map lawg{{QStringLiteral("log"), QStringLiteral("lawg")}};
    const QString a = QStringLiteral("Edit A");
    const QString b = QStringLiteral("Edit B");
    return {
        {a, three, {}}, // then: renamed
        {b, three, {}}, // then: a word added
        {b, four, {}}, // then: "dog" recorded again (the same state), and "log" said as "lawg", tried and kept
        {b, four, lawg}, // then: a word removed
        {b, three, lawg}, // then: renamed back
        {a, three, lawg}, // then: "Say it as" cleared, which records "log" again
    };
}

// The changes of one round.
inline constexpr int ChangesPerRound = 7;

} // namespace FamilyEditCycle
