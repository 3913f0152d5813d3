// JNI local-reference frames: link frames of kind 44 whose slots keep the objects native
// code holds as local references reachable (and, being roots, unmoved). A native-method
// call brings one frame whose storage lives in the caller; PushLocalFrame and thread
// attachment push frames allocated from the system heap ("owned").
#ifndef OO_JNI_FRAME_H
#define OO_JNI_FRAME_H

#include <cstddef>
#include <cstdint>

struct ooILinkFrame;
struct ooObject;
struct ooThread;

// Slots every frame has without allocating; more come as a separate array.
inline constexpr uint32_t kJNIInlineRefs = 16;
// EnsureLocalCapacity refuses more than this many slots without trying.
inline constexpr int32_t kJNIMaxLocalCapacity = 102400;

struct ooJNIFrame {
    ooILinkFrame* fPrevious;
    uint32_t fType;             // 44
    uint32_t fUnused8[5];
    ooObject** fRefs;           // byte 28: fInlineRefs or a system-heap array
    uint32_t fCapacity;         // byte 32: slots in fRefs
    uint32_t fOwned;            // 1 when the frame itself came from the system heap
    ooObject* fInlineRefs[kJNIInlineRefs];
};
static_assert(offsetof(ooJNIFrame, fRefs) == 28, "slots where the collector reads them");
static_assert(offsetof(ooJNIFrame, fCapacity) == 32, "count where the collector reads it");

// Pushes a frame on the thread: frame null allocates an owned one (null when the system
// heap has no room); a capacity above 16 gets a separate cleared array.
ooJNIFrame* ooJNIFrame_Push(ooThread* thread, ooJNIFrame* frame, int32_t capacity);
// Removes the current frame when it is owned or popAll is set; with popAll, goes on while
// the removed frame was owned, so that a native call's return drops what its code left and
// then its own frame. The result is parked in the thread's result word and returned.
ooObject* ooJNIFrame_Pop(ooThread* thread, ooObject* result, bool popAll);
// The newest JNI frame of the thread, or null.
ooJNIFrame* ooJNIFrame_Current(ooThread* thread);
// Records the object in the current frame, growing it by doubling; false when no slot
// can be had (a null object is not recorded and counts as success).
bool ooJNIFrame_AddReference(ooThread* thread, ooObject* object);
// Clears the first slot of the current frame that holds the object.
void ooJNIFrame_RemoveReference(ooThread* thread, ooObject* object);
// Makes the current frame hold at least count slots; false when it cannot.
bool EnsureJNIFrameCapacity(ooThread* thread, int32_t count);
// Whether the object is held by a local slot of any of the thread's JNI frames.
bool ooJNIFrame_Holds(ooThread* thread, ooObject* object);

#endif  // OO_JNI_FRAME_H
