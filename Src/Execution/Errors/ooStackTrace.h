// The stack trace a Java throwable records where it was made, and what the class library
// makes of it.
//
// The record is an int[] kept in the private field java/lang/Throwable.stacktrace: word 0
// holds the number of frames N, then three words per frame, newest first: the address of
// the frame's ooMethod record, the bytecode offset (-1 when unknown) and the source line
// (-1 when unknown). The classes of frames that may be unloaded go into the Class[] of
// java/lang/Throwable.collectables, which keeps the method records alive with the
// throwable.
//
// The array holds machine addresses, so no reader may trust it: the field is private and
// no Java method hands it out, and every reader goes through StackTraceEntryAt, which
// checks the index against the recorded count and the count against the array's length.
#ifndef OO_STACK_TRACE_H
#define OO_STACK_TRACE_H

#include <cstdint>

struct ooArray;
struct ooMethod;
struct ooObject;
struct ooString;

// Words of the record before the frames, and words per frame.
const int32_t kStackTraceHeaderWords = 1;
const int32_t kStackTraceFrameWords = 3;

struct ooStackTraceEntry {
    ooMethod* fMethod;
    int32_t fOffset;  // bytecode offset, -1 when unknown
    int32_t fLine;    // source line, -1 when unknown
};

// The frames the record holds: its count when the array is long enough for that many
// frames, else 0 (a null or damaged record holds none).
int32_t StackTraceFrameCount(ooArray* stackTrace);

// Entry index of the record; false (entry untouched) when the record has no such entry or
// the entry names no method.
bool StackTraceEntryAt(ooArray* stackTrace, int32_t index, ooStackTraceEntry* entry);

// Records the calling thread's Java frames into the throwable (stacktrace, collectables,
// and the StackTraceElement[] cache cleared).
//
// With skip set (the throwable is being constructed), frames are passed over from the
// newest until a constructor has been seen, then as long as they are constructors of
// Throwable classes. Without skip, only frames that belong to making this very throwable
// are passed over: leading fillInStackTrace methods of Throwable classes (overrides that
// call their superclass's), then leading constructors of the throwable's own class chain,
// so that a constructor calling the overridable fillInStackTrace() records what a
// constructor-time fill records. Returns the throwable (where it is after the allocations).
ooObject* FillInStackTrace(ooObject* throwable, bool skip);

// "\tat <class>.<method><signature> (<dir><file><position>)" for entry index, as a new
// String; throws ArrayIndexOutOfBoundsException when the record has no such entry.
ooString* StackTraceLineToString(ooArray* stackTrace, int32_t index);

// A new java.lang.StackTraceElement for entry index; throws
// ArrayIndexOutOfBoundsException when the record has no such entry.
ooObject* MakeStackTraceElement(ooArray* stackTrace, int32_t index);

#endif  // OO_STACK_TRACE_H
