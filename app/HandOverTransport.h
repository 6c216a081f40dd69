#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// How a later start reaches the running game: a local socket, for this user only, in the
// user's runtime folder. Qt's local sockets come with Qt Network and the libraries it
// needs, which would be loaded and relocated at every start before the first window could
// show; so the socket code is a module of its own (handover), loaded once the first window
// shows, or at once by a start that finds a game running.
class HandOverTransport
{
public:
    // What the running game makes of the bytes a caller has sent so far.
    struct Verdict
    {
        enum class Kind {
            More, // wait for the rest
            Reply, // send reply and hang up
            Drop, // hang up without a word
        };
        Kind kind = Kind::More;
        QByteArray reply;
    };
    using Taker = std::function<Verdict(const QByteArray &soFar)>;

    virtual ~HandOverTransport() = default;

    // The running game: listens at path, where a socket left by a killed game is removed
    // first. Each caller's bytes go to take as they come; a caller still there after
    // dropAfterMs is dropped. False when the socket cannot be made.
    virtual bool listen(const QString &path, Taker take, int dropAfterMs) = 0;

    // A later start: connects to path (again and again until the time is up, for a game
    // that has its lock but is not listening yet), sends message and returns the reply's
    // first line with its newline; nothing when the time ran out first.
    virtual std::optional<QByteArray> ask(const QString &path, const QByteArray &message, int timeoutMs) = 0;

    // The module's file in the module folder, without the platform's suffix, and its one
    // entry point.
    static constexpr char ModuleFileName[] = "handover";
    static constexpr char FactoryName[] = "zorbelCreateHandOverTransport";
    using Factory = HandOverTransport *(*)();

    // The transport from the module in moduleFolder, or null (and why, in problem).
    static std::unique_ptr<HandOverTransport> load(const QString &moduleFolder, QString *problem = nullptr);
};
