/*
 * Keeps a native record beside each ThreadGroup object, with one list of subgroups and one of
 * threads. nativeInit makes the record and stores its address in the group's nativeRef; the add
 * and remove natives reach it through that field and do nothing when it is zero. nativeFinalize
 * destroys the record. The table at the end pairs these functions with their Java names and
 * signatures.
 */
#include "Native/Threads/ooThreadGroupNatives.h"

#include <new>

#include "ClassLoading/Natives/ooNativeSupport.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Native/Threads/ooJavaThreadFields.h"
#include "Runtime/Threads/ooNativeThreadGroup.h"

using namespace ooThreadFields;

namespace {

// Never returns, so callers go on without testing again for the failure that led here.
[[noreturn]] void ThrowOutOfMemory() { ThrowVMException(NewOutOfMemoryError(), "java/lang/OutOfMemoryError"); }

int32_t* NativeRefField(ooObject* group) { return At<int32_t>(ooWK_java_lang_ThreadGroup_nativeRef, group); }

// The group's record; a group whose record was never made (or already finalised) has none.
ooNativeThreadGroup* Record(ooObject* group) { return NativeGroup(group); }

// A false result from the list's add becomes a Java OutOfMemoryError, so the Java caller learns
// that the entry was not recorded.
void Add(ooNativeThreadGroup::List* list, ooObject* object) {
    if (!list->add(object)) ThrowOutOfMemory();
}

}  // namespace

void java_lang_ThreadGroup::nativeInit(ooObject* self) {
    void* memory = SafeNativeAlloc(sizeof(ooNativeThreadGroup));
    // Thrown before nativeRef is written, so a failed allocation leaves the field as it was.
    if (memory == nullptr) ThrowOutOfMemory();
    ooNativeThreadGroup* record = new (memory) ooNativeThreadGroup();
    *NativeRefField(self) = static_cast<int32_t>(reinterpret_cast<uintptr_t>(record));
}

void java_lang_ThreadGroup::nativeAddThreadGroup(ooObject* self, ooObject* group) {
    if (ooNativeThreadGroup* record = Record(self)) Add(&record->fGroups, group);
}

void java_lang_ThreadGroup::nativeRemoveThreadGroup(ooObject* self, ooObject* group) {
    if (ooNativeThreadGroup* record = Record(self)) record->fGroups.remove(group);
}

void java_lang_ThreadGroup::nativeAddThread(ooObject* self, ooObject* thread) {
    if (ooNativeThreadGroup* record = Record(self)) Add(&record->fThreads, thread);
}

void java_lang_ThreadGroup::nativeRemoveThread(ooObject* self, ooObject* thread) {
    if (ooNativeThreadGroup* record = Record(self)) record->fThreads.remove(thread);
}

// nativeRef keeps its value: the object is garbage by now and nothing reads it again.
void java_lang_ThreadGroup::nativeFinalize(ooObject* self) {
    ooNativeThreadGroup* record = Record(self);
    if (record == nullptr) return;
    // The record was built by placement new in a block from SafeNativeAlloc, so destruction and
    // release are separate steps, in this order.
    record->~ooNativeThreadGroup();
    NativeFree(record);
}

namespace {
// The one name gives both the Java method name and the C++ member, so the two must stay spelled
// alike. The signature omits self.
#define OO_ROW(name, signature) {#name, signature, reinterpret_cast<void*>(java_lang_ThreadGroup::name)}
const ooNativeMethodRow kThreadGroupRows[] = {
    OO_ROW(nativeInit, "()V"),
    OO_ROW(nativeAddThreadGroup, "(Ljava/lang/ThreadGroup;)V"),
    OO_ROW(nativeRemoveThreadGroup, "(Ljava/lang/ThreadGroup;)V"),
    OO_ROW(nativeAddThread, "(Ljava/lang/Thread;)V"),
    OO_ROW(nativeRemoveThread, "(Ljava/lang/Thread;)V"),
    OO_ROW(nativeFinalize, "()V"),
    {nullptr, nullptr, nullptr},
};
#undef OO_ROW
}  // namespace

ooNativeTable kNatives_java_lang_ThreadGroup = {"java/lang/ThreadGroup", kThreadGroupRows, nullptr, nullptr};
