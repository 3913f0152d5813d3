// Boxing's view of the well-known table: the eight wrapper classes, their one-argument
// constructors and their value fields, by value tag.
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/Records/ooValue.h"
#include "Execution/Linkage/ooWellKnown.h"

namespace {

struct WrapperRows {
    ooTransitionVector** fClass;
    ooTransitionVector** fConstructor;
    ooTransitionVector** fValue;
};

// Indexed by value tag; tags without a wrapper have no rows.
const WrapperRows kRows[] = {
    {nullptr, nullptr, nullptr},
    {&ooWK_java_lang_Boolean, &ooWK_java_lang_Boolean_ctor, &ooWK_java_lang_Boolean_value},
    {&ooWK_java_lang_Byte, &ooWK_java_lang_Byte_ctor, &ooWK_java_lang_Byte_value},
    {nullptr, nullptr, nullptr},
    {&ooWK_java_lang_Character, &ooWK_java_lang_Character_ctor, &ooWK_java_lang_Character_value},
    {&ooWK_java_lang_Short, &ooWK_java_lang_Short_ctor, &ooWK_java_lang_Short_value},
    {&ooWK_java_lang_Integer, &ooWK_java_lang_Integer_ctor, &ooWK_java_lang_Integer_value},
    {&ooWK_java_lang_Long, &ooWK_java_lang_Long_ctor, &ooWK_java_lang_Long_value},
    {&ooWK_java_lang_Float, &ooWK_java_lang_Float_ctor, &ooWK_java_lang_Float_value},
    {&ooWK_java_lang_Double, &ooWK_java_lang_Double_ctor, &ooWK_java_lang_Double_value},
};

// The wrapper class, loaded through its row once the core classes are in and the table is
// set up; null before that, when no Java class can be loaded.
ooClass* WrapperClass(ooValueTag tag) {
    ooNameSpace* nameSpace = SystemNameSpace();
    if (nameSpace == nullptr || nameSpace->fClass_Object == nullptr) return nullptr;
    ooTransitionVector* row = *kRows[tag].fClass;
    return row != nullptr ? WellKnownClass(row) : nullptr;
}

// The constructor's argument is one word (int-like values and a float's bits) or two
// (long and double, low word first), as the caller has already shaped it.
void Construct(ooValueTag tag, ooObject* wrapper, ooValueMD argument) {
    ooTransitionVector* row = *kRows[tag].fConstructor;
    if (tag == kValueLong || tag == kValueDouble)
        reinterpret_cast<void (*)(ooObject*, uint32_t, uint32_t)>(row)(wrapper, argument.fWords[0],
                                                                       argument.fWords[1]);
    else
        reinterpret_cast<void (*)(ooObject*, uint32_t)>(row)(wrapper, argument.fWords[0]);
}

void* ValueField(ooValueTag tag, ooObject* wrapper) { return WellKnownField(*kRows[tag].fValue, wrapper); }

}  // namespace

extern const ooWrapperServices kEngineWrapperServices = {WrapperClass, Construct, ValueField};
