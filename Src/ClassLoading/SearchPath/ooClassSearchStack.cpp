/*
 * Keeps a name space's search entries in a singly linked list and answers class and resource
 * lookups by walking it from head to tail, the first entry that delivers winning. Push maintains
 * head, tail and count together, and DeleteAll resets all three. Class and resource searches share
 * the Skipped filter, which depends on a property answer cached outside any name space. The walks
 * hold the name-space lock throughout, because an entry's fNext link may change with a push.
 */
#include "ClassLoading/SearchPath/ooClassSearchStack.h"

#include "ClassLoading/NameSpace/ooNameSpaceLock.h"
#include "ClassLoading/SearchPath/ooSearchEntry.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooObjectModelServices.h"
#include "Runtime/Options/ooSystemProperties.h"

namespace {

// Whether "varne.disable.bootclasspath" is defined (any value), asked once on the first
// search and remembered; classes and resources keep separate answers. A race between two
// first searches writes the same answer. -1: not asked yet.
volatile int gClassSwitch = -1;
volatile int gResourceSwitch = -1;

// The property is looked up only while the answer is -1; a later change to it goes unnoticed until
// ForgetBootPathSwitch resets the answer.
bool BootPathDisabled(volatile int* answer) {
    if (*answer < 0) *answer = HasSystemProperty("varne.disable.bootclasspath") ? 1 : 0;
    return *answer == 1;
}

// An entry is passed over only if the search is boot-only, the property is not defined and the
// entry lacks the boot flag.
bool Skipped(const ooSearchEntry* entry, bool bootOnly, bool disabled) {
    return bootOnly && !disabled && !entry->fBoot;
}

}  // namespace

void ooClassSearchStack::ForgetBootPathSwitch() {
    gClassSwitch = -1;
    gResourceSwitch = -1;
}

bool ooClassSearchStack::Push(ooNameSpace* nameSpace, ooSearchEntry* entry, bool atFront) {
    ooNameSpaceLock hold(nameSpace);
    ooNameSpace::ClassSearchStack& stack = nameSpace->fSearchStack;
    ooString* name = entry->Name();
    for (ooSearchEntry* e = stack.fHead; e != nullptr; e = e->fNext) {
        // Names are compared by address, so a duplicate is found only when both entries return the
        // same ooString object. The same name with the other boot flag is accepted. On refusal the
        // list and the entry's link are untouched.
        if (e->fBoot == entry->fBoot && e->Name() == name) return false;
    }
    if (atFront) {
        entry->fNext = stack.fHead;
        stack.fHead = entry;
        // In an empty stack the new head is also the tail; without this, the next push at the back
        // would overwrite the head and lose this entry.
        if (stack.fTail == nullptr) stack.fTail = entry;
    } else {
        entry->fNext = nullptr;
        if (stack.fTail != nullptr) {
            stack.fTail->fNext = entry;
        } else {
            stack.fHead = entry;
        }
        stack.fTail = entry;
    }
    stack.fCount++;
    return true;
}

bool ooClassSearchStack::FindClass(ooNameSpace* nameSpace, const char* internalName,
                                   uint8_t** buffer, uint32_t* length, bool* bootOnly) {
    bool disabled = BootPathDisabled(&gClassSwitch);
    ooNameSpaceLock hold(nameSpace);
    // The length is both input and output: buffer capacity going in, data size coming out. An
    // entry that fails may have changed it, so the capacity is restored before each attempt and
    // again after a failed search.
    uint32_t capacity = *length;
    for (ooSearchEntry* e = nameSpace->fSearchStack.fHead; e != nullptr; e = e->fNext) {
        if (Skipped(e, *bootOnly, disabled)) continue;
        *length = capacity;
        if (e->FindClass(internalName, buffer, length)) {
            *bootOnly = e->fBoot;
            return true;
        }
        // A reader that replaced the buffer and then failed has released its block.
    }
    *length = capacity;
    return false;
}

bool ooClassSearchStack::FindResource(ooNameSpace* nameSpace, const char* name,
                                      uint8_t** buffer, uint32_t* length, bool bootOnly) {
    bool disabled = BootPathDisabled(&gResourceSwitch);
    ooNameSpaceLock hold(nameSpace);
    uint32_t capacity = *length;
    for (ooSearchEntry* e = nameSpace->fSearchStack.fHead; e != nullptr; e = e->fNext) {
        if (Skipped(e, bootOnly, disabled)) continue;
        *length = capacity;
        if (e->FindResource(name, buffer, length)) return true;
    }
    *length = capacity;
    return false;
}

bool ooClassSearchStack::FindResourceLocation(ooNameSpace* nameSpace, const char* name,
                                              char* output, uint32_t size) {
    ooNameSpaceLock hold(nameSpace);
    for (ooSearchEntry* e = nameSpace->fSearchStack.fHead; e != nullptr; e = e->fNext) {
        // No boot filter applies here, so the location may come from an entry that a boot-only
        // FindResource would skip.
        if (e->FindResourceLocation(name, output, size)) return true;
    }
    return false;
}

void ooClassSearchStack::Preload(ooNameSpace* nameSpace, bool skip) {
    ooNameSpaceLock hold(nameSpace);
    for (ooSearchEntry* e = nameSpace->fSearchStack.fHead; e != nullptr; e = e->fNext) {
        e->Preload(nameSpace, skip);
    }
}

ooArray* ooClassSearchStack::Names(ooNameSpace* nameSpace) {
    ooClass* stringClass = ooObjectModel_Services().fStringClass;
    if (stringClass == nullptr) return nullptr;
    ooNameSpaceLock hold(nameSpace);
    int count = 0;
    // The lock is held from this count to the last store, so no push can make the array too short.
    for (ooSearchEntry* e = nameSpace->fSearchStack.fHead; e != nullptr; e = e->fNext) count++;
    ooGCFrame frame;
    ooObject* slots[1];
    // The frame keeps the new array reachable for the collector while names are stored; it must be
    // popped before returning.
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    slots[0] = reinterpret_cast<ooObject*>(ooArrayOf_New(stringClass, count));
    int index = 0;
    for (ooSearchEntry* e = nameSpace->fSearchStack.fHead; e != nullptr && index < count;
         e = e->fNext) {
        ooArray_StoreObject(reinterpret_cast<ooArray*>(slots[0]), index++,
                            reinterpret_cast<ooObject*>(e->Name()));
    }
    return reinterpret_cast<ooArray*>(ooGCFrame_Pop(&frame, slots[0]));
}

void ooClassSearchStack::DeleteAll(ooNameSpace* nameSpace) {
    ooNameSpaceLock hold(nameSpace);
    ooNameSpace::ClassSearchStack& stack = nameSpace->fSearchStack;
    ooSearchEntry* e = stack.fHead;
    while (e != nullptr) {
        // The link is read first because the entry's memory is gone after the delete.
        ooSearchEntry* next = e->fNext;
        delete e;
        e = next;
    }
    stack.fHead = nullptr;
    stack.fTail = nullptr;
    stack.fCount = 0;
}
