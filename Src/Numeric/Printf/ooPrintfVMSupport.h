// What the printf engine's %S, %O and %T conversions need from the object model, the
// string module and the thread system. The object model installs its functions when the
// VM's heaps are made; until then (or with a null entry) no reference counts as a live
// object and no thread record has a name, so the conversions print their "invalid" and
// "unnamed" texts without reading the memory a reference points at.
#ifndef OO_NUMERIC_PRINTF_VM_SUPPORT_H
#define OO_NUMERIC_PRINTF_VM_SUPPORT_H

#include <cstdint>

struct ooPrintfVMSupport {
    // True when the reference is a live object of the object heap.
    bool (*fIsObject)(const void* reference);
    // The string's modified-UTF-8 text when it is already held (or it has no UTF-16
    // characters), else null.
    const char* (*fHeldUTFText)(const void* string);
    // Bytes of the string's modified-UTF-8 form, the terminating NUL included.
    uint32_t (*fUTFSize)(const void* string);
    // Writes the modified-UTF-8 form, cut to size - 1 bytes, always terminated.
    void (*fCopyUTF)(const void* string, char* buffer, uint32_t size);
    // The internal name of the object's class.
    const char* (*fClassName)(const void* object);
    // The thread record's name string (refreshed from its java.lang.Thread), or null.
    const void* (*fThreadName)(const void* thread);
    // True when a live object (fIsObject) is a string; null accepts every live object. A
    // %S argument of another class prints as invalid instead of being read as a string.
    bool (*fIsString)(const void* object);
    // True when the pointer is a thread record the engine may read; null accepts every
    // record. Another pointer prints as invalid instead of being asked for its name.
    bool (*fIsThread)(const void* thread);
};

// Installs the functions (null restores the state before the subsystems exist).
void ooPrintf_SetVMSupport(const ooPrintfVMSupport* support);

#endif  // OO_NUMERIC_PRINTF_VM_SUPPORT_H
