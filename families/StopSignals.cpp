#include "StopSignals.h"

#include <QSocketNotifier>

#include <array>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> Stops = {SIGTERM, SIGHUP, SIGINT};

// The handler may only do what is safe inside a signal handler: write the number to a
// socket that the event loop reads.
int g_socket[2] = {-1, -1};
struct sigaction g_previous[Stops.size()];

void onStop(int signal)
{
    const unsigned char number = static_cast<unsigned char>(signal);
    const int saved = errno;
    [[maybe_unused]] const ssize_t n = ::write(g_socket[0], &number, 1);
    errno = saved;
}

} // namespace

StopSignals::StopSignals(QObject *parent)
    : QObject(parent)
{
    Q_ASSERT(g_socket[0] < 0); // one at a time
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_socket) != 0)
        return;
    m_notifier = std::make_unique<QSocketNotifier>(g_socket[1], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &StopSignals::readSignal);
    struct sigaction action = {};
    action.sa_handler = onStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < Stops.size(); ++i)
        ::sigaction(Stops[i], &action, &g_previous[i]);
}

StopSignals::~StopSignals()
{
    if (g_socket[0] < 0)
        return;
    for (size_t i = 0; i < Stops.size(); ++i)
        ::sigaction(Stops[i], &g_previous[i], nullptr);
    m_notifier.reset();
    ::close(g_socket[0]);
    ::close(g_socket[1]);
    g_socket[0] = g_socket[1] = -1;
}

void StopSignals::readSignal()
{
    unsigned char number = 0;
    if (::read(g_socket[1], &number, 1) != 1)
        return;
    // The first signal decides; a second one while stopping changes nothing.
    if (m_received == 0) {
        m_received = number;
        Q_EMIT stopRequested(number);
    }
}
