// The file activity log: when the environment variable VARNEFILEACTIVITYLOG names a file
// at the first logged operation, every operation of the file layer writes one line
// "[<thread>] <message>" to it, followed by the calling thread's stack trace.
#ifndef OO_FILE_ACTIVITY_LOG_H
#define OO_FILE_ACTIVITY_LOG_H

// fd is the descriptor the operation works on (-1 for an open); the log never traces
// operations on its own descriptor.
void ooPLATFORM_FileActivityLog(int fd, const char* format, ...);

// True when the log is open: callers skip building texts it would not write.
bool ooPLATFORM_FileActivityLogEnabled();

#endif  // OO_FILE_ACTIVITY_LOG_H
