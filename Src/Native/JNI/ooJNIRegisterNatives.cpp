// RegisterNatives and UnregisterNatives. A registration is recorded, not bound: a method
// that is bound already loses its binding, so that its next call links it again, and
// linking takes the registration (once) before it looks in libraries and the built-in
// tables. One lock guards the list, so registrations from several threads and the
// linking of a method on another thread see it whole.
#include <pthread.h>

#include <cstdio>
#include <cstring>

#include "ClassLoading/Linking/ooMethodStubs.h"
#include "ClassLoading/Natives/ooNativeSupport.h"
#include "ClassLoading/Records/ooClass.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Interpreter/ooNativeCall.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooString.h"
#include "Native/JNI/ooJNIFunctions.h"
#include "Native/JNI/ooJNIInternal.h"
#include "Runtime/Threads/ooThread.h"
#include "varne.h"

namespace {

// Keeps functions registered for native methods in a list of blocks until linking asks for them.
// ooJNI_RegisterNatives checks the entries, unbinds methods that are already bound, copies the
// texts into one block and puts it at the head of the list. TakeRegisteredNative walks the list
// from the head, hands a function out once and frees a block when its last function is gone.
// ooJNI_UnregisterNatives unbinds the methods of a class and drops its remaining blocks. sLock is
// held for each walk or change of the list, but not while methods are unbound.
struct Entry {
    const char* fName;
    const char* fSignature;
    void* fFunction;  // null once taken
};

// One allocation holds this header, the entries and, behind them, the texts they point to, so a
// single VarneFree releases it all. fEntries is declared with one element but is indexed up to
// fCount.
struct RegisteredNativesBlock {
    RegisteredNativesBlock* fNext;
    ooClass* fClass;
    int32_t fCount;
    Entry fEntries[1];
};

pthread_mutex_t sLock = PTHREAD_MUTEX_INITIALIZER;
RegisteredNativesBlock* sRegisteredNatives = nullptr;

bool Same(ooString* s, const char* text) { return std::strcmp(s->UTFChars(), text) == 0; }

// Searches the class's own method table and does not go on to a superclass. Name and signature
// must both match, so overloads are told apart; null means no match.
ooMethod* FindOwnMethod(ooClass* cls, const char* name, const char* signature) {
    for (int32_t i = cls->fMethodCount - 1; i >= 0; --i) {
        ooMethod* method = &cls->fMethods[i];
        if (Same(method->fName, name) && Same(method->fSignature, signature)) return method;
    }
    return nullptr;
}

// Puts the method back into its unlinked state: with the entry of the current stubs in fInvoker,
// the next call goes through linking, which can then pick up a newer registration.
void Unbind(ooMethod* method, bool announce) {
    method->fFlags = static_cast<uint16_t>(method->fFlags & ~kMethodJNINative);
    method->fNativeProc = nullptr;
    method->fInvoker = ooMethodStubs_Current().fEntry;
    if (announce) {
        std::printf("[Unregistering JNI native method %s.%s]\n", method->fClass->fName->UTFChars(), method->fName->UTFChars());
        std::fflush(stdout);
    }
}

// Unlinks and frees the block; the caller holds the lock.
void RemoveBlock(RegisteredNativesBlock* block) {
    // link is the address of the pointer that leads to the block, either the list head or the
    // fNext of the block before, so removing the first block needs no special case.
    for (RegisteredNativesBlock** link = &sRegisteredNatives; *link != nullptr; link = &(*link)->fNext) {
        if (*link == block) {
            *link = block->fNext;
            VarneFree(block);
            return;
        }
    }
}

}  // namespace

jint ooJNI_RegisterNatives(JNIEnv* env, jclass clazz, const JNINativeMethod* methods, jint count) {
    JNITraceCall("ooJNI_RegisterNatives(0x%08X, 0x%08X, 0x%08X, %d)\n", W(env), W(clazz), W(methods), count);
    JNICheckEnv(env);
    if (JNICheckOn()) CheckClassRef("RegisterNatives", clazz);
    ooThread* thread = EnvThread(env);
    ooClass* cls = UnwrapClass(clazz);
    if (cls == nullptr) {
        JNIEnter(thread);
        PendNullPointer(thread);
        JNILeave(thread);
        return JNI_ERR;
    }
    if (methods == nullptr || count < 0) return JNI_ERR;
    uint32_t textBytes = 0;
    // This pass only checks and measures the entries and unbinds methods; no block is allocated
    // until each entry has passed.
    for (jint i = 0; i < count; ++i) {
        const JNINativeMethod& m = methods[i];
        if (m.fnPtr == nullptr || m.name == nullptr || m.signature == nullptr) return JNI_ERR;
        ooMethod* method = FindOwnMethod(cls, m.name, m.signature);
        if (method == nullptr || !method->IsNative()) {
            JNIEnter(thread);
            SetPending(thread, NewNoSuchMethodError(cls->fName->UTFChars(), m.name, m.signature));
            JNILeave(thread);
            return JNI_ERR;
        }
        if (method->fFlags & kMethodJNINative) Unbind(method, JNITraceOn());
        // The 2 counts the terminating zeros: name "run" with signature "()V" needs 3 + 3 + 2 = 8
        // bytes.
        textBytes += static_cast<uint32_t>(std::strlen(m.name) + std::strlen(m.signature) + 2);
    }
    // The block type already contains one Entry, so a count of 3 adds two more, and a count of 0
    // adds none.
    uint32_t size = static_cast<uint32_t>(sizeof(RegisteredNativesBlock) + sizeof(Entry) * (count > 0 ? count - 1 : 0)) + textBytes;
    RegisteredNativesBlock* block = static_cast<RegisteredNativesBlock*>(SafeNativeAlloc(size));
    if (block == nullptr) {
        JNIEnter(thread);
        SetPending(thread, GetPreallocatedOutOfMemoryError());
        JNILeave(thread);
        return JNI_ERR;
    }
    std::memset(block, 0, size);
    block->fClass = cls;
    block->fCount = count;
    // The texts start right behind the last entry, or behind the one declared entry when count is
    // 0.
    char* text = reinterpret_cast<char*>(&block->fEntries[count > 0 ? count : 1]);
    for (jint i = 0; i < count; ++i) {
        const JNINativeMethod& m = methods[i];
        size_t nameLength = std::strlen(m.name) + 1;
        size_t signatureLength = std::strlen(m.signature) + 1;
        std::memcpy(text, m.name, nameLength);
        block->fEntries[i].fName = text;
        text += nameLength;
        std::memcpy(text, m.signature, signatureLength);
        block->fEntries[i].fSignature = text;
        text += signatureLength;
        block->fEntries[i].fFunction = m.fnPtr;
        JNITrace("[Registering JNI native method %s.%s]\n", cls->fName->UTFChars(), m.name);
    }
    pthread_mutex_lock(&sLock);
    // The block is completely filled before it is linked in. Going in at the head, it is found
    // before older ones, so the latest registration of a method wins.
    block->fNext = sRegisteredNatives;
    sRegisteredNatives = block;
    pthread_mutex_unlock(&sLock);
    return JNI_OK;
}

jint ooJNI_UnregisterNatives(JNIEnv* env, jclass clazz) {
    JNITraceCall("ooJNI_UnregisterNatives(0x%08X, 0x%08X)\n", W(env), W(clazz));
    JNICheckEnv(env);
    if (JNICheckOn()) CheckClassRef("UnregisterNatives", clazz);
    ooClass* cls = UnwrapClass(clazz);
    if (cls == nullptr) return JNI_ERR;
    for (int32_t i = cls->fMethodCount - 1; i >= 0; --i) {
        ooMethod* method = &cls->fMethods[i];
        if (method->IsNative() && (method->fFlags & kMethodJNINative)) Unbind(method, true);
    }
    pthread_mutex_lock(&sLock);
    RegisteredNativesBlock* block = sRegisteredNatives;
    while (block != nullptr) {
        // Read before RemoveBlock, which may free the block.
        RegisteredNativesBlock* next = block->fNext;
        if (block->fClass == cls) RemoveBlock(block);
        block = next;
    }
    pthread_mutex_unlock(&sLock);
    return JNI_OK;
}

void* TakeRegisteredNative(ooMethod* method) {
    if (!method->IsNative()) return nullptr;
    void* function = nullptr;
    pthread_mutex_lock(&sLock);
    for (RegisteredNativesBlock* block = sRegisteredNatives; block != nullptr && function == nullptr; block = block->fNext) {
        if (block->fClass != method->fClass) continue;
        bool anyLeft = false;
        for (int32_t i = 0; i < block->fCount; ++i) {
            Entry& entry = block->fEntries[i];
            // Clearing fFunction makes the registration good for one link only. The loop runs on
            // after a match, because anyLeft has to cover the entries behind it as well.
            if (entry.fFunction != nullptr && function == nullptr && Same(method->fName, entry.fName) &&
                Same(method->fSignature, entry.fSignature)) {
                function = entry.fFunction;
                entry.fFunction = nullptr;
            }
            if (entry.fFunction != nullptr) anyLeft = true;
        }
        // RemoveBlock frees the block, so the break must leave the loop before its header reads
        // block->fNext.
        if (function != nullptr && !anyLeft) {
            RemoveBlock(block);
            break;
        }
    }
    pthread_mutex_unlock(&sLock);
    return function;
}
