// GC frames: object references that C code holds across a possible collection.
//
//   ooGCFrame frame;
//   ooObject* slots[2];
//   ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
//   slots[0] = ...;                       // every slot but 0 and ~0 is a root
//   return ooGCFrame_Pop(&frame, result);  // result stays a root until the caller stores it
#ifndef OO_GC_FRAME_H
#define OO_GC_FRAME_H

#include <cstdint>

#include "Memory/Frames/ooLinkFrame.h"

extern "C" {
// Registers size/4 slots (rounded down) and clears them; links the frame as the newest.
void ooGCFrame_PushAndClear(ooGCFrame* frame, ooObject** slots, uint32_t sizeInBytes);
// The same for slots the caller has already filled.
void ooGCFrame_Push(ooGCFrame* frame, ooObject** slots, uint32_t sizeInBytes);
// Parks the object in the thread's fResultObject (a root), unlinks the frame and returns
// the object. The frame must be the newest of the thread: popping any other frame would
// drop the frames above it, so it ends the process with a message instead.
ooObject* ooGCFrame_Pop(ooGCFrame* frame, ooObject* object);
}

// Unlinks a frame whose owner returns no object, leaving the thread's fResultObject as it
// is; the same order check as ooGCFrame_Pop.
void UnlinkGCFrame(ooGCFrame* frame);

inline ooObject* ooGCFrame::Pop(ooObject* object) { return ooGCFrame_Pop(this, object); }

#endif  // OO_GC_FRAME_H
