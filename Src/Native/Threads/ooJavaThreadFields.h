// The fields of java.lang.Thread and java.lang.ThreadGroup that the VM reads and writes,
// reached through the well-known table. A Thread's nativeThread field holds the address
// of its thread record, a group's nativeRef the address of its ooNativeThreadGroup.
#ifndef OO_JAVA_THREAD_FIELDS_H
#define OO_JAVA_THREAD_FIELDS_H

#include <cstdint>

#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Objects/ooObject.h"

struct ooThread;
class ooNativeThreadGroup;

namespace ooThreadFields {

template <typename T>
inline T* At(ooTransitionVector* row, ooObject* object) {
    return static_cast<T*>(WellKnownField(row, object));
}

inline ooThread* NativeThread(ooObject* javaThread) {
    return reinterpret_cast<ooThread*>(*At<int32_t>(ooWK_java_lang_Thread_nativeThread, javaThread));
}
inline void SetNativeThread(ooObject* javaThread, ooThread* thread) {
    *At<int32_t>(ooWK_java_lang_Thread_nativeThread, javaThread) =
        static_cast<int32_t>(reinterpret_cast<uintptr_t>(thread));
}

// Boolean fields are 32-bit words in an object; only 0 and 1 are written.
inline bool Flag(ooTransitionVector* row, ooObject* object) { return *At<int32_t>(row, object) != 0; }
inline void SetFlag(ooTransitionVector* row, ooObject* object, bool value) {
    *At<int32_t>(row, object) = value ? 1 : 0;
}

inline ooObject* Reference(ooTransitionVector* row, ooObject* object) { return *At<ooObject*>(row, object); }
inline void SetReference(ooTransitionVector* row, ooObject* object, ooObject* value) {
    ooObject_StoreObject(object, At<ooObject*>(row, object), value);
}

inline ooNativeThreadGroup* NativeGroup(ooObject* group) {
    return reinterpret_cast<ooNativeThreadGroup*>(*At<int32_t>(ooWK_java_lang_ThreadGroup_nativeRef, group));
}

}  // namespace ooThreadFields

#endif  // OO_JAVA_THREAD_FIELDS_H
