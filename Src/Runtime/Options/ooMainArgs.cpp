// The String[] handed to main: made once, right before main runs, from the program
// arguments the option passes collected.
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Options/ooOptionStorage.h"

// The array is held by a counted hold (a heap root for as long as the VM lives); each
// element is the interned string of its argument, read as the platform encodes it (UTF-8,
// U+FFFD for bytes that are not). The texts are freed afterwards.
ooObject* BuildMainArgs(ooCmdLineArgs* options) {
    if (options->fMainArgs != nullptr) return options->fMainArgs;
    ooNameSpace* nameSpace = SystemNameSpace();
    int32_t count = options->fProgramArgs != nullptr ? options->fProgramArgCount : 0;
    ooArray* array = ooArrayOf_New(WellKnownClass(ooWK_java_lang_String), count);
    options->fMainArgs = array;
    gObjectHeap->AddObjectRef(array);
    for (int32_t i = 0; i < count; ++i) {
        ooString* text = nameSpace->InternPlatformText(options->fProgramArgs[i]);
        ooArray_StoreObject(array, i, text);
    }
    if (options->fProgramArgs != nullptr) {
        for (int32_t i = 0; i < count; ++i) ooCmdLineArgs_Free(ooOptionHeap::kNative, options->fProgramArgs[i]);
        ooCmdLineArgs_Free(ooOptionHeap::kNative, options->fProgramArgs);
        options->fProgramArgs = nullptr;
    }
    return array;
}
