/*
 * Turns interned names into C text, raises linking errors that name the class, passes caught
 * exceptions on, and searches a class's own method records, leaving the walk up the superclass
 * chain to callers.
 */
#include "ClassLoading/Linking/ooLinkingSupport.h"

#include <cstring>

#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Objects/ooString.h"
#include "ooPrintf.h"

const char* NameText(ooString* name) {
    return name != nullptr && name->fUTFText != nullptr ? reinterpret_cast<const char*>(name->fUTFText) : "";
}

void RethrowCaught(ooCatchHandler* record) {
    // Both fields are copied out first, because the record is emptied before the throw, which does
    // not return.
    const char* tag = record->fType;
    void* value = record->fValue;
    record->fType = nullptr;
    record->fValue = nullptr;
    ooThrowException(tag, value);
}

void ThrowNoClassDefFound(ooClass* cls) {
    ThrowVMException(NewNoClassDefFoundError(NameText(cls->fName)), "java/lang/NoClassDefFoundError");
}

void ThrowVerifyError(const char* format, ooClass* cls, ooString* member) {
    // Class names are at most 64 KB of UTF-8; the message is cut rather than lost.
    char message[512];
    // The member is passed first, so a two-name format must read method, then class; without a
    // member the format gets one name.
    if (member != nullptr) oosnprintf(message, sizeof message, format, NameText(member), NameText(cls->fName));
    else oosnprintf(message, sizeof message, format, NameText(cls->fName));
    ThrowVMException(NewVerifyError(message), "java/lang/VerifyError");
}

void ThrowClassCircularity(ooClass* cls) {
    ThrowVMException(NewClassCircularityError(cls->fName), "java/lang/ClassCircularityError");
}

ooMethod* DeclaredMethod(ooClass* cls, ooString* name, ooString* signature, bool skipStaticAndPrivate) {
    for (uint16_t i = 0; i < cls->fMethodCount; ++i) {
        ooMethod* method = &cls->fMethods[i];
        // Names are interned, so comparing pointers is enough.
        if (method->fName != name || method->fSignature != signature) continue;
        // A skipped match does not end the search; it runs on and may return null.
        if (skipStaticAndPrivate &&
            ((method->fFlags & ooSTATIC) != 0 || (method->fFlags & ooACCESS_MASK) == ooPRIVATE))
            continue;
        return method;
    }
    return nullptr;
}
