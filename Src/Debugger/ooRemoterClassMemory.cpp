// memoryview_class.xml and the heap figures of memory.cgi.
#include <cstring>

#include "Debugger/ooRemoterBuffer.h"
#include "Debugger/ooRemoterDocuments.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooMemoryServices.h"

namespace {

void PutBig32(uint8_t* at, uint32_t value) {
    at[0] = static_cast<uint8_t>(value >> 24);
    at[1] = static_cast<uint8_t>(value >> 16);
    at[2] = static_cast<uint8_t>(value >> 8);
    at[3] = static_cast<uint8_t>(value);
}

// Text before the document element may only be markup: the report's heading lines go
// into a comment, which must not hold "--".
void AppendComment(ooRemoterBuffer* out, const char* text, uint32_t length) {
    out->Append("<!--\n");
    uint32_t start = out->Length();
    for (uint32_t i = 0; i < length; i++) {
        char c = text[i];
        out->Write(&c, 1);
        if (c == '-' && (i + 1 == length || text[i + 1] == '-')) out->Append(" ");
    }
    out->CleanFrom(start);
    out->Append("-->\n");
}

}  // namespace

void ooRemoterWriteClassMemory(ooRemoterBuffer* out) {
    // The report is written while the object heap is locked, so it goes to a buffer
    // first and is arranged into the document afterwards.
    ooRemoterBuffer report;
    if (gObjectHeap != nullptr) DumpMemoryUsage(gObjectHeap, &report, false, true);
    out->Append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    const char* text = report.Data() != nullptr ? report.Data() : "";
    uint32_t length = report.Length();
    const char* view = nullptr;
    const char kView[] = "<ClassView>";
    for (uint32_t i = 0; i + sizeof kView - 1 <= length && view == nullptr; i++) {
        if (std::memcmp(text + i, kView, sizeof kView - 1) == 0) view = text + i;
    }
    if (view == nullptr || report.Failed()) {
        // No statistics were written (or not all of them): the document says so.
        AppendComment(out, text, view != nullptr ? static_cast<uint32_t>(view - text) : length);
        out->Append("<ClassView>\n\t<ErrorMsg>No memory statistics could be made.</ErrorMsg>\n</ClassView>\n");
        return;
    }
    uint32_t heading = static_cast<uint32_t>(view - text);
    if (heading > 0) AppendComment(out, text, heading);
    uint32_t start = out->Length();
    out->Write(view, static_cast<int>(length - heading));
    out->CleanFrom(start);
}

void ooRemoterHeapFigures(uint8_t record[16]) {
    uint32_t maximum = 0;
    uint32_t used = 0;
    if (ooMemory* heap = gObjectHeap) {
        heap->AllocLock();
        maximum = heap->fMaxSize;
        used = heap->fUsed;
        heap->AllocUnlock();
    }
    uint32_t free = maximum > used ? maximum - used : 0;
    PutBig32(record, maximum);
    PutBig32(record + 4, free);
    PutBig32(record + 8, maximum);
    PutBig32(record + 12, free);
}
