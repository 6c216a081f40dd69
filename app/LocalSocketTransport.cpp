// The handover module: the running game's local server and a later start's local socket
// (see HandOverTransport.h).

#include "HandOverTransport.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <QVariant>

namespace {

// Implements both ends of the handover over Qt local sockets: the running game keeps one
// QLocalServer, and a later start uses a QLocalSocket of its own that blocks until it is answered.
class LocalSocketTransport final : public HandOverTransport
{
public:
    bool listen(const QString &path, Taker take, int dropAfterMs) override
    {
        // A fresh server is made at each listen, and a failed listen resets it, so no half-made
        // server is kept.
        m_server = std::make_unique<QLocalServer>();
        // Only this user may hand requests over.
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        // A socket left by a killed game would stop the listening.
        QLocalServer::removeServer(path);
        if (!m_server->listen(path)) {
            m_server.reset();
            return false;
        }
        QLocalServer *server = m_server.get();
        // The connection's context is the server, so it dies with m_server. One newConnection
        // signal can stand for several callers, so the loop takes every pending one.
        QObject::connect(server, &QLocalServer::newConnection, server, [server, take, dropAfterMs] {
            while (QLocalSocket *socket = server->nextPendingConnection())
                answer(socket, take, dropAfterMs);
        });
        return true;
    }

    std::optional<QByteArray> ask(const QString &path, const QByteArray &message, int timeoutMs) override
    {
        const QDeadlineTimer deadline(timeoutMs);
        // At least 1 ms: a spent deadline gives 0, and Qt's waits read -1 as waiting forever, so
        // the clamp keeps every wait short and finite.
        const auto remaining = [&deadline] { return int(qMax<qint64>(1, deadline.remainingTime())); };
        QLocalSocket socket;
        while (true) {
            // Each failed connect sleeps 50 ms and tries again. With timeoutMs 1000 and a game
            // that listens after 300 ms, about six tries fail and the next one connects.
            socket.connectToServer(path);
            if (socket.waitForConnected(remaining()))
                break;
            if (deadline.hasExpired())
                return std::nullopt;
            QThread::msleep(50);
            if (deadline.hasExpired())
                return std::nullopt;
        }
        socket.write(message);
        QByteArray reply;
        while (!reply.contains('\n')) {
            // There is no event loop here, so the written message is pushed out inside the loop
            // before each wait for the reply.
            if (socket.bytesToWrite() > 0)
                socket.waitForBytesWritten(remaining());
            if (deadline.hasExpired() || !socket.waitForReadyRead(remaining()))
                return std::nullopt;
            reply += socket.readAll();
            // An answer is one short line; anything longer is no answer.
            if (reply.size() > 64)
                return std::nullopt;
        }
        // Keeps up to and including the first newline: "ok\nxy" becomes "ok\n".
        return reply.left(reply.indexOf('\n') + 1);
    }

private:
    static void answer(QLocalSocket *socket, const Taker &take, int dropAfterMs)
    {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A caller that never finishes is dropped.
        QTimer::singleShot(dropAfterMs, socket, [socket] { socket->abort(); });
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, take] {
            // The bytes are gathered in a dynamic property, so each verdict sees everything sent
            // since connecting, not just the newest chunk.
            const QByteArray soFar = socket->property("soFar").toByteArray() + socket->readAll();
            socket->setProperty("soFar", soFar);
            const Verdict verdict = take(soFar);
            switch (verdict.kind) {
            case Verdict::Kind::More:
                return;
            case Verdict::Kind::Drop:
                socket->abort();
                return;
            case Verdict::Kind::Reply:
                socket->write(verdict.reply);
                socket->flush();
                // disconnectFromServer lets the written reply go out first; the disconnected
                // signal then deletes the socket.
                socket->disconnectFromServer();
                return;
            }
        });
    }

    std::unique_ptr<QLocalServer> m_server;
};

} // namespace

// The unmangled C name lets the loader find the entry point by FactoryName; load wraps the
// returned object in a unique_ptr.
extern "C" Q_DECL_EXPORT HandOverTransport *zorbelCreateHandOverTransport()
{
    return new LocalSocketTransport;
}

// The entry point has the type the game calls it through.
static_assert(std::is_same_v<decltype(&zorbelCreateHandOverTransport), HandOverTransport::Factory>);
