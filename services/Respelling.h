#pragma once

#include <QString>

// What the voice may be given to say in place of a word (a respelling such as "reed" for
// the verb read): letters a to z in either case, spaces, hyphens and apostrophes, beginning
// with a letter. Such a text is only ever words to a voice: nothing in it reads as an
// option of a program or a command of Festival's script.
namespace Respelling {

inline constexpr int MaxLength = 40;

// Why text cannot be said in place of a word, or empty.
inline QString problem(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("The respelling is empty.");
    if (text.size() > MaxLength)
        return QStringLiteral("The respelling has %1 characters; at most %2 fit.").arg(text.size()).arg(MaxLength);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool letter = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
        if (!letter && u != u' ' && u != u'-' && u != u'\'')
            return QStringLiteral("The respelling holds \"%1\": use only letters a to z, spaces, \"-\" and \"'\".")
                .arg(c);
    }
    const char16_t first = text.front().unicode();
    if (!((first >= u'a' && first <= u'z') || (first >= u'A' && first <= u'Z')))
        return QStringLiteral("The respelling must begin with a letter.");
    return {};
}

} // namespace Respelling
