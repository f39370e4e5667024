#include "core/StopSignals.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t g_stopSignal = 0;

// Only sets the flag: the store may be in the middle of a write, which finishes.
extern "C" void OnStopSignal(int sig) {
    if (!g_stopSignal) g_stopSignal = sig;
}

void Install(int sig) {
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;  // the second one is not caught
    sigaction(sig, &action, nullptr);
}

}  // namespace

void InstallStopSignals() {
    Install(SIGINT);
    Install(SIGTERM);
}

int StopSignal() { return g_stopSignal; }

int StopSignalStatus() { return g_stopSignal ? 128 + g_stopSignal : 0; }
