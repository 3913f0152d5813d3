// The Java stack of the calling thread in text: the lines the logs and dumps append.
#ifndef OO_STACK_TRACE_PRINT_H
#define OO_STACK_TRACE_PRINT_H

class ooOutputStream;

// Writes the calling thread's Java stack, one line per frame.
void WriteThreadStackTrace(ooOutputStream* out);
// Whether the calling thread runs Java code.
bool CurrentThreadHasJavaFrame();
// Prints the calling thread's stack on standard output, one line per frame.
extern "C" void ooThread_DumpStackTrace(void);

#endif  // OO_STACK_TRACE_PRINT_H
