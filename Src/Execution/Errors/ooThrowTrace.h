// The trace of thrown Java exceptions that the tracethrow option turns on.
#ifndef OO_THROW_TRACE_H
#define OO_THROW_TRACE_H

#include <cstdio>

struct ooArray;
struct ooObject;
struct ooString;

// The fields of java/lang/Throwable the trace reads, through the well-known field table:
// detailMessage (a string or null) and stacktrace (the int[] of recorded frames or null);
// both null for an object that is not a java/lang/Throwable.
ooString* ThrowableDetailMessage(ooObject* throwable);
ooArray* ThrowableStackTrace(ooObject* throwable);

struct ooThrowTraceStyle {
    bool fFullPath;   // print each frame's source directory
    bool fHexOffset;  // bytecode offsets in hexadecimal
};

// Prints the recorded frames of a throwable's stack-trace array: its frame count, then per
// frame the method (an ooMethod), the bytecode offset and the line. A count that does not
// fit the array prints only the frames the array holds.
void PrintRecordedFrames(FILE* out, ooArray* stackTrace, const ooThrowTraceStyle& style);

// The whole trace of one throw: banner, class, detail, the current stack, recorded frames.
// ClassNotFoundException is never traced.
void TraceThrow(FILE* out, ooObject* throwable);

#endif  // OO_THROW_TRACE_H
