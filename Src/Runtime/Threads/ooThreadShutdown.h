// The thread system's part of the VM's normal end (ShutdownWait, declared with the other
// start-up and shut-down services): waiting for the last user thread, the shutdown hooks
// and the end of the daemon threads.
#ifndef OO_THREAD_SHUTDOWN_H
#define OO_THREAD_SHUTDOWN_H

// Set once the last user thread has been reached and shut-down proceeds; the VM's watch
// threads read it.
bool ShutdownStarted();

// The abrupt end's freeze: with the world stopped once (service threads running on), every
// thread that ends from now on only leaves the thread lists. Monitors it holds stay held
// and nothing is signalled on its behalf, so no Java code wakes while the exit procedures
// run. Only on a VM thread; a native thread unknown to the VM leaves the threads alone.
void FreezeThreadExits();

#endif  // OO_THREAD_SHUTDOWN_H
