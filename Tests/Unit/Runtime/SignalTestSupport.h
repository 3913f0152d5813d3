// Helpers of the runtime tests that interrupt blocking calls with signals: a handler
// installed for the length of a scope, and a thread that signals another one again and
// again. Both undo themselves when their scope ends, on every path out of a test (an
// ASSERT returns early), so no signaller outlives the frame it points into.
#ifndef OO_SIGNAL_TEST_SUPPORT_H
#define OO_SIGNAL_TEST_SUPPORT_H

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <ctime>

namespace ooTest {

// Installs handler for signal without SA_RESTART, so that a blocking call the signal
// reaches returns EINTR; the previous action comes back when the scope ends.
class ScopedSignalHandler {
public:
    ScopedSignalHandler(int signal, void (*handler)(int)) : fSignal(signal) {
        struct sigaction action = {};
        action.sa_handler = handler;
        sigemptyset(&action.sa_mask);
        fInstalled = sigaction(signal, &action, &fPrevious) == 0;
        EXPECT_TRUE(fInstalled) << "no handler for signal " << signal;
    }
    ~ScopedSignalHandler() {
        if (fInstalled) sigaction(fSignal, &fPrevious, nullptr);
    }
    ScopedSignalHandler(const ScopedSignalHandler&) = delete;
    ScopedSignalHandler& operator=(const ScopedSignalHandler&) = delete;

private:
    int fSignal;
    bool fInstalled;
    struct sigaction fPrevious;
};

// Sends signal to target every two milliseconds from a thread of its own until Stop, which
// the end of the scope calls too. Declared after the handler's scope object, it is joined
// before the handler goes, so every signal it sent has met the handler.
class RepeatedSignaller {
public:
    RepeatedSignaller(pthread_t target, int signal) : fTarget(target), fSignal(signal) {
        fStarted = pthread_create(&fThread, nullptr, Run, this) == 0;
    }
    ~RepeatedSignaller() { Stop(); }
    RepeatedSignaller(const RepeatedSignaller&) = delete;
    RepeatedSignaller& operator=(const RepeatedSignaller&) = delete;

    bool Started() const { return fStarted; }

    void Stop() {
        if (!fStarted) return;
        fRunning = false;
        EXPECT_EQ(pthread_join(fThread, nullptr), 0);
        fStarted = false;
    }

private:
    static void* Run(void* argument) {
        RepeatedSignaller* self = static_cast<RepeatedSignaller*>(argument);
        while (self->fRunning) {
            pthread_kill(self->fTarget, self->fSignal);
            struct timespec pause = {0, 2 * 1000000L};
            nanosleep(&pause, nullptr);
        }
        return nullptr;
    }

    pthread_t fTarget;
    int fSignal;
    std::atomic<bool> fRunning{true};
    bool fStarted;
    pthread_t fThread;
};

}  // namespace ooTest

#endif  // OO_SIGNAL_TEST_SUPPORT_H
