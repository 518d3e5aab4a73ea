/*
 * Turns SIGTERM, SIGHUP and SIGINT into a call on the Qt event loop. The handler writes the signal
 * number as one byte into one end of a socket pair. A QSocketNotifier on the other end reads it on
 * the application thread and calls ask_to_end once. The application object must exist before
 * registering.
 */
#include "pemi/termination.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace pemi {
namespace {

int g_pipe[2] = {-1, -1};

// Only async-signal-safe work here: one byte into the pipe.
void OnSignal(int signo) {
    const unsigned char b = static_cast<unsigned char>(signo);
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[0], &b, 1);
}

}  // namespace

void OnTerminationSignal(std::function<void(int signo)> ask_to_end) {
    // A second call does nothing. If socketpair fails, no handler is installed.
    if (g_pipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0) return;
    auto *notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, ask_to_end] {
        unsigned char b = 0;
        if (::read(g_pipe[1], &b, 1) != 1) return;
        // Later signals leave their bytes unread, so ask_to_end runs only for the first one.
        notifier->setEnabled(false);  // once: the end is under way
        ask_to_end(b);
    });
    struct sigaction sa = {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    // SA_RESTART resumes system calls interrupted by the signal instead of failing them.
    sa.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(s, &sa, nullptr);
}

}  // namespace pemi
