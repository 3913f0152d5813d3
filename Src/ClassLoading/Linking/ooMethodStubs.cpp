/*
 * Holds the one set of stub addresses in force and picks from it, by signature and flags, the two
 * addresses a method record receives.
 */
#include "ClassLoading/Linking/ooMethodStubs.h"

#include "ClassLoading/Records/ooClass.h"
#include "Memory/Objects/ooString.h"

// The interpreter's stubs, in force unless another set is installed (ooInterpreterSupport.cpp).
extern const ooMethodStubs kInterpreterMethodStubs;

namespace {
ooMethodStubs sStubs = kInterpreterMethodStubs;

ooReturnStubKind ReturnKind(ooString* signature) {
    const char* text = reinterpret_cast<const char*>(signature->fUTFText);
    const char* close = text;
    while (*close != '\0' && *close != ')') ++close;
    // For "(IJ)D" the scan stops at ')' and reads D, a pair; text with no ')' counts as void.
    char result = *close == ')' ? close[1] : 'V';
    if (result == 'V') return kReturnStubVoid;
    if (result == 'J' || result == 'D') return kReturnStubPair;
    return kReturnStubWord;
}
}  // namespace

const ooMethodStubs& ooMethodStubs_Current() { return sStubs; }

ooMethodStubs ooMethodStubs_Install(const ooMethodStubs& stubs) {
    // Copied out before the overwrite, so the caller can put it back.
    ooMethodStubs previous = sStubs;
    sStubs = stubs;
    return previous;
}

void SetMethodStubs(ooMethod* method, bool traced) {
    bool sync = method->IsSync();
    ooReturnStubVariant variant = sync ? (traced ? kReturnStubSyncTraced : kReturnStubSync)
                                       : (traced ? kReturnStubTraced : kReturnStubPlain);
    method->fInvoker = sStubs.fEntry;
    // A synchronized method returning J with tracing on gets
    // fReturn[kReturnStubPair][kReturnStubSyncTraced].
    method->fInvokerReturn = sStubs.fReturn[ReturnKind(method->fSignature)][variant];
}
