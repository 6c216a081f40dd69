#include "MediaCommandInterpreter.h"

#include "AudioBackend.h"

namespace {

// An alias is one short word of ASCII letters, digits and underscores; anything else
// (spaces, quotes, line breaks) would let text after it pass for part of a command.
bool isAliasName(QStringView name)
{
    if (name.isEmpty() || name.size() > 64)
        return false;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
        if (!ok)
            return false;
    }
    return true;
}

// A path may hold any printable character but the double quote, which ends it. Control
// characters (NUL would cut the path short where the file system reads it; CR and LF
// would start a new line), line separators and broken UTF-16 are refused, so the path
// the file system sees is exactly the one between the quotes.
bool isSafePath(QStringView path)
{
    if (path.isEmpty() || !path.isValidUtf16())
        return false;
    for (QChar c : path) {
        switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return false;
        default:
            break;
        }
        if (c == u'"')
            return false;
    }
    return true;
}

} // namespace

MediaCommandInterpreter::MediaCommandInterpreter(std::unique_ptr<AudioBackend> backend)
    : m_backend(std::move(backend))
{
}

MediaCommandInterpreter::~MediaCommandInterpreter()
{
    for (int sound : std::as_const(m_sounds))
        m_backend->release(sound);
}

int MediaCommandInterpreter::send(const QString &command)
{
    if (command.startsWith(u"open "))
        return open(command);
    return aliasCommand(command);
}

bool MediaCommandInterpreter::isOpen(const QString &alias) const
{
    return m_sounds.contains(alias);
}

int MediaCommandInterpreter::open(QStringView command)
{
    // open "PATH" alias ALIAS: the path runs to the first double quote after the opening
    // one, and exactly ` alias ` and one alias name must follow it.
    static constexpr QStringView head = u"open \"";
    static constexpr QStringView middle = u"\" alias ";
    if (!command.startsWith(head))
        return UnknownCommand;
    const qsizetype close = command.indexOf(u'"', head.size());
    if (close < 0)
        return UnknownCommand;
    const QStringView path = command.sliced(head.size(), close - head.size());
    const QStringView tail = command.sliced(close);
    if (!tail.startsWith(middle))
        return UnknownCommand;
    const QStringView alias = tail.sliced(middle.size());
    if (!isAliasName(alias) || !isSafePath(path))
        return UnknownCommand;

    const QString name = alias.toString();
    if (m_sounds.contains(name))
        return AliasInUse;
    const int sound = m_backend->load(path.toString());
    if (sound == 0)
        return CannotOpenFile;
    m_sounds.insert(name, sound);
    return Ok;
}

int MediaCommandInterpreter::aliasCommand(QStringView command)
{
    // VERB ALIAS [WORDS]: single spaces only, so a doubled or trailing space, a tab or
    // a line break makes the command unknown instead of naming some other alias.
    const QList<QStringView> words = command.split(u' ');
    if (words.size() < 2 || !isAliasName(words[1]))
        return UnknownCommand;
    const QStringView verb = words[0];
    const qsizetype extra = words.size() - 2;

    enum class Action { Seek, Play, PlayRepeat, Stop, Close };
    Action action;
    if (verb == u"seek" && extra == 2 && words[2] == u"to" && words[3] == u"start")
        action = Action::Seek;
    else if (verb == u"play" && extra == 0)
        action = Action::Play;
    else if (verb == u"play" && extra == 1 && words[2] == u"repeat")
        action = Action::PlayRepeat;
    else if (verb == u"stop" && extra == 0)
        action = Action::Stop;
    else if (verb == u"close" && extra == 0)
        action = Action::Close;
    else
        return UnknownCommand;

    const auto found = m_sounds.constFind(words[1].toString());
    if (found == m_sounds.cend())
        return AliasNotOpen;
    const int sound = found.value();

    switch (action) {
    case Action::Seek:
        m_backend->rewind(sound);
        return Ok;
    case Action::Play:
    case Action::PlayRepeat:
        return m_backend->play(sound, action == Action::PlayRepeat) ? Ok : CannotPlay;
    case Action::Stop:
        m_backend->stop(sound);
        return Ok;
    case Action::Close:
        m_sounds.erase(found);
        m_backend->release(sound);
        return Ok;
    }
    return UnknownCommand;
}

void MediaCommandInterpreter::prepare()
{
    m_backend->prepare();
}
