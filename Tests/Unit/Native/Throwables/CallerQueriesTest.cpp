// The questions about the classes on the calling thread's stack, over hand-built frames:
// the calling class and loader at a depth, the newest class a loader defined, and the
// SecurityManager natives built on the same walk; and the per-class reflection cache.
#include "StackTraceFixture.h"

#include "Memory/StackWalk/ooCallerFrame.h"
#include "Native/Throwables/ooThrowableNatives.h"

namespace {

// Asks the stack-walk queries which class, loader or depth they see for a fixed stack of three
// Java frames, one of Throwable over two of traces/Chain. Most tests put those frames on the
// current thread with a local HandBuiltStack, so the answers hold only until the end of the test's
// scope. Set-up leaves both classes without a loader; a test that needs one gives it to the shared
// fChain, and the tear-down takes it away again before the base class dismantles the name space.
// The last test needs no frames and checks the per-class reflection cache instead.
class CallerQueries : public StackTraceWorld {
protected:
    void SetUp() override {
        StackTraceWorld::SetUp();
        fThrowable = Load("java/lang/Throwable");
        ASSERT_NE(fThrowable, nullptr);
    }
    void TearDown() override {
        // gtest runs the tear-down even after a fatal failure in the set-up, when fChain may still
        // be null.
        if (fChain != nullptr) fChain->fClassLoader = nullptr;
        StackTraceWorld::TearDown();
    }

    // Throwable.<init>(String), newest, over Chain.deep and Chain.middle.
    std::vector<StoppedAt> Frames() {
        return {At(fThrowable, "<init>", "(Ljava/lang/String;)V"), At(fChain, "deep", "()V"),
                At(fChain, "middle", "()V")};
    }

    // Any heap object serves as the loader that defined traces/Chain.
    ooObject* GiveChainALoader() {
        // The loader is a plain field of the class, so setting it changes the answers for frames
        // that are already on the stack.
        ooObject* loader = Intern("a loader");
        fChain->fClassLoader = loader;
        return loader;
    }

    ooClass* fThrowable = nullptr;
};

TEST_F(CallerQueries, TheCallingClassIsCountedInJavaFramesFromTheNewest) {
    HandBuiltStack stack(Frames());
    // Depths -1, 0 and 1 all name the newest frame, and from 1 on depth d is frame d - 1: 2 is
    // Chain.deep, 3 is Chain.middle, and 4 is past the three frames and gives null.
    struct Case {
        int fDepth;
        ooClass* fExpected;
    } cases[] = {{-1, fThrowable}, {0, fThrowable}, {1, fThrowable}, {2, fChain}, {3, fChain}, {4, nullptr}, {50, nullptr}};
    for (const Case& c : cases) EXPECT_EQ(VarneGetCallingClass(nullptr, c.fDepth), c.fExpected) << c.fDepth;
    EXPECT_EQ(VarneGetCallingClass(ooThread_Current(), 2), fChain) << "the thread named explicitly";
    EXPECT_EQ(NearestJavaFrameMethod(), Method(fThrowable, "<init>", "(Ljava/lang/String;)V"));
}

// No HandBuiltStack here: the test relies on the thread's link frame queue being empty, which each
// tear-down of the fixture checks.
TEST_F(CallerQueries, WithoutJavaFramesThereIsNoCaller) {
    EXPECT_EQ(NearestJavaFrameMethod(), nullptr);
    EXPECT_EQ(VarneGetCallingClass(nullptr, 1), nullptr);
    EXPECT_EQ(VarneGetCallingClassLoader(nullptr, 1), nullptr);
    EXPECT_EQ(VarneGetCallingClassLoader(nullptr, -1), nullptr);
    EXPECT_EQ(VarneGetClassLoadedClass(nullptr), nullptr);
    // The thrown tag is not looked at, but a throw would leave the array null and fail the
    // assertion. Without frames the answer is an empty array, not null.
    ooArray* context = nullptr;
    CatchThrow([&] { context = java_lang_SecurityManager::getClassContext(nullptr); });
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->fLength, 0);
}

TEST_F(CallerQueries, LoadersAreFoundOnlyOnClassesThatHaveOne) {
    HandBuiltStack stack(Frames());
    // Only system classes: nothing anywhere.
    EXPECT_EQ(VarneGetCallingClassLoader(nullptr, -1), nullptr);
    EXPECT_EQ(VarneGetCallingClassLoader(nullptr, 2), nullptr);
    EXPECT_EQ(VarneGetClassLoadedClass(nullptr), nullptr);
    EXPECT_EQ(java_lang_SecurityManager::getClassLoadedClass(), nullptr);
    EXPECT_EQ(java_lang_SecurityManager::classLoaderDepth(nullptr), -1);

    ooObject* loader = GiveChainALoader();
    // Depth -1 searches on for a frame whose class has a loader, so it passes Throwable and finds
    // Chain's. A depth from 1 up asks one frame only: 1 is Throwable, which has none, and the
    // search does not go on to Chain.
    struct Case {
        int fDepth;
        ooObject* fExpected;
    } cases[] = {{-1, loader}, {1, nullptr}, {2, loader}, {3, loader}, {4, nullptr}};
    for (const Case& c : cases) EXPECT_EQ(VarneGetCallingClassLoader(nullptr, c.fDepth), c.fExpected) << c.fDepth;
    EXPECT_EQ(VarneGetClassLoadedClass(nullptr), fChain);
    EXPECT_EQ(java_lang_SecurityManager::getClassLoadedClass(), fChain);
    // This depth counts from 0, so Chain.deep, the second frame, is 1 here although the loader
    // query above calls it 2.
    EXPECT_EQ(java_lang_SecurityManager::classLoaderDepth(nullptr), 1);
}

TEST_F(CallerQueries, SecurityManagerSeesEveryFrameClassInWalkOrder) {
    HandBuiltStack stack(Frames());
    ooArray* context = nullptr;
    Thrown thrown = CatchThrow([&] { context = java_lang_SecurityManager::getClassContext(nullptr); });
    ASSERT_EQ(thrown.fTag, nullptr);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->Class(), WellKnownClass(ooWK_java_lang_Class_Array));
    ASSERT_EQ(context->fLength, 3);
    // There is one entry per frame, not per class: Chain stands twice, for deep and for middle.
    EXPECT_EQ(context->fClass[0], fThrowable);
    EXPECT_EQ(context->fClass[1], fChain);
    EXPECT_EQ(context->fClass[2], fChain);

    // The newest match wins, so Chain gives 1 and not 2. Dotted and slashed names both match;
    // traces.Failure is loaded but has no frame, and traces.Chai shows that a mere prefix does not
    // match.
    struct Case {
        const char* fName;
        int32_t fDepth;
    } cases[] = {{"java.lang.Throwable", 0}, {"traces.Chain", 1}, {"traces/Chain", 1},
                 {"traces.Failure", -1},     {"", -1},            {"traces.Chai", -1}};
    for (const Case& c : cases) {
        // -2 is no expected answer, so a call that never assigned the depth fails its row.
        int32_t depth = -2;
        Thrown t = CatchThrow([&] {
            depth = java_lang_SecurityManager::classDepth(nullptr, ooString::NewFromCString(c.fName, -1));
        });
        ASSERT_EQ(t.fTag, nullptr) << c.fName;
        EXPECT_EQ(depth, c.fDepth) << c.fName;
    }
    // There is no CatchThrow around this call: a null name has to give -1 without a throw.
    EXPECT_EQ(java_lang_SecurityManager::classDepth(nullptr, nullptr), -1);
}

TEST_F(CallerQueries, TheReflectionCacheKeepsTheDottedNameAndEachArrayInItsSlot) {
    ooClass* string = Load("java/lang/String");
    ooString* name = nullptr;
    ooString* again = nullptr;
    Thrown thrown = CatchThrow([&] {
        name = ooClass::GetNameString(string);
        again = ooClass::GetNameString(string);
    });
    ASSERT_EQ(thrown.fTag, nullptr);
    EXPECT_EQ(Text(name), "java.lang.String");
    EXPECT_EQ(again, name) << "made once, then the same object";
    EXPECT_EQ(Text(ooClass::GetNameString(fChain)), "traces.Chain");

    struct Case {
        void (*fSet)(ooClass*, ooObject*);
        ooReflectionCacheSlot fSlot;
    } cases[] = {
        {ooClass::SetConstructorsCache, kReflectConstructors},
        {ooClass::SetMethodsCache, kReflectMethods},
        {ooClass::SetFieldsCache, kReflectFields},
        {ooClass::SetDeclaredConstructorsCache, kReflectDeclaredConstructors},
        {ooClass::SetDeclaredMethodsCache, kReflectDeclaredMethods},
        {ooClass::SetDeclaredFieldsCache, kReflectDeclaredFields},
    };
    // The tests below read the slots through this pointer, which works only because a second
    // allocation returns the same block.
    void** cache = ooClass::AllocReflectionCache(fChain);
    ASSERT_EQ(cache, fChain->fReflectionCache);
    EXPECT_EQ(ooClass::AllocReflectionCache(fChain), cache) << "one cache per class";
    for (const Case& c : cases) {
        // The text is the slot's number, so each setter stores a different object, and values left
        // by earlier rows cannot be taken for the current one.
        ooObject* value = Intern(std::to_string(c.fSlot).c_str());
        c.fSet(fChain, value);
        for (int slot = kReflectConstructors; slot < kReflectCacheWords; ++slot) {
            if (slot == c.fSlot) {
                EXPECT_EQ(cache[slot], value) << slot;
            } else {
                EXPECT_NE(cache[slot], value) << "setter of " << c.fSlot << " wrote slot " << slot;
            }
        }
    }
    EXPECT_EQ(cache[7], nullptr) << "the last word is not used";
}

}  // namespace
