// Resolving transition vectors named by class record, member name and signature text, on
// the compiled "lookup" classes: what each kind resolves to and where its stub leads.
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstring>
#include <string>

#include "ClassLoading/Lookup/ooTransitionVectorResolve.h"
#include "Execution/Linkage/ooTransitionVector.h"
#include "LookupTestSupport.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"

namespace {

// Where a vector's jump leads.
const void* Target(ooTransitionVector* vector) {
    int32_t displacement;
    std::memcpy(&displacement, vector->fStub + OO_TV_DISPLACEMENT, sizeof displacement);
    // Address arithmetic: the target may lie below the vector.
    return reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(vector->fStub) + OO_TV_STUB_SIZE + displacement);
}

template <typename Function>
const void* Entry(Function* function) {
    return reinterpret_cast<const void*>(function);
}

class TransitionVectorResolveTest : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        fPage = static_cast<uint8_t*>(mmap(nullptr, kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        ASSERT_NE(fPage, MAP_FAILED);
    }
    void TearDown() override {
        munmap(fPage, kPage);
        LookupTest::TearDown();
    }

    // A new vector bound to the resolver, its class word holding the class record; the
    // words the transition cache keeps are filled so that their survival shows.
    ooTransitionVector* Vector(ooClass* cls, uint8_t kind, const char* member, const char* signature) {
        ooTransitionVector* vector = reinterpret_cast<ooTransitionVector*>(fPage + 64 * fUsed++);
        std::memset(static_cast<void*>(vector), 0, sizeof *vector);
        vector->fClass = cls;
        vector->fMethod = const_cast<char*>(member);
        vector->fSignature = signature;
        vector->fKind = static_cast<uint8_t>(kind << 3 | ooTV_CLASS_BOUND | ooTV_STATIC);
        vector->fSubKind = 1;
        vector->fCacheNext = vector;
        vector->fLoader = reinterpret_cast<ooObject*>(0x1234);
        ooTransitionVector_Init(vector);
        return vector;
    }
    std::string Resolve(ooTransitionVector* vector, void* receiver) {
        return ThrownClass([&] { EXPECT_EQ(ooTransitionVector_Resolve(vector, receiver), receiver); });
    }
    void ExpectCacheWordsKept(ooTransitionVector* vector) {
        EXPECT_TRUE(vector->IsStatic());
        EXPECT_EQ(vector->fSubKind, 1);
        EXPECT_EQ(vector->fCacheNext, vector);
        EXPECT_EQ(vector->fLoader, reinterpret_cast<ooObject*>(0x1234));
    }

    static const size_t kPage = 4096;
    uint8_t* fPage = nullptr;
    size_t fUsed = 0;
};

TEST_F(TransitionVectorResolveTest, AClassVectorReturnsItsClass) {
    ooClass* base = Class("lookup/Base");
    ooTransitionVector* vector = Vector(base, ooTV_CLASS, nullptr, nullptr);
    ASSERT_EQ(Resolve(vector, nullptr), "");
    EXPECT_TRUE(vector->IsResolved());
    EXPECT_EQ(vector->fMethod, nullptr);
    EXPECT_EQ(vector->fOffset, 0u);
    EXPECT_EQ(Target(vector), Entry(&TVReturnClass));
    ExpectCacheWordsKept(vector);
    EXPECT_EQ(reinterpret_cast<ooClass* (*)()>(vector)(), base);
}

// A vector naming its class by text loads it through the name space, with the lock left;
// a class that is nowhere to be found fails the load (with what the boot path throws
// before the exception classes exist) and the vector stays as it was.
TEST_F(TransitionVectorResolveTest, AVectorWhoseClassCannotBeLoadedStaysUnresolved) {
    for (uint8_t kind : {ooTV_CLASS, ooTV_STATIC_METHOD, ooTV_FIELD}) {
        ooTransitionVector* vector = Vector(nullptr, kind, "count", "I");
        vector->fClass = const_cast<char*>("lookup/Nowhere");
        vector->fKind = static_cast<uint8_t>(vector->fKind & ~ooTV_CLASS_BOUND);
        EXPECT_NE(Resolve(vector, nullptr), "") << int(kind);
        EXPECT_FALSE(vector->IsResolved());
        EXPECT_STREQ(static_cast<const char*>(vector->fClass), "lookup/Nowhere");
        EXPECT_EQ(Target(vector), Entry(&TVResolveAndJump));
    }
    EXPECT_EQ(fNameSpace->fLock->fEnterCount, 0);
}

TEST_F(TransitionVectorResolveTest, FieldVectorsGiveTheFieldsAddress) {
    ooClass* base = Class("lookup/Base");
    ooField* count = Field(base, "count");
    ooField* total = Field(base, "total");
    ooTransitionVector* instance = Vector(base, ooTV_FIELD, "count", "I");
    ooTransitionVector* global = Vector(Class("lookup/Bottom"), ooTV_STATIC_FIELD, "total", "I");
    ooTransitionVector* constant = Vector(Class("lookup/Bottom"), ooTV_OTHER_FIELD, "MARK", nullptr);
    ooObject* object = NewInstance(base);

    ASSERT_EQ(Resolve(instance, object), "");
    EXPECT_EQ(instance->fMethod, count);
    EXPECT_EQ(instance->fOffset, count->fOffset);
    EXPECT_EQ(Target(instance), Entry(&TVFieldAddress));
    EXPECT_EQ(reinterpret_cast<uint8_t* (*)(ooObject*)>(instance)(object),
              reinterpret_cast<uint8_t*>(object) + count->fOffset);
    ExpectCacheWordsKept(instance);

    ASSERT_EQ(Resolve(global, nullptr), "");
    EXPECT_EQ(global->fMethod, total);
    EXPECT_EQ(global->fClass, Class("lookup/Bottom")) << "a field vector keeps the class it names";
    EXPECT_EQ(Target(global), Entry(&TVStaticFieldAddress));
    EXPECT_EQ(reinterpret_cast<void* (*)(void*)>(global)(nullptr), total->fAddress);

    ASSERT_EQ(Resolve(constant, nullptr), "");
    EXPECT_EQ(constant->fMethod, Field(Class("lookup/Marked"), "MARK"));
}

// The member name and signature texts are looked up among the interned names only: a text
// that was never interned names nothing. A failed vector stays as it was.
TEST_F(TransitionVectorResolveTest, FailedVectorsStayUnresolved) {
    ooClass* base = Class("lookup/Base");
    struct {
        uint8_t fKind;
        const char* fMember;
        const char* fSignature;
        const char* fError;
    } const cases[] = {
        {ooTV_FIELD, "neverInternedFieldName", "I", "java/lang/NoSuchFieldError"},
        {ooTV_FIELD, "count", "neverInternedSignature", "java/lang/NoSuchFieldError"},
        {ooTV_FIELD, "total", "I", "java/lang/IncompatibleClassChangeError"},
        {ooTV_STATIC_FIELD, "count", "I", "java/lang/IncompatibleClassChangeError"},
        {ooTV_VIRTUAL_METHOD, "neverInternedMethodName", "()V", "java/lang/NoSuchMethodError"},
        {ooTV_VIRTUAL_METHOD, "greet", "(neverInternedSignature)V", "java/lang/NoSuchMethodError"},
        {ooTV_VIRTUAL_METHOD, "greet", "(I)V", "java/lang/NoSuchMethodError"},
        {ooTV_STATIC_METHOD, "greet", "()V", "java/lang/IncompatibleClassChangeError"},
        {ooTV_CONSTRUCTOR, "ignored", "(J)V", "java/lang/NoSuchMethodError"},
        {ooTV_INTERFACE_METHOD, "mark", "()V", "java/lang/NullPointerException"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(fNameSpace->FindInterned("neverInternedFieldName", -1), nullptr);
        ooTransitionVector* vector = Vector(base, c.fKind, c.fMember, c.fSignature);
        EXPECT_EQ(Resolve(vector, nullptr), c.fError) << c.fMember << c.fSignature;
        EXPECT_FALSE(vector->IsResolved()) << c.fMember << c.fSignature;
        EXPECT_EQ(vector->fMethod, c.fMember);
        EXPECT_EQ(vector->Kind(), c.fKind);
        EXPECT_EQ(Target(vector), Entry(&TVResolveAndJump)) << c.fMember << c.fSignature;
    }
    EXPECT_EQ(fNameSpace->fLock->fEnterCount, 0) << "every failure left the name-space lock";
}

TEST_F(TransitionVectorResolveTest, MethodVectorsBindByKind) {
    ooClass* base = Class("lookup/Base");
    ooClass* bottom = Class("lookup/Bottom");
    ooMethod* fixed = Method(base, "fixed");
    // A final method the linker gave no method-table slot.
    fixed->fOffset = 0;
    ooObject* receiver = NewInstance(bottom);
    struct {
        const char* fWhat;
        ooClass* fClass;
        uint8_t fKind;
        const char* fMember;
        const char* fSignature;
        ooMethod* fExpected;
        uint8_t fKindAfter;
        uint32_t fOffsetAfter;
    } const cases[] = {
        {"constructor", base, ooTV_CONSTRUCTOR, "ignored", "(I)V", Method(base, "<init>", "(I)V"), ooTV_CONSTRUCTOR, 0},
        {"static", bottom, ooTV_STATIC_METHOD, "twin", "(I)V", Method(base, "twin", "(I)V"), ooTV_STATIC_METHOD, 0},
        {"special", bottom, ooTV_SPECIAL_METHOD, "greet", "()V", Method(bottom, "greet"), ooTV_SPECIAL_METHOD, 0},
        {"virtual", bottom, ooTV_VIRTUAL_METHOD, "greet", "()V", Method(bottom, "greet"), ooTV_VIRTUAL_METHOD,
         Method(bottom, "greet")->fOffset * 4},
        {"virtual, no slot", bottom, ooTV_VIRTUAL_METHOD, "fixed", "()V", fixed, ooTV_SPECIAL_METHOD, 0},
        {"any signature", bottom, ooTV_VIRTUAL_METHOD, "fixed", nullptr, fixed, ooTV_SPECIAL_METHOD, 0},
        {"interface", Class("lookup/Marked"), ooTV_INTERFACE_METHOD, "tag", "()V",
         Method(Class("lookup/Tagged"), "tag"), ooTV_INTERFACE_METHOD, 0},
    };
    for (const auto& c : cases) {
        ooTransitionVector* vector = Vector(c.fClass, c.fKind, c.fMember, c.fSignature);
        ASSERT_EQ(Resolve(vector, receiver), "") << c.fWhat;
        EXPECT_TRUE(vector->IsResolved()) << c.fWhat;
        EXPECT_EQ(vector->fMethod, c.fExpected) << c.fWhat;
        EXPECT_EQ(vector->fClass, c.fExpected->fClass) << c.fWhat << ": the declaring class";
        EXPECT_EQ(vector->Kind(), c.fKindAfter) << c.fWhat;
        EXPECT_EQ(vector->fOffset, c.fOffsetAfter) << c.fWhat;
        EXPECT_EQ(Target(vector), Entry(&TVCallEntry)) << c.fWhat;
        ExpectCacheWordsKept(vector);
    }
}

// A virtual or interface vector is bound before its null receiver is refused; the next
// call then goes straight to the call entry.
TEST_F(TransitionVectorResolveTest, ANullReceiverIsRefusedAfterBinding) {
    ooTransitionVector* vector = Vector(Class("lookup/Base"), ooTV_VIRTUAL_METHOD, "greet", "()V");
    EXPECT_EQ(Resolve(vector, nullptr), "java/lang/NullPointerException");
    EXPECT_TRUE(vector->IsResolved());
    EXPECT_EQ(Target(vector), Entry(&TVCallEntry));
    EXPECT_EQ(fNameSpace->fLock->fEnterCount, 0);
    // Resolved already: a second resolution changes nothing.
    uint32_t offset = vector->fOffset;
    EXPECT_EQ(Resolve(vector, nullptr), "");
    EXPECT_EQ(vector->fOffset, offset);
}

}  // namespace
