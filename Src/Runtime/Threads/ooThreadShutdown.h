// The thread system's part of the VM's normal end (ShutdownWait, declared with the other
// start-up and shut-down services): waiting for the last user thread, the shutdown hooks
// and the end of the daemon threads.
#ifndef OO_THREAD_SHUTDOWN_H
#define OO_THREAD_SHUTDOWN_H

// Set once the last user thread has been reached and shut-down proceeds; the VM's watch
// threads read it.
bool ShutdownStarted();

#endif  // OO_THREAD_SHUTDOWN_H
