#pragma once

#include <QStringView>

#include <algorithm>

// The words the game can play: the letter tiles carry a to z in lower case, and the game
// screen has eight slots, each with its check mark and hint. A recording named after any
// other word is never chosen, and the adult's own families take no other word.
namespace SpellableWord {

inline constexpr int MaxLetters = 8;

inline bool isSpellable(QStringView word)
{
    return !word.isEmpty() && word.size() <= MaxLetters
           && std::all_of(word.begin(), word.end(), [](QChar c) { return c >= u'a' && c <= u'z'; });
}

} // namespace SpellableWord
