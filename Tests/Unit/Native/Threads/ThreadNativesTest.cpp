// The natives of java.lang.Thread called directly, on the test program's main thread record
// (given a Thread object by the fixture) and on Thread objects without a record. Exceptions
// of the VM's own making arrive as class names: the exception objects cannot be made here.
#include <gtest/gtest.h>

#include "../../Runtime/ThreadTestSupport.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Objects/ooMonitor.h"
#include "Native/Threads/ooThreadNatives.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooThreadServices.h"
#include "ThreadNativesFixture.h"

namespace {

// Asks the same questions of two kinds of Thread object: fSelf, whose nativeThread leads to a
// record, and one without a record, for which each native must answer 0 instead of following a
// null pointer.
TEST_F(ThreadNativesTest, CurrentThreadAndIdentityComeFromTheRecord) {
    EXPECT_EQ(java_lang_Thread_currentThread(), fSelf);
    EXPECT_EQ(java_lang_Thread_getId(fSelf), fMain->fThreadId);
    EXPECT_NE(java_lang_Thread_getId(fSelf), 0);
    EXPECT_EQ(java_lang_Thread_isAlive(fSelf), 1);

    ooObject* unstarted = NewThreadObject("unstarted");
    EXPECT_EQ(java_lang_Thread_getId(unstarted), 0);
    EXPECT_EQ(java_lang_Thread_isAlive(unstarted), 0);
    EXPECT_EQ(java_lang_Thread_isInterrupted(unstarted, 1), 0);
    EXPECT_EQ(java_lang_Thread_isWaiting(unstarted), 0);
    EXPECT_EQ(java_lang_Thread_countStackFrames(unstarted), 0);

    *IntField(fSelf, "dead") = 1;
    EXPECT_EQ(java_lang_Thread_isAlive(fSelf), 0) << "a dead thread is not alive, record or not";
    *IntField(fSelf, "dead") = 0;
}

// Writes each state code straight into the record and reads back the name of the enum constant, so
// the mapping is tested without bringing a thread into each state.
TEST_F(ThreadNativesTest, StateObjectsFollowTheRecordsStateCode) {
    struct Case {
        int32_t fState;
        const char* fName;
    } const cases[] = {
        {kThreadNew, "NEW"},
        {kThreadRunnable, "RUNNABLE"},
        {kThreadTerminated, "TERMINATED"},
        {kThreadTimedWaiting, "TIMED_WAITING"},
        {kThreadWaiting, "WAITING"},
    };
    int32_t saved = fMain->fState;
    for (const Case& c : cases) {
        fMain->fState = c.fState;
        ooObject* state = nullptr;
        EXPECT_EQ(ThrownName([&] { state = java_lang_Thread_nativeGetState(fSelf); }), "");
        EXPECT_EQ(EnumName(state), c.fName) << "state code " << c.fState;
    }
    // The record says runnable here, so the answer TERMINATED can only come from the object's dead
    // field.
    fMain->fState = kThreadRunnable;
    *IntField(fSelf, "dead") = 1;
    EXPECT_EQ(EnumName(java_lang_Thread_nativeGetState(fSelf)), "TERMINATED")
        << "dead wins over the record's state";
    *IntField(fSelf, "dead") = 0;
    // TearDown does not restore fState, and the record is shared with later tests, so the test
    // must do it.
    fMain->fState = saved;

    // With no record there is no state code to read, and a thread that is not dead counts as NEW.
    ooObject* unstarted = NewThreadObject("unstarted");
    EXPECT_EQ(EnumName(java_lang_Thread_nativeGetState(unstarted)), "NEW");
}

// The last argument 1 makes stopOrInterrupt an interruption. It is posted on the record, both as a
// flag and as a pending exception, and nothing is thrown at the caller. Clearing the flag must
// drop the pending exception as well, or a later sleep would still throw it.
TEST_F(ThreadNativesTest, InterruptedFlagIsClearedOnlyWhenAsked) {
    ooObject* interruption = NewObject("java/lang/InterruptedException");
    java_lang_Thread_stopOrInterrupt(fSelf, interruption, 1);
    EXPECT_EQ(fMain->fThreadDeathException, interruption) << "the interruption is pending";
    EXPECT_EQ(java_lang_Thread_isInterrupted(fSelf, 0), 1);
    EXPECT_EQ(java_lang_Thread_isInterrupted(fSelf, 0), 1) << "false keeps the flag";
    EXPECT_EQ(java_lang_Thread_isInterrupted(fSelf, 1), 1);
    EXPECT_EQ(java_lang_Thread_isInterrupted(fSelf, 1), 0) << "true cleared it";
    EXPECT_EQ(fMain->fThreadDeathException, nullptr);
}

// The interruption arrives before the sleep starts. The sleep must throw the posted object, use up
// both the flag and the pending exception, and leave the record runnable as if no wait had begun.
TEST_F(ThreadNativesTest, SleepThrowsThePendingInterruptionAndClearsIt) {
    ooObject* interruption = NewObject("java/lang/InterruptedException");
    java_lang_Thread_stopOrInterrupt(fSelf, interruption, 1);
    ooObject* thrown = nullptr;
    // A minute: the pending interruption must end the sleep before it starts.
    EXPECT_EQ(ThrownName([&] { java_lang_Thread_sleep(60000); }, &thrown), "java/lang/InterruptedException");
    EXPECT_EQ(thrown, interruption) << "the interruption object itself is thrown";
    EXPECT_EQ(fMain->fThreadDeathException, nullptr);
    EXPECT_EQ(java_lang_Thread_isInterrupted(fSelf, 0), 0) << "the thrown interruption clears the flag";
    EXPECT_EQ(fMain->fState, kThreadRunnable);
    EXPECT_EQ(fMain->fStatus, kStatusRunning);
}

// Zero is a valid time and returns normally, while negative times are refused. INT64_MIN covers
// the one value whose negation overflows.
TEST_F(ThreadNativesTest, SleepTimeOuts) {
    EXPECT_EQ(ThrownName([] { java_lang_Thread_sleep(0); }), "");
    EXPECT_EQ(ThrownName([] { java_lang_Thread_sleep(5); }), "") << "a short sleep ends by its time-out";
    EXPECT_EQ(fMain->fState, kThreadRunnable);
    EXPECT_EQ(ThrownName([] { java_lang_Thread_sleep(-1); }), "java/lang/IllegalArgumentException");
    EXPECT_EQ(ThrownName([] { java_lang_Thread_sleep(INT64_MIN); }), "java/lang/IllegalArgumentException");
}

// With a last argument of 0 the call is a stop. Aimed at the running thread itself it throws the
// given object from within the call, so nothing is left pending on the record.
TEST_F(ThreadNativesTest, StoppingTheCallerThrowsAtOnceAndClearsAnInterruption) {
    ooObject* death = NewObject("java/lang/ThreadDeath");
    // Set directly, without a pending exception, to show that the stop itself clears the flag.
    fMain->fInterrupted = 1;
    ooObject* thrown = nullptr;
    EXPECT_EQ(ThrownName([&] { java_lang_Thread_stopOrInterrupt(fSelf, death, 0); }, &thrown), "java/lang/ThreadDeath");
    EXPECT_EQ(thrown, death);
    EXPECT_EQ(*IntField(fSelf, "stopping"), 1);
    EXPECT_EQ(fMain->fInterrupted, 0) << "a stop clears a pending interrupt";
    EXPECT_EQ(fMain->fThreadDeathException, nullptr) << "the caller's own stop is thrown, not posted";
}

// There are two ways to be out of reach: an object with no record, and one whose dead field is set
// while its record is still linked. Both stops and interruptions must leave such threads
// unchanged, including the stopping field.
TEST_F(ThreadNativesTest, StopAndInterruptIgnoreThreadsWithoutALiveRecord) {
    ooObject* unstarted = NewThreadObject("unstarted");
    ooObject* death = NewObject("java/lang/ThreadDeath");
    EXPECT_EQ(ThrownName([&] { java_lang_Thread_stopOrInterrupt(unstarted, death, 0); }), "");
    EXPECT_EQ(*IntField(unstarted, "stopping"), 0);

    *IntField(fSelf, "dead") = 1;
    EXPECT_EQ(ThrownName([&] { java_lang_Thread_stopOrInterrupt(fSelf, death, 0); }), "");
    java_lang_Thread_stopOrInterrupt(fSelf, death, 1);
    EXPECT_EQ(fMain->fInterrupted, 0);
    EXPECT_EQ(fMain->fThreadDeathException, nullptr);
    *IntField(fSelf, "dead") = 0;
}

TEST_F(ThreadNativesTest, HoldsLockAsksTheMonitorsOwner) {
    EXPECT_EQ(java_lang_Thread_holdsLock(nullptr), 0);
    ooObject* object = NewObject("java/lang/Object");
    EXPECT_EQ(java_lang_Thread_holdsLock(object), 0) << "no monitor record yet";
    // Entered twice by the same thread, so the first exit only lowers the depth from 2 to 1 and
    // the lock is still held; the second one gives it up.
    MonitorEnter(object);
    MonitorEnter(object);
    EXPECT_EQ(java_lang_Thread_holdsLock(object), 1);
    MonitorExit(object);
    EXPECT_EQ(java_lang_Thread_holdsLock(object), 1) << "still held once";
    MonitorExit(object);
    EXPECT_EQ(java_lang_Thread_holdsLock(object), 0);
}

TEST_F(ThreadNativesTest, PrioritiesOutsideOneToThirteenAreIgnored) {
    // The values 0 and 14 lie just outside the range and 1 and 13 are its ends. A refused request
    // is not clamped: 14 leaves 5 and does not become 13.
    struct Case {
        int32_t fRequested;
        int32_t fExpected;
    } const cases[] = {{0, 5}, {14, 5}, {-3, 5}, {1, 1}, {13, 13}, {7, 7}};
    for (const Case& c : cases) {
        // Starts each case from 5, so a refused request cannot inherit the priority of the case
        // before it.
        fMain->fPriority = 5;
        java_lang_Thread_setPriorityNative(fSelf, c.fRequested);
        EXPECT_EQ(fMain->fPriority, c.fExpected) << "requested " << c.fRequested;
    }
    // The last case left the priority at 7, and TearDown does not put it back.
    ooJThread::SetPriority(fMain, 5);
    java_lang_Thread_setPriorityNative(NewThreadObject("unstarted"), 7);  // no record: nothing
}

TEST_F(ThreadNativesTest, NameFollowsTheThreadObject) {
    ooString* renamed = Intern("renamed");
    java_lang_Thread_setNameNative(fSelf, renamed);
    // The record holds the same string object, not an equal copy.
    EXPECT_EQ(fMain->fName, renamed);
    EXPECT_STREQ(ooThread_CurrentName(), "renamed");
}

// Two separate grounds for refusal: fSelf already has a record, and the second object has none but
// is marked dead.
TEST_F(ThreadNativesTest, StartRefusesStartedAndDeadThreads) {
    EXPECT_EQ(ThrownName([&] { java_lang_Thread_start_native(fSelf); }), "java/lang/IllegalThreadStateException");
    ooObject* dead = NewThreadObject("dead");
    *IntField(dead, "dead") = 1;
    EXPECT_EQ(ThrownName([&] { java_lang_Thread_start_native(dead); }), "java/lang/IllegalThreadStateException");
    EXPECT_EQ(*IntField(dead, "nativeThread"), 0);
    // A start that goes ahead turns a stackSize of 0 into -1, so the 0 shows that the refusal came
    // before that write.
    EXPECT_EQ(*LongField(dead, "stackSize"), 0) << "a refused start changes nothing";
}

// A thread without a record and a running thread with no Java frames both give an array of length
// 0, never null, and its class must still be the array of StackTraceElement.
TEST_F(ThreadNativesTest, StackTraceOfAThreadWithoutJavaFramesIsEmpty) {
    ooArray* trace = nullptr;
    EXPECT_EQ(ThrownName([&] { trace = java_lang_Thread_getStackTraceElements(NewThreadObject("unstarted")); }), "");
    ASSERT_NE(trace, nullptr);
    EXPECT_EQ(trace->fLength, 0);
    EXPECT_STREQ(ooObject_ClassName(trace), "[Ljava/lang/StackTraceElement;");
    EXPECT_EQ(ThrownName([&] { trace = java_lang_Thread_getStackTraceElements(fSelf); }), "");
    ASSERT_NE(trace, nullptr);
    EXPECT_EQ(trace->fLength, 0) << "the test calls from C: no Java frame";
    EXPECT_EQ(java_lang_Thread_countStackFrames(fSelf), 0);
}

// Started threads run Thread.run() through the interpreter and end the Java way: dead set,
// nativeThread cleared, and for both daemon values the daemon count back where it was.
TEST_F(ThreadNativesTest, StartedThreadRunsAndEnds) {
    for (int daemon = 0; daemon < 2; ++daemon) {
        // Taken before the start and compared as a difference, so daemon threads that already
        // exist do not matter.
        int daemonsBefore = ooJThread::GetNumberOfDaemonThreads();
        ooObject* thread = NewThreadObject(daemon ? "daemon" : "worker");
        *IntField(thread, "daemon") = daemon;
        EXPECT_EQ(ThrownName([&] { java_lang_Thread_start_native(thread); }), "");
        EXPECT_EQ(*LongField(thread, "stackSize"), -1) << "0 asks for the default size";
        // This holds however far the new thread has got: while it runs its nativeThread is set,
        // and once it has ended its dead field is.
        EXPECT_EQ(ThrownName([&] { java_lang_Thread_start_native(thread); }), "java/lang/IllegalThreadStateException")
            << "a thread starts once";
        // An ended thread clears nativeThread, so this is the signal to wait for. The checks below
        // read dead without waiting, which requires the ending thread to set dead before it clears
        // nativeThread.
        ASSERT_TRUE(threadtest::Eventually([&] { return *IntField(thread, "nativeThread") == 0; }))
            << "the thread ended";
        EXPECT_EQ(*IntField(thread, "dead"), 1);
        EXPECT_EQ(java_lang_Thread_isAlive(thread), 0);
        EXPECT_EQ(EnumName(java_lang_Thread_nativeGetState(thread)), "TERMINATED");
        // Polled because the count may fall a little after the Java fields show the end.
        EXPECT_TRUE(threadtest::Eventually([&] { return ooJThread::GetNumberOfDaemonThreads() == daemonsBefore; }));
    }
}

}  // namespace

namespace {

// Interrupts the main thread from a Java-visible service thread once it sleeps: waits on
// the monitor of its sleeper object.
struct Interrupter {
    // The same sleeping thread is held in two forms: its Thread object, which the interrupting
    // native takes, and in fSleeper its record, whose wait state is watched.
    ooObject* fTarget = nullptr;
    ooObject* fInterruption = nullptr;
    ooThread* fSleeper = nullptr;
    ooObject* fSleeperObject = nullptr;
    // Written by the service thread and read by the test thread; volatile makes each poll read
    // memory again.
    volatile bool fSeenSleeping = false;
    volatile bool fFinished = false;

    // Runs on the service thread. It interrupts only after the target was seen waiting, since an
    // earlier interruption would be caught at the start of the sleep and the wake-up would go
    // untested.
    static void Entry(ooThread*, void* argument) {
        Interrupter* self = static_cast<Interrupter*>(argument);
        self->fSeenSleeping = threadtest::Eventually([self] { return self->fSleeper->fWaitObject == self->fSleeperObject; });
        if (self->fSeenSleeping) java_lang_Thread_stopOrInterrupt(self->fTarget, self->fInterruption, 1);
        // Set on both paths and as the last access to the struct, so the test thread's wait for it
        // also ends when the sleep was never seen.
        self->fFinished = true;
    }
};

TEST_F(ThreadNativesTest, InterruptFromAnotherThreadEndsASleep) {
    // Lives on the test's stack while the service thread uses it, so the test must not return
    // before fFinished is set.
    Interrupter interrupter;
    interrupter.fTarget = fSelf;
    interrupter.fInterruption = NewObject("java/lang/InterruptedException");
    interrupter.fSleeper = fMain;
    // A sleep waits on this object's monitor, so finding it in the record's fWaitObject proves
    // that the thread is inside the wait.
    interrupter.fSleeperObject = *RefField(fSelf, "sleeper");
    EXPECT_EQ(ThrownName([&] { ooThread_NewSystem(Interrupter::Entry, &interrupter, "interrupter", -1, 1); }), "");
    ooObject* thrown = nullptr;
    // Two minutes: the interruption must end it long before (a sleep to its end fails here).
    EXPECT_EQ(ThrownName([&] { java_lang_Thread_sleep(120000); }, &thrown), "java/lang/InterruptedException");
    // The thrown object must be the one handed to the other thread, which shows that it passed
    // through the record unchanged.
    EXPECT_EQ(thrown, interrupter.fInterruption);
    // Without this the test could pass for a sleep that was never really entered.
    EXPECT_TRUE(interrupter.fSeenSleeping);
    EXPECT_EQ(fMain->fThreadDeathException, nullptr);
    EXPECT_EQ(fMain->fStatus, kStatusRunning);
    EXPECT_TRUE(threadtest::Eventually([&] { return interrupter.fFinished; }));
    EXPECT_TRUE(threadtest::Eventually([] { return ooJThread::GetNumberOfSystemThreads() == 0; }))
        << "the interrupter's record is gone before the heaps of this test go";
}

}  // namespace
