// The GC log in text form, for crash reports: every kept buffer from the newest to the
// oldest, every record in order, numbered by the collection whose START began it.
#include <cstring>

#include "ClassLoading/Records/ooClass.h"
#include "Memory/Objects/ooGCLog.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/IO/ooOutputStream.h"

namespace {

const char kDashes[] =
    "-------------------------------------------------------------------------";

// Never returns null, so the result can go straight to a %s. The UTF-8 form is made on demand, and
// "NULL" stands in when there is no string or still no text afterwards.
const char* Text(ooString* string) {
    if (string == nullptr) return "NULL";
    if (string->fUTFText == nullptr) ooString::EnsureUTF8(string);
    return string->fUTFText != nullptr ? string->UTFChars() : "NULL";
}

const char* ClassName(uint32_t word) {
    if (word == 0) return "NULL";
    return Text(reinterpret_cast<ooClass*>(word)->fName);
}

// Gives payload words their sign back: 0xFFFFFFFF prints as -1.
int Int(uint32_t word) { return static_cast<int>(word); }

// One record; w holds its payload words (the DONE byte reads as a zero word).
void PrintRecord(ooOutputStream* out, int number, uint8_t type, const uint32_t* w) {
    switch (type) {
        case kGCLogStart: out->Printf("[GCLOG#%d]START\n", number); break;
        case kGCLogDone: out->Printf("[GCLOG#%d]DONE\n", number); break;
        case kGCLogThreadScan: out->Printf("[GCLOG#%d]THREADSCAN 0x%08X\n", number, w[0]); break;
        case kGCLogThreadDone: out->Printf("[GCLOG#%d]THREADDONE 0x%08X\n", number, w[0]); break;
        // The method record is followed through its pointer, so each missing part gets a
        // substitute: a null method with second word 3 prints as NULL.NULL:3.
        case kGCLogMethod: {
            ooMethod* method = reinterpret_cast<ooMethod*>(w[0]);
            const char* cls = method != nullptr && method->fClass != nullptr ? Text(method->fClass->fName) : "NULL";
            out->Printf("[GCLOG#%d]METHOD %s.%s%s:%d\n", number, cls, method != nullptr ? Text(method->fName) : "NULL",
                        method != nullptr ? Text(method->fSignature) : "", Int(w[1]));
            break;
        }
        // In this and the other object records the address is only printed, never followed, since
        // the object may since have been freed or moved. The name comes from the class word logged
        // beside it.
        case kGCLogLocal: out->Printf("[GCLOG#%d]LOCAL %d, 0x%08X %s\n", number, Int(w[0]), w[1], ClassName(w[2])); break;
        case kGCLogStack: out->Printf("[GCLOG#%d]STACK %d, 0x%08X %s\n", number, Int(w[0]), w[1], ClassName(w[2])); break;
        case kGCLogJNIRef: out->Printf("[GCLOG#%d]JNIREF %d, 0x%08X %s\n", number, Int(w[0]), w[1], ClassName(w[2])); break;
        case kGCLogGCFrame: out->Printf("[GCLOG#%d]GCFRAME %d, 0x%08X %s\n", number, Int(w[0]), w[1], ClassName(w[2])); break;
        case kGCLogPFrame: out->Printf("[GCLOG#%d]PFRAME 0x%08X %s\n", number, w[0], ClassName(w[1])); break;
        case kGCLogFreed: out->Printf("[GCLOG#%d]C 0x%08X %s\n", number, w[0], ClassName(w[1])); break;
        case kGCLogMoved: out->Printf("[GCLOG#%d]M 0x%08X %s\n", number, w[0], ClassName(w[1])); break;
        case kGCLogLangRef: out->Printf("[GCLOG#%d]LANGREF 0x%08X 0x%08X loc %d\n", number, w[0], w[1], Int(w[2])); break;
        case kGCLogReloc:
            out->Printf("[GCLOG#%d]RELOC 0x%08X 0x%08X %d %d 0x%08X\n", number, w[0], w[1], Int(w[2]), Int(w[3]), w[4]);
            break;
    }
}

}  // namespace

void ooMemory::PrintGCLog(ooOutputStream* out) {
    if (!GCLogDumpEnabled()) return;
    ooGCLogBuffer* newest = static_cast<ooGCLogBuffer*>(fGCLog);
    if (newest == nullptr) return;
    out->Printf("\n%s\n", kDashes);
    // Replaced by the first payload word of each START; records met before any START print as
    // number 0.
    int number = 0;
    for (ooGCLogBuffer* buffer = newest; buffer != nullptr; buffer = buffer->fNext) {
        // Each buffer is read from its own beginning, so damage in one loses only the rest of that
        // buffer and the older ones are still printed.
        uint32_t at = 0;
        while (at < buffer->fLength) {
            uint8_t type = buffer->fData[at];
            uint32_t size = GCLogPayloadSize(type);
            // A type the log never writes means the buffer is damaged: stop reading it.
            if (size == 0 || at + 1 + size > buffer->fLength) break;
            // Copied because the payload follows a single type byte and need not be word-aligned.
            // Six words hold 24 bytes, which no payload may exceed; a shorter one leaves the
            // remaining words zero. A 12-byte payload fills three words and moves the position on
            // by 13.
            uint32_t words[6] = {0, 0, 0, 0, 0, 0};
            std::memcpy(words, buffer->fData + at + 1, size);
            if (type == kGCLogStart) number = Int(words[0]);
            PrintRecord(out, number, type, words);
            at += 1 + size;
        }
    }
    out->Printf("%s\n", kDashes);
}
