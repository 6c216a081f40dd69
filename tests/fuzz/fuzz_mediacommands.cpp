// The media-command interpreter against the recording backend: any lines of commands. It
// must not crash, must answer with one of its result codes, must hand the backend only
// paths that passed its rules and only handles that are loaded, must touch the backend
// not at all for a command it does not know, and must release every loaded sound when
// it goes.
#include "FuzzCheck.h"

#include "MediaCommandInterpreter.h"
#include "RecordingBackend.h"

#include <QSet>

#include <cstdint>
#include <memory>

namespace {

bool isSafePath(const QString &path)
{
    if (path.isEmpty() || path.contains(u'"'))
        return false;
    for (const QChar c : path) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    }
    return true;
}

// Checks the backend calls one command made, and keeps the set of loaded handles.
void checkCalls(const QStringList &calls, int result, QSet<int> &loaded, int &nextHandle)
{
    using R = MediaCommandInterpreter::Result;
    if (result == R::UnknownCommand || result == R::AliasNotOpen || result == R::AliasInUse)
        FUZZ_CHECK(calls.isEmpty());
    for (const QString &call : calls) {
        if (call.startsWith(QLatin1String("load "))) {
            const QString path = call.mid(5);
            FUZZ_CHECK(isSafePath(path));
            if (!path.contains(u"missing"))
                loaded.insert(nextHandle++);
            continue;
        }
        const QStringList words = call.split(u' ');
        FUZZ_CHECK(words.size() >= 2);
        const int handle = words[1].toInt();
        FUZZ_CHECK(loaded.contains(handle));
        if (words[0] == QLatin1String("release"))
            loaded.remove(handle);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto log = std::make_shared<QStringList>();
    QSet<int> loaded;
    int nextHandle = 1;
    {
        MediaCommandInterpreter interpreter(std::make_unique<RecordingBackend>(log));
        for (const QString &command : input.split(u'\n')) {
            const qsizetype before = log->size();
            const int result = interpreter.send(command);
            FUZZ_CHECK(result >= MediaCommandInterpreter::Ok && result <= MediaCommandInterpreter::CannotPlay);
            checkCalls(log->mid(before), result, loaded, nextHandle);
            if (result == MediaCommandInterpreter::Ok && command.startsWith(QLatin1String("open ")))
                FUZZ_CHECK(interpreter.isOpen(command.section(u' ', -1)));
            if (result == MediaCommandInterpreter::Ok && command.startsWith(QLatin1String("close ")))
                FUZZ_CHECK(!interpreter.isOpen(command.mid(6)));
        }
    }
    // Whatever is still loaded when the interpreter goes is released then.
    const QStringList all = *log;
    QSet<int> stillLoaded;
    int handle = 1;
    for (const QString &call : all) {
        if (call.startsWith(QLatin1String("load ")) && !call.contains(u"missing"))
            stillLoaded.insert(handle++);
        else if (call.startsWith(QLatin1String("release ")))
            stillLoaded.remove(call.mid(8).toInt());
    }
    FUZZ_CHECK(stillLoaded.isEmpty());
    return 0;
}
