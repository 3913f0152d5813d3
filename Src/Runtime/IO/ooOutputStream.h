// The output stream of logs, dumps, crash reports and traces: formats with the VM's
// printf engine and hands the text to a virtual Write. The base class writes nowhere.
#ifndef OO_OUTPUT_STREAM_H
#define OO_OUTPUT_STREAM_H

#include <cstdarg>

class ooOutputStream {
public:
    // Slots in this order: Write, Printf, VPrintf, Flush.
    virtual void Write(const char* data, int length);
    virtual void Printf(const char* format, ...);
    // At most 999 characters per call: longer output is cut there.
    virtual void VPrintf(const char* format, va_list args);
    virtual int Flush();

    static const int kFormatBufferSize = 1000;
};

#endif  // OO_OUTPUT_STREAM_H
