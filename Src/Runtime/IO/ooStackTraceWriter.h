// What the runtime's logs need from stack walking: the calling thread's Java stack.
#ifndef OO_STACK_TRACE_WRITER_H
#define OO_STACK_TRACE_WRITER_H

class ooOutputStream;

// Writes the calling thread's current stack trace, one frame a line.
void WriteThreadStackTrace(ooOutputStream* out);
// True when the calling thread runs Java code (has a Java frame).
bool CurrentThreadHasJavaFrame();

#endif  // OO_STACK_TRACE_WRITER_H
