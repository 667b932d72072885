/*
 * Install() routes two signals to a handler that stores their number for Received().
 */
#include "app/StopSignal.h"

#include <csignal>

namespace brigade {

namespace {
// This type lets a handler write the value while ordinary code reads it.
volatile std::sig_atomic_t g_received = 0;

extern "C" void NoteSignal(int signal) { g_received = signal; }
}  // namespace

void StopSignal::Install() {
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;  // the second one is not caught
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int StopSignal::Received() { return g_received; }

}  // namespace brigade
