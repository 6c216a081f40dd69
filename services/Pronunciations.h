#pragma once

#include <QString>

#include <optional>

// Words whose stand-alone reading by the voice is not the one a child learns, with the
// syllables (Festival lexicon phones and stress) to say instead. The list is
// tools/wordlists/pronunciations.txt, compiled into the program so that the shipped
// recordings and the adult's own are spoken alike.
namespace Pronunciations {

// The word's syllables, e.g. "((r iy d) 1)" for "read", or nothing when the voice's own
// reading is right.
std::optional<QString> syllablesOf(const QString &word);

} // namespace Pronunciations
