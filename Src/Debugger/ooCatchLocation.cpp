/*
 * Walks a thread's frames and searches each method's exception table, in row order, for the first
 * row that covers the frame's bytecode offset and whose catch type fits. The type test compares
 * names up the superclass chain and reads constant-pool entries as they stand, without resolving
 * them. Frames with no table or no valid offset are passed over.
 */
#include "Debugger/ooCatchLocation.h"

#include <cstring>

#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/Records/ooClass.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Memory/StackWalk/ooStackTraceIterator.h"

namespace {

const char* NameText(ooString* name) {
    if (name == nullptr) return nullptr;
    ooString::EnsureUTF8(name);
    return name->UTFChars();
}

// Whether the catch type (resolved or still a name) is the exception's class or one of its
// superclasses.
bool Catches(ooJClass* cls, uint16_t catchType, ooClass* exceptionClass) {
    // Catch type 0 is the class-file form of a handler for any exception, as finally blocks use.
    if (catchType == 0) return true;
    if (catchType >= cls->ConstantCount()) return false;
    // The tag's resolved bit decides whether the pool word is read as a class or as its name.
    const char* name = cls->ConstResolved(catchType) ? NameText(cls->ConstClass(catchType)->Name())
                                                     : NameText(cls->ConstString(catchType));
    if (name == nullptr) return false;
    for (ooClass* c = exceptionClass; c != nullptr; c = c->fSuperClass) {
        const char* own = NameText(c->Name());
        if (own != nullptr && std::strcmp(own, name) == 0) return true;
    }
    return false;
}

}  // namespace

bool FindCatchLocation(ooThread* thread, ooObject* exception, ooMethod** method, uint32_t* offset) {
    if (exception == nullptr) return false;
    ooClass* exceptionClass = exception->Class();
    ooPlatform_x86::StackTraceIterator frames(thread);
    for (int32_t depth = 0; frames.NextMethod(); depth++) {
        ooMethod* m = frames.Method();
        ooByteCode* code = m->fByteCode;
        if (m->IsNative() || code == nullptr || m->fClass == nullptr || m->fClass->IsArrayClass()) continue;
        ooByteCode::ExceptionTable* table = code->GetExceptionTable();
        if (table == nullptr) continue;
        // The depth also counts frames skipped above, so a Java frame beneath a native one passes
        // true.
        int32_t pc = frames.PCOffset(depth != 0);
        if (pc < 0) continue;
        ooJClass* cls = static_cast<ooJClass*>(m->fClass);
        for (uint16_t i = 0; i < table->Count(); ++i) {
            const ooByteCode::ExceptionTable::Row& row = table->fRows[i];
            // The end is exclusive: a row from 4 to 10 covers offsets 4 through 9.
            if (static_cast<uint32_t>(pc) < row.fStartPC || static_cast<uint32_t>(pc) >= row.fEndPC) continue;
            if (!Catches(cls, row.fCatchType, exceptionClass)) continue;
            *method = m;
            *offset = row.fHandlerPC;
            return true;
        }
    }
    return false;
}
