#pragma once

#include "HandOverTransport.h"

#include <QFileSystemWatcher>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// One game per user. The first start takes a lock in the user's runtime folder and
// answers there (through the handover module, see HandOverTransport.h); a later start
// hands what it was asked for to the running game and ends.
// The running game loads the handover module, and with it Qt Network (about a megabyte
// with the libraries it brings), only when a later start asks for it: the later start
// first leaves a knock file beside the lock, which the game watches for, then connects
// until the game listens or its time is up.
// A lock left by a killed game is taken over. A running game that does not answer in time
// (hung, or stopped in a debugger) is left alone and the later start runs by itself.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    // What a later start asks of the running game; the window always comes to the front.
    struct Request
    {
        bool newFamily = false;
        bool grownUps = false;
        // A word family file to import, as an absolute path.
        QString importFile;

        QByteArray encoded() const;
        // Nothing for a message that is not a request (garbled, cut short, too long).
        static std::optional<Request> decoded(const QByteArray &message);
        bool operator==(const Request &) const = default;
    };

    enum class Start {
        First, // no game ran: this one is the game and answers later starts
        HandedOver, // the running game took the request: end with status 0
        Alone, // a game holds the lock but did not answer: run without answering others
    };

    // How long a later start waits for the running game's answer.
    static constexpr int AnswerMs = 3000;
    // The longest request taken: a path or two.
    static constexpr qsizetype MaxRequestBytes = 64 * 1024;

    // folder is where the lock and the socket lie: the user's runtime folder. Without a
    // folder every start runs by itself. moduleFolder holds the handover module; without
    // it the game neither answers nor hands over, and every start runs by itself.
    SingleInstance(const QString &folder, const QString &moduleFolder, QObject *parent = nullptr);
    ~SingleInstance() override;

    // The user's runtime folder (XDG_RUNTIME_DIR), made when missing; without one, a
    // private folder of the user's in the temporary folder; empty when neither can be had.
    static QString runtimeFolder();

    // When the first start begins to answer later ones: listening at once, or from when
    // listen() is called (the game calls it once its first window shows; a later start
    // meanwhile waits for it).
    enum class Listening {
        Now,
        Later,
    };
    Start begin(const Request &request, int answerMs = AnswerMs, Listening listening = Listening::Now);
    // Answers later starts from now on (see Listening); for the first start only. It
    // watches for a later start's knock, and listens at the first (or at once when a knock
    // came before, or when the folder cannot be watched).
    void listen();
    // For a start that opens a window of its own rather than the game (the family maker, a
    // family file): hands the request to a running game and returns true, or returns false
    // when no game runs or it does not answer; never becomes the game others hand over to.
    bool handOverIfRunning(const Request &request, int answerMs = AnswerMs);

    // Called in the running game for each request a later start hands over.
    void setHandler(std::function<void(const Request &)> handler) { m_handler = std::move(handler); }

    QString socketName() const { return m_socketName; }
    // The file a later start leaves to ask the running game to listen.
    QString knockName() const { return m_knockName; }

private:
    bool handOver(const Request &request, int answerMs);
    void startListening();
    void answerKnock();
    HandOverTransport::Verdict take(const QByteArray &soFar);
    HandOverTransport *transport();

    // Empty when there is no private folder for the lock and the socket.
    QString m_folder;
    QString m_socketName;
    QString m_knockName;
    QString m_moduleFolder;
    QLockFile m_lock;
    bool m_listening = false;
    // Watches the folder for a knock until the game listens.
    QFileSystemWatcher *m_doorbell = nullptr;
    std::unique_ptr<HandOverTransport> m_transport;
    std::function<void(const Request &)> m_handler;
};
