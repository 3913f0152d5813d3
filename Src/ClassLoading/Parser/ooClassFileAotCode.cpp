// The method attribute "ORVO": machine code compiled ahead of time for the method.
//
// Body: u2 code kind (only 7 is taken), two bytes the parser does not read, then the code
// as its producer wrote it. A taken attribute becomes a block {u32 body length, body} that
// is the method's procedure; the method then counts as native and is never compiled.
//
// Only classes the boot path reads (no class loader, marked ooBOOTCLASS before the parse)
// may bring machine code; for every other class the attribute is read for its shape and
// otherwise ignored.
#include <cstdio>
#include <cstring>

#include "ClassLoading/Parser/ooClassFileReader.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Threads/ooThread.h"

namespace {
const uint16_t kAotCodeKind = 7;
const uint32_t kAotHeadBytes = 4;  // the kind and the two unread bytes

bool MayInstallMachineCode(ooJClass* cls) {
    return cls->fClassLoader == nullptr && (cls->fMoreFlags & ooBOOTCLASS) != 0;
}

}  // namespace

void ParseAotCodeAttribute(ooClassFileParse* parse, ooClassFileReader* r, ooMethod* method) {
    // The body must at least hold its head; a shorter attribute is malformed.
    if (r->Left() < kAotHeadBytes) ThrowClassFormatError();
    const uint8_t* body = r->fCursor;
    uint32_t length = r->Left();
    uint16_t kind = r->U2();
    r->Skip(2);
    bool take = kind == kAotCodeKind && !gCmdLineArgs.fNoAOT && MayInstallMachineCode(parse->fClass);
    if (take) {
        uint8_t* block = static_cast<uint8_t*>(NativeAllocBuffer(length + 4));
        std::memcpy(block, &length, 4);
        std::memcpy(block + 4, body, length);
        if (gCmdLineArgs.fVerboseAOT)
            std::printf("[AOT] Loading Compiled Code %s.%s%s [%s]\n", parse->fClass->fName->UTFChars(),
                        method->fName->UTFChars(), method->fSignature->UTFChars(), ooThread_CurrentName());
        // A second taken attribute replaces the first block.
        if (method->fNativeProc != nullptr) NativeFreeBuffer(method->fNativeProc);
        method->fNativeProc = block;
        method->fFlags |= ooNATIVE | ooDONTJIT;
    }
    r->Skip(length - kAotHeadBytes);
}
