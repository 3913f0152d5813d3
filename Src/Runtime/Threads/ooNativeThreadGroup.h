// The VM side of java.lang.ThreadGroup: a list of child groups and a list of threads per
// group, guarded by the leaf lock "ThreadGroup::Lock". The class-library natives build a
// record per group object and hang it from the group's nativeRef field.
#ifndef OO_NATIVE_THREAD_GROUP_H
#define OO_NATIVE_THREAD_GROUP_H

#include <cstddef>
#include <cstdint>

#include "Runtime/Threads/ooCriticalSection.h"

struct ooObject;

class ooNativeThreadGroup {
public:
    // A growable array of object references: capacity 20 to start, 20 more per growth.
    class List {
    public:
        List();
        ~List();
        List(const List&) = delete;
        List& operator=(const List&) = delete;
        // Both take the group lock. add returns false when the array cannot grow.
        bool add(ooObject* object);
        void remove(ooObject* object);

        ooObject** fArray;
        int32_t fCapacity;
        int32_t fCount;
    };

    // Enters the group lock for its lifetime.
    class AutoLock {
    public:
        AutoLock();
        ~AutoLock();
        AutoLock(const AutoLock&) = delete;
        AutoLock& operator=(const AutoLock&) = delete;
    };

    // Creates "ThreadGroup::Lock"; called once during VM initialisation.
    static void Initialize();

    List fGroups;
    List fThreads;
};
static_assert(sizeof(ooNativeThreadGroup::List) == 12, "array, capacity, count");
static_assert(sizeof(ooNativeThreadGroup) == 24, "two lists");

#endif  // OO_NATIVE_THREAD_GROUP_H
