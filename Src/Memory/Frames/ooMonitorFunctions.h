// The words through which the VM enters and exits Java monitors: the monitor frames of
// this folder call them, the monitors (Memory/Objects/ooJMonitor.cpp) define them and set
// them to their working forms once the thread system runs.
#ifndef OO_MONITOR_FUNCTIONS_H
#define OO_MONITOR_FUNCTIONS_H

struct ooObject;

// Monitors: data words holding the current enter and exit functions. Until the thread
// system starts they hold do-nothing functions (the exit returns null). The exit returns
// null, or an IllegalMonitorStateException object for a non-owner, which it throws unless
// the no-throw flag is set.
extern "C" {
typedef void (*ooJMonitorEnterProc)(ooObject* object);
typedef ooObject* (*ooJMonitorExitProc)(ooObject* object, int noThrow);
extern ooJMonitorEnterProc ooJMonitor_Enter;
extern ooJMonitorExitProc ooJMonitor_Exit;
}

#endif  // OO_MONITOR_FUNCTIONS_H
