// The VM conversions of the printf engine: %S (Java string), %O (object with its class)
// and %T (thread name). Their texts then print by the engine's text rule.
#include <atomic>

#include "Numeric/Printf/ooPrintfCallback.h"
#include "Numeric/Printf/ooPrintfEngine.h"
#include "Numeric/Printf/ooPrintfVMSupport.h"

namespace {

const char kNull[] = "(null)";
std::atomic<const ooPrintfVMSupport*> sSupport{nullptr};

bool IsObject(const ooPrintfVMSupport* support, const void* reference) {
    return support != nullptr && support->fIsObject != nullptr && support->fIsObject(reference);
}

bool IsString(const ooPrintfVMSupport* support, const void* reference) {
    if (!IsObject(support, reference)) return false;
    return support->fIsString == nullptr || support->fIsString(reference);
}

// The string's text, in the scratch area up to 1000 bytes, else in the call's heap
// buffer; when that cannot be had, cut to the scratch area. Always terminated.
const char* StringText(ooPrintfEngine& engine, const ooPrintfVMSupport* support,
                       const void* string) {
    if (support->fHeldUTFText != nullptr) {
        const char* held = support->fHeldUTFText(string);
        if (held != nullptr) return held;
    }
    char* scratch = engine.Scratch();
    scratch[0] = '\0';
    if (support->fUTFSize == nullptr || support->fCopyUTF == nullptr) return scratch;
    uint32_t size = support->fUTFSize(string);
    char* target = scratch;
    uint32_t capacity = ooPrintfEngine::kScratchSize;
    if (size > capacity) {
        char* heap = engine.HeapScratch(size);
        if (heap != nullptr) {
            target = heap;
            capacity = size;
        }
    }
    support->fCopyUTF(string, target, size < capacity ? size : capacity);
    // The copy is cut to capacity; the terminator is ours, not the copier's promise.
    target[capacity - 1] = '\0';
    return target;
}

bool PrintString(ooPrintfEngine& engine, const ooPrintfSpec& spec, const void* string) {
    const ooPrintfVMSupport* support = sSupport.load(std::memory_order_acquire);
    if (!IsString(support, string)) {
        oosnprintf(engine.Scratch(), ooPrintfEngine::kScratchSize, "(invalid:0x%08X)", string);
        return engine.PrintText(spec, engine.Scratch());
    }
    return engine.PrintText(spec, StringText(engine, support, string));
}

bool PrintThread(ooPrintfEngine& engine, const ooPrintfSpec& spec, const void* thread) {
    const ooPrintfVMSupport* support = sSupport.load(std::memory_order_acquire);
    if (support != nullptr && support->fIsThread != nullptr && !support->fIsThread(thread)) {
        oosnprintf(engine.Scratch(), ooPrintfEngine::kScratchSize, "(invalid:0x%08X)", thread);
        return engine.PrintText(spec, engine.Scratch());
    }
    const void* name = support != nullptr && support->fThreadName != nullptr
                           ? support->fThreadName(thread) : nullptr;
    if (name == nullptr) {
        oosnprintf(engine.Scratch(), ooPrintfEngine::kScratchSize, "(unnamed:0x%08X)", thread);
        return engine.PrintText(spec, engine.Scratch());
    }
    // The name is checked like any %S argument: a damaged record prints its name's
    // address as invalid rather than leading the engine into memory it cannot trust.
    return PrintString(engine, spec, name);
}

bool PrintObject(ooPrintfEngine& engine, const ooPrintfSpec& spec, const void* object) {
    const ooPrintfVMSupport* support = sSupport.load(std::memory_order_acquire);
    char* scratch = engine.Scratch();
    if (!IsObject(support, object) || support->fClassName == nullptr) {
        oosnprintf(scratch, ooPrintfEngine::kScratchSize, "0x%08X:<INVALID>", object);
    } else {
        oosnprintf(scratch, ooPrintfEngine::kScratchSize, "0x%08X:%s", object,
                   support->fClassName(object));
    }
    return engine.PrintText(spec, scratch);
}

}  // namespace

void ooPrintf_SetVMSupport(const ooPrintfVMSupport* support) {
    sSupport.store(support, std::memory_order_release);
}

bool ooPrintf_FormatVMText(ooPrintfEngine& engine, const ooPrintfSpec& spec, void* reference) {
    if (reference == nullptr) return engine.PrintText(spec, kNull);
    switch (spec.fLetter) {
        case 'S': return PrintString(engine, spec, reference);
        case 'T': return PrintThread(engine, spec, reference);
        default: return PrintObject(engine, spec, reference);
    }
}
