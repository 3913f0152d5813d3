// The JNI function tables in their published slot order, the table the VM fills, and the
// JNI symbol names of native methods.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "Native/JNI/ooJNIInternal.h"
#include "Native/JNI/ooNativeLibraries.h"
#include "jni.h"

namespace {

// Checks the JNI layout and the mangled names against values written out by hand. The slot tests
// divide each member's byte offset by the pointer size and compare it with the expected slot, then
// read the filled table as a plain array of pointers. The name tests run JNIShortName and
// JNILongName over a table of names, then with buffers too small for the result. Every row carries
// the text it prints on failure, and no test depends on another.
struct Slot {
    size_t fOffset;
    size_t fSlot;
    const char* fName;
};

// The number is counted in pointers, not bytes: SLOT(GetVersion, 4) expects an offset of 4 *
// sizeof(void*), which is 16 bytes with 4-byte pointers and 32 with 8-byte ones.
#define SLOT(Name, number) {offsetof(JNINativeInterface_, Name), number, #Name}

// A library built against any header of this layout finds each function at these slots.
const Slot kEnvSlots[] = {
    SLOT(GetVersion, 4),
    SLOT(DefineClass, 5),
    SLOT(FindClass, 6),
    SLOT(FromReflectedMethod, 7),
    SLOT(ToReflectedMethod, 9),
    SLOT(GetSuperclass, 10),
    SLOT(ToReflectedField, 12),
    SLOT(Throw, 13),
    SLOT(ExceptionOccurred, 15),
    SLOT(FatalError, 18),
    SLOT(PushLocalFrame, 19),
    SLOT(NewGlobalRef, 21),
    SLOT(IsSameObject, 24),
    SLOT(EnsureLocalCapacity, 26),
    SLOT(AllocObject, 27),
    SLOT(NewObject, 28),
    SLOT(NewObjectA, 30),
    SLOT(GetObjectClass, 31),
    SLOT(GetMethodID, 33),
    SLOT(CallObjectMethod, 34),
    SLOT(CallIntMethod, 49),
    SLOT(CallVoidMethodA, 63),
    SLOT(CallNonvirtualObjectMethod, 64),
    SLOT(CallNonvirtualVoidMethodA, 93),
    SLOT(GetFieldID, 94),
    SLOT(GetObjectField, 95),
    SLOT(GetDoubleField, 103),
    SLOT(SetObjectField, 104),
    SLOT(SetDoubleField, 112),
    SLOT(GetStaticMethodID, 113),
    SLOT(CallStaticObjectMethod, 114),
    SLOT(CallStaticVoidMethodA, 143),
    SLOT(GetStaticFieldID, 144),
    SLOT(GetStaticObjectField, 145),
    SLOT(SetStaticDoubleField, 162),
    SLOT(NewString, 163),
    SLOT(GetStringLength, 164),
    SLOT(ReleaseStringUTFChars, 170),
    SLOT(GetArrayLength, 171),
    SLOT(SetObjectArrayElement, 174),
    SLOT(NewBooleanArray, 175),
    SLOT(NewDoubleArray, 182),
    SLOT(GetBooleanArrayElements, 183),
    SLOT(ReleaseBooleanArrayElements, 191),
    SLOT(GetBooleanArrayRegion, 199),
    SLOT(SetBooleanArrayRegion, 207),
    SLOT(SetDoubleArrayRegion, 214),
    SLOT(RegisterNatives, 215),
    SLOT(UnregisterNatives, 216),
    SLOT(MonitorEnter, 217),
    SLOT(MonitorExit, 218),
    SLOT(GetJavaVM, 219),
    SLOT(GetStringRegion, 220),
    SLOT(GetPrimitiveArrayCritical, 222),
    SLOT(GetStringCritical, 224),
    SLOT(NewWeakGlobalRef, 226),
    SLOT(DeleteWeakGlobalRef, 227),
    SLOT(ExceptionCheck, 228),
    SLOT(NewDirectByteBuffer, 229),
    SLOT(GetDirectBufferAddress, 230),
    SLOT(GetDirectBufferCapacity, 231),
};

// Written out by hand because SLOT is tied to JNINativeInterface_. Numbering starts at 3 because
// three reserved pointers come first.
const Slot kVMSlots[] = {
    {offsetof(JNIInvokeInterface_, DestroyJavaVM), 3, "DestroyJavaVM"},
    {offsetof(JNIInvokeInterface_, AttachCurrentThread), 4, "AttachCurrentThread"},
    {offsetof(JNIInvokeInterface_, DetachCurrentThread), 5, "DetachCurrentThread"},
    {offsetof(JNIInvokeInterface_, GetEnv), 6, "GetEnv"},
    {offsetof(JNIInvokeInterface_, AttachCurrentThreadAsDaemon), 7, "AttachCurrentThreadAsDaemon"},
};

TEST(JNITable, SlotsSitWhereThePublishedOrderPutsThem) {
    // The rows are a sample. A member missing or added between two of them still shows, since it
    // shifts every slot after it.
    for (const Slot& slot : kEnvSlots) EXPECT_EQ(slot.fSlot, slot.fOffset / sizeof(void*)) << slot.fName;
    // The last function, GetDirectBufferCapacity, is slot 231, so 232 pointers leave no room for a
    // member after it.
    EXPECT_EQ(232u * sizeof(void*), sizeof(JNINativeInterface_));
    for (const Slot& slot : kVMSlots) EXPECT_EQ(slot.fSlot, slot.fOffset / sizeof(void*)) << slot.fName;
    EXPECT_EQ(8u * sizeof(void*), sizeof(JNIInvokeInterface_));
}

TEST(JNITable, ReservedSlotsAreEmptyAndEveryOtherSlotIsFilled) {
    // Reading the table by index works because each slot is one pointer wide. The test goes up to
    // index 232, one past JNINativeInterface_, so the table must hold more entries than that
    // struct.
    const void* const* slots = reinterpret_cast<const void* const*>(&kJNIFunctionTable);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(nullptr, slots[i]) << "slot " << i;
    for (size_t i = 4; i < 232; ++i) EXPECT_NE(nullptr, slots[i]) << "slot " << i;
    // Slots a later JNI version adds end the VM with a message; they are not empty either.
    EXPECT_NE(nullptr, slots[232]);
    const JNIInvokeInterface_* vm = *JNIJavaVM();
    EXPECT_EQ(nullptr, vm->reserved0);
    EXPECT_NE(nullptr, vm->GetEnv);
    EXPECT_NE(nullptr, vm->AttachCurrentThreadAsDaemon);
}

// fShort leaves the signature out; fLong adds two underscores and the mangled argument types.
struct Names {
    const char* fClass;
    const char* fMethod;
    const char* fSignature;
    const char* fShort;
    const char* fLong;
};

// A slash becomes _, an underscore _1, a semicolon _2, a bracket _3, and other characters such as
// $ become _0 and four lowercase hex digits. Parentheses and return type are dropped, so ()V
// leaves just the two underscores. The two p/C rows share a short name and differ only in the long
// one.
const Names kNames[] = {
    {"a/b_c/D", "run", "(Ljava/lang/String;I)V", "Java_a_b_1c_D_run", "Java_a_b_1c_D_run__Ljava_lang_String_2I"},
    {"p/Q", "a_b", "()V", "Java_p_Q_a_1b", "Java_p_Q_a_1b__"},
    {"p/C", "m", "([Ljava/lang/String;)I", "Java_p_C_m", "Java_p_C_m___3Ljava_lang_String_2"},
    {"p/C", "m", "([[JZ)I", "Java_p_C_m", "Java_p_C_m___3_3JZ"},
    {"Outer$Inner", "dollar$", "(I)V", "Java_Outer_00024Inner_dollar_00024", "Java_Outer_00024Inner_dollar_00024__I"},
    // é in modified UTF-8 (0xC3 0xA9) is the character 0x00E9.
    {"caf\xC3\xA9", "m", "()V", "Java_caf_000e9_m", "Java_caf_000e9_m__"},
};

TEST(JNINames, ShortAndLongNamesAreMangled) {
    for (const Names& n : kNames) {
        char buffer[256];
        size_t needed = JNIShortName(n.fClass, n.fMethod, buffer, sizeof buffer);
        EXPECT_STREQ(n.fShort, buffer) << n.fClass << "." << n.fMethod;
        // The returned size counts the terminating zero.
        EXPECT_EQ(std::strlen(n.fShort) + 1, needed);
        needed = JNILongName(n.fClass, n.fMethod, n.fSignature, buffer, sizeof buffer);
        EXPECT_STREQ(n.fLong, buffer) << n.fClass << "." << n.fMethod << n.fSignature;
        EXPECT_EQ(std::strlen(n.fLong) + 1, needed);
    }
}

TEST(JNINames, ASmallBufferGetsATerminatedPrefixAndTheSizeNeeded) {
    char buffer[8];
    // The fill makes a missing terminator visible: eight bytes must end up as the seven characters
    // Java_a_ and a zero.
    std::memset(buffer, 'x', sizeof buffer);
    size_t needed = JNILongName("a/b_c/D", "run", "(Ljava/lang/String;I)V", buffer, sizeof buffer);
    EXPECT_EQ(std::strlen("Java_a_b_1c_D_run__Ljava_lang_String_2I") + 1, needed);
    EXPECT_STREQ("Java_a_", buffer);
    // Every character expands to at most six: a name of only such characters still fits
    // the size asked for.
    std::string wide;
    for (int i = 0; i < 40; ++i) wide += "\xC3\xA9";
    // With no buffer and size 0 the call only measures; the second call then fills a buffer of
    // exactly that size.
    needed = JNIShortName(wide.c_str(), "m", nullptr, 0);
    std::string out(needed, '\0');
    JNIShortName(wide.c_str(), "m", &out[0], out.size());
    EXPECT_EQ(needed - 1, std::strlen(out.c_str()));
    // Java_ is 5 characters, each of the 40 two-byte characters becomes 6, and _m adds 2: 247 in
    // all, 248 with the terminator.
    EXPECT_EQ(5u + 40u * 6u + 2u, needed - 1);
}

}  // namespace
