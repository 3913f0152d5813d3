#include "Execution/Linkage/ooWellKnown.h"

#include "ClassLoading/Loading/ooClassLoadingSeams.h"
#include "Execution/Linkage/ooTransitionVector.h"

namespace {

// The vectors themselves. 16-byte alignment keeps each stub's jump displacement inside
// one cache line, so rebinding it is a single atomic store.
#define OO_WELL_KNOWN(identifier, kind, className, member, signature) \
    alignas(16) ooTransitionVector sVector_##identifier;
#include "Execution/Linkage/ooWellKnown.def"
#undef OO_WELL_KNOWN

// "" in the table means the row has no such part.
constexpr const char* Part(const char* text) { return text[0] == '\0' ? nullptr : text; }

const ooWellKnownRow kRows[] = {
#define OO_WELL_KNOWN(identifier, kind, className, member, signature) \
    {&ooWK_##identifier, &sVector_##identifier, ooTV_##kind, className, Part(member), Part(signature)},
#include "Execution/Linkage/ooWellKnown.def"
#undef OO_WELL_KNOWN
};

}  // namespace

#define OO_WELL_KNOWN(identifier, kind, className, member, signature) \
    ooTransitionVector* ooWK_##identifier = nullptr;
#include "Execution/Linkage/ooWellKnown.def"
#undef OO_WELL_KNOWN

const ooWellKnownRow* WellKnownRows(uint32_t* count) {
    *count = sizeof kRows / sizeof kRows[0];
    return kRows;
}

void InitWellKnownSymbols() {
    for (const ooWellKnownRow& row : kRows) {
        ooTransitionVector* vector = row.fVector;
        // The kind's bits above the three flag bits; the flags start clear (unresolved,
        // named by text, no loader: the system name space).
        vector->fKind = 0;
        vector->SetKind(row.fKind);
        vector->fClass = const_cast<char*>(row.fClassName);
        vector->fMethod = const_cast<char*>(row.fMember);
        vector->fSignature = row.fSignature;
        vector->fLoader = nullptr;
        ooTransitionVector_Init(vector);
        *row.fPointer = vector;
    }
}

// The members the collector and the thread system read directly, which must be bound
// before either runs: each row is called once with a null object, which only binds it.
void BindCoreWellKnownMembers() {
    ooTransitionVector* const fields[] = {
        ooWK_java_lang_ref_Reference_target,   ooWK_java_lang_ref_Reference_queue,
        ooWK_java_lang_ref_Reference_link,     ooWK_java_lang_ref_Reference_queued,
        ooWK_java_lang_ref_Reference_state,    ooWK_java_lang_ref_Reference_mNext,
        ooWK_java_lang_ClassLoader_classesData, ooWK_java_lang_ClassLoader_classesCount,
        ooWK_java_lang_Thread_nativeThread,    ooWK_java_lang_Thread_dead,
        ooWK_java_lang_Thread_stopping,
    };
    for (ooTransitionVector* field : fields) WellKnownField(field, nullptr);
    WellKnownClass(ooWK_java_lang_ThreadDeath);
    WellKnownStaticField(ooWK_java_lang_Runtime_shutdownStarted);
}
