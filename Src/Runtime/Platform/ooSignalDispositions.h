// The signal dispositions start-up sets before any thread but the main one exists.
#ifndef OO_SIGNAL_DISPOSITIONS_H
#define OO_SIGNAL_DISPOSITIONS_H

// A write to a closed pipe or socket (SIGPIPE) and one beyond the file-size limit
// (SIGXFSZ) fail with an error the write reports instead of ending the process; then the
// board's AfterSignalsInit hook runs.
void PlatformSignalsInit();

#endif  // OO_SIGNAL_DISPOSITIONS_H
