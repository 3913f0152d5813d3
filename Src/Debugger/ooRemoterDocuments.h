// The documents the Remoter generates: XML about the VM's threads and about the memory
// its classes take, and the figures of the object heap.
#ifndef OO_REMOTER_DOCUMENTS_H
#define OO_REMOTER_DOCUMENTS_H

#include <cstdint>

class ooRemoterBuffer;

// threads.xml: <ThreadView> with one <thread> element per thread the VM knows, with its
// Java stack (at most kRemoterMaxFrames frames). The world is stopped while the
// threads are described.
constexpr int32_t kRemoterMaxFrames = 50;
void ooRemoterWriteThreads(ooRemoterBuffer* out);

// memoryview_class.xml: the class and native memory report of the object heap in its
// tagged form, a <ClassView> of one <instance> per class. The report's heading lines
// (the heap check) come first, as a comment.
void ooRemoterWriteClassMemory(ooRemoterBuffer* out);

// The figures of one memory.cgi record, four words in network order: the object heap's
// maximum size, its free bytes measured against that maximum, and the two again.
void ooRemoterHeapFigures(uint8_t record[16]);

#endif  // OO_REMOTER_DOCUMENTS_H
