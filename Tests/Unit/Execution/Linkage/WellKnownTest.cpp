// The table of well-known classes and members: what InitWellKnownSymbols leaves in each
// vector, and first-use resolution through the resolve-and-jump entry.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Linkage/ooTransitionVector.h"
#include "Execution/Linkage/ooWellKnown.h"

namespace {

// Where a vector's stub jumps: the rel32 of its jmp, from the end of the ten bytes.
const void* JumpTarget(const ooTransitionVector* vector) {
    // The stub is two five-byte instructions, each an opcode and a four-byte operand, so the
    // displacement starts at byte 6. It is copied out because that position need not be aligned
    // for an int32_t. A displacement of 0x20 leads to fStub + 0x2A.
    int32_t displacement;
    std::memcpy(&displacement, vector->fStub + 6, sizeof displacement);
    return vector->fStub + 10 + displacement;
}

// The resolver the tests install: records each call and binds class and instance-field
// vectors to the entries that return what the test set here.
std::vector<std::string> gResolved;
bool gRefuse = false;
// Only ever compared, never dereferenced, so it need not point at a real class record.
void* const kFakeClass = reinterpret_cast<void*>(0x5A5A0);
const uint32_t kFieldOffset = 12;

void* TestResolver(ooTransitionVector* vector, void*) {
    // The name has to be copied first: the class case below overwrites fClass with a class
    // pointer. Logging ahead of the refusal also makes failed attempts count.
    gResolved.push_back(static_cast<const char*>(vector->fClass));
    if (gRefuse) {
        // Static, because the catcher reads the text after this frame has been left.
        static char refused[] = "refused";
        // The throw leaves before the switch, so the vector keeps its name, its kind bits and its
        // jump to the resolve entry.
        ooThrowException("char*", refused);
    }
    switch (vector->Kind()) {
        case ooTV_CLASS:
            vector->fClass = kFakeClass;
            // ooTV_CLASS_BOUND says that fClass now holds a pointer instead of text. The field
            // case leaves it clear because its fClass stays a name.
            vector->fKind |= ooTV_RESOLVED | ooTV_CLASS_BOUND;
            // The jump is changed last, when the data that the new entry returns is already in
            // place.
            ooTransitionVector_SetDispatch(vector, reinterpret_cast<const void*>(&TVReturnClass));
            break;
        case ooTV_FIELD:
            vector->fOffset = kFieldOffset;
            vector->fKind |= ooTV_RESOLVED;
            ooTransitionVector_SetDispatch(vector, reinterpret_cast<const void*>(&TVFieldAddress));
            break;
        default:
            ADD_FAILURE() << "the tests call only class and field rows";
    }
    return vector;
}

// The rows are global and stay bound once resolved, so each test begins by resetting them and the
// log. The former resolver is kept for TearDown to put back.
class WellKnownTest : public ::testing::Test {
protected:
    void SetUp() override {
        gResolved.clear();
        gRefuse = false;
        fPrevious = ooTransitionVector_SetResolver(TestResolver);
        InitWellKnownSymbols();
    }
    void TearDown() override {
        // Leave every row unbound for the tests that follow.
        InitWellKnownSymbols();
        ooTransitionVector_SetResolver(fPrevious);
    }
    ooTransitionVectorResolver fPrevious = nullptr;
};

TEST_F(WellKnownTest, EveryRowIsNamedAndPointsAtTheResolveEntryWithoutResolvingAnything) {
    uint32_t count = 0;
    const ooWellKnownRow* rows = WellKnownRows(&count);
    std::map<std::string, int> identities;
    for (uint32_t i = 0; i < count; i++) {
        const ooWellKnownRow& row = rows[i];
        const ooTransitionVector* vector = row.fVector;
        SCOPED_TRACE(std::string(row.fClassName) + " " + (row.fMember ? row.fMember : "") +
                     (row.fSignature ? row.fSignature : ""));
        // The row reaches its vector in two ways, directly and through the pointer variable that
        // callers use. Both must agree.
        EXPECT_EQ(*row.fPointer, vector);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(vector) % 16, 0u) << "aligned so that rebinding is one store";
        EXPECT_EQ(vector->Kind(), row.fKind);
        EXPECT_EQ(vector->fKind & ooTV_BIT_MASK, 0) << "unresolved, named by text";
        EXPECT_STREQ(static_cast<const char*>(vector->fClass), row.fClassName);
        // These compare addresses, not characters: the vector shares the row's strings, and null
        // matches null where a row has no member or signature.
        EXPECT_EQ(vector->fMethod, row.fMember);
        EXPECT_EQ(vector->fSignature, row.fSignature);
        EXPECT_EQ(vector->fLoader, nullptr) << "the system name space";
        EXPECT_EQ(vector->fStub[0], 0xB9);
        EXPECT_EQ(vector->fStub[5], 0xE9);
        EXPECT_EQ(JumpTarget(vector), reinterpret_cast<const void*>(&TVResolveAndJump));
        // A constructor row carries a signature but no member name; a class row carries neither.
        bool hasMember = row.fKind != ooTV_CLASS && row.fKind != ooTV_CONSTRUCTOR;
        EXPECT_EQ(row.fMember != nullptr, hasMember);
        EXPECT_EQ(row.fSignature != nullptr, row.fKind != ooTV_CLASS);
        // A class row and a constructor row both get "<init>" here, yet stay distinct because only
        // the constructor adds a signature. Overloads differ by signature too.
        identities[std::string(row.fClassName) + "." + (row.fMember ? row.fMember : "<init>") +
                   (row.fSignature ? row.fSignature : "")]++;
    }
    EXPECT_TRUE(gResolved.empty()) << "initialisation loads nothing";
    for (const auto& identity : identities) EXPECT_EQ(identity.second, 1) << identity.first << " is listed twice";
}

// The set of rows the rest of the VM relies on: their number by kind.
TEST_F(WellKnownTest, TheTableHoldsEveryRowOfEachKind) {
    uint32_t count = 0;
    const ooWellKnownRow* rows = WellKnownRows(&count);
    std::map<int, int> byKind;
    for (uint32_t i = 0; i < count; i++) byKind[rows[i].fKind]++;
    // The kinds below add up to this total (153 + 36 + 19 + 19 + 45 + 0 + 7 + 160), so no row can
    // have a kind outside the list.
    EXPECT_EQ(count, 439u);
    EXPECT_EQ(byKind[ooTV_CLASS], 153);
    EXPECT_EQ(byKind[ooTV_CONSTRUCTOR], 36);
    EXPECT_EQ(byKind[ooTV_STATIC_METHOD], 19);
    EXPECT_EQ(byKind[ooTV_SPECIAL_METHOD], 19);
    EXPECT_EQ(byKind[ooTV_VIRTUAL_METHOD], 45);
    EXPECT_EQ(byKind[ooTV_INTERFACE_METHOD], 0);
    EXPECT_EQ(byKind[ooTV_STATIC_FIELD], 7);
    EXPECT_EQ(byKind[ooTV_FIELD], 160);
}

TEST_F(WellKnownTest, AClassRowResolvesOnItsFirstCallOnly) {
    EXPECT_EQ(WellKnownClass(ooWK_java_lang_String), kFakeClass);
    // This call takes the rebound stub straight to TVReturnClass, which is why the log still holds
    // one entry.
    EXPECT_EQ(WellKnownClass(ooWK_java_lang_String), kFakeClass);
    ASSERT_EQ(gResolved.size(), 1u);
    EXPECT_EQ(gResolved[0], "java/lang/String");
    EXPECT_EQ(JumpTarget(ooWK_java_lang_String), reinterpret_cast<const void*>(&TVReturnClass));
}

TEST_F(WellKnownTest, AnInstanceFieldRowGivesTheFieldOfEachObject) {
    // The buffers stand in for objects: only addresses inside them are computed, so their contents
    // are left unset.
    alignas(8) uint8_t first[32];
    alignas(8) uint8_t second[64];
    ooObject* a = reinterpret_cast<ooObject*>(first);
    ooObject* b = reinterpret_cast<ooObject*>(second);
    uint8_t* inA = static_cast<uint8_t*>(WellKnownField(ooWK_java_lang_Throwable_detailMessage, a));
    uint8_t* inB = static_cast<uint8_t*>(WellKnownField(ooWK_java_lang_Throwable_detailMessage, b));
    EXPECT_EQ(inA, first + kFieldOffset);
    EXPECT_EQ(inB - inA, second - first) << "the distance between the objects";
    // The offset bound by the first call serves the second object as well.
    EXPECT_EQ(gResolved.size(), 1u);
}

// Calls the class row in a try frame; the thrown text, or null when the call returned.
const char* CallClassRowCatching(ooTransitionVector* row) {
    ooCatchHandler record;
    // OO_TRY is true on the way in and false when a throw lands here, so the frame is popped on
    // both paths.
    if (OO_TRY(record)) WellKnownClass(row);
    PopInterpreterTryFrame(&record);
    return static_cast<const char*>(record.fValue);
}

TEST_F(WellKnownTest, ARowThatCannotBeResolvedThrowsAndTriesAgainOnTheNextCall) {
    gRefuse = true;
    EXPECT_STREQ(CallClassRowCatching(ooWK_java_lang_OutOfMemoryError), "refused");
    EXPECT_EQ(JumpTarget(ooWK_java_lang_OutOfMemoryError), reinterpret_cast<const void*>(&TVResolveAndJump));
    EXPECT_STREQ(CallClassRowCatching(ooWK_java_lang_OutOfMemoryError), "refused");
    EXPECT_EQ(gResolved.size(), 2u) << "the unbound row resolves again";
    gRefuse = false;
    // The same row binds once the resolver stops refusing: two failed attempts and this one make
    // three log entries.
    EXPECT_EQ(WellKnownClass(ooWK_java_lang_OutOfMemoryError), kFakeClass);
    EXPECT_EQ(gResolved.size(), 3u);
}

}  // namespace
