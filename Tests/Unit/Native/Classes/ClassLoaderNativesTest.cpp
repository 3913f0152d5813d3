// The natives of java.lang.ClassLoader called directly, and the name space's calls of
// class-loader objects through their Java methods, over a fixture loader (MapLoader) and
// the system class loader.
#include <cstdio>
#include <string>
#include <vector>

#include "ClassLoading/Loading/ooClassLoaderObject.h"
#include "ClassNativesFixture.h"

namespace {

using L = java_lang_ClassLoader;

// Adds the raw bytes of a class file and the two loaders to the shared fixture. SetUp makes new
// heaps and a new name space for each test, so classes/Fresh can be defined again and again
// without meeting the class an earlier test left in the table.
class ClassLoaderNatives : public ClassNatives {
protected:
    // The bytes of a compiled fixture class, as a Java byte[].
    ooArray* ClassBytes(const char* name) {
        // The file is read from disk and not through the name space, so the class stays unloaded
        // and a test can define it itself. A file that cannot be opened gives a test failure and
        // null, which the callers check before they use fLength.
        std::string path = std::string(CLASS_NATIVES_FIXTURE_DIR) + "/" + name + ".class";
        std::FILE* file = std::fopen(path.c_str(), "rb");
        EXPECT_NE(file, nullptr) << path;
        if (file == nullptr) return nullptr;
        std::vector<uint8_t> bytes;
        // An int, because fgetc gives bytes as 0 to 255 and EOF as a negative number. In a char, a
        // byte 0xFF could be taken for the end of the file.
        int c;
        while ((c = std::fgetc(file)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
        std::fclose(file);
        ooArray* array = ooArray_New(fNameSpace->fArray_byte, static_cast<int32_t>(bytes.size()));
        std::memcpy(array->fByte, bytes.data(), bytes.size());
        return array;
    }

    ooObject* SystemLoader() {
        // The well-known entry is cast to a function without arguments and called directly, not
        // through the call glue. Nothing is caught here, so a caller that wants a throw reported
        // must wrap the call in Outcome.
        return reinterpret_cast<ooObject* (*)()>(ooWK_java_lang_ClassLoader_getTheSystemClassLoader)();
    }
    ooObject* MapLoader() { return CallStatic(Load("classes/MapLoader"), "make"); }
};

TEST_F(ClassLoaderNatives, DefiningThroughTheSystemLoaderEntersTheClassTableOnce) {
    ooObject* system = nullptr;
    ASSERT_EQ(Outcome([&] { system = SystemLoader(); }), "");
    ASSERT_NE(system, nullptr);
    ooArray* bytes = ClassBytes("classes/Fresh");
    ASSERT_NE(bytes, nullptr);
    // This must come before the definition. It shows that reading the bytes loaded nothing, so the
    // later hit in the table is the work of defineClassNative.
    ASSERT_EQ(fNameSpace->FindLoadedClass("classes/Fresh"), nullptr);

    ooClass* cls = nullptr;
    // The name is given with dots, but the class and its table entry carry the internal form with
    // slashes.
    ASSERT_EQ(Outcome([&] { cls = L::defineClassNative(system, Str("classes.Fresh"), bytes, 0, bytes->fLength); }), "");
    ASSERT_NE(cls, nullptr);
    EXPECT_STREQ(cls->fName->UTFChars(), "classes/Fresh");
    EXPECT_EQ(cls->fClassLoader, nullptr) << "the system loader's classes have no loader object";
    EXPECT_EQ(fNameSpace->FindLoadedClass("classes/Fresh"), cls);
    // The same bytes a second time. The name argument is null, so the clash is found by the name
    // inside the bytes, classes/Fresh, which the table already holds.
    EXPECT_EQ(Outcome([&] { L::defineClassNative(system, nullptr, bytes, 0, bytes->fLength); }),
              "java/lang/LinkageError");
}

// The exception does not undo the definition. The caller gets no class, yet the table holds one
// under the name in the bytes, so a later lookup of classes/Fresh succeeds.
TEST_F(ClassLoaderNatives, AMismatchedNameThrowsButTheSystemLoaderKeepsTheClass) {
    ooObject* system = SystemLoader();
    ooArray* bytes = ClassBytes("classes/Fresh");
    ASSERT_TRUE(system && bytes);
    EXPECT_EQ(Outcome([&] { L::defineClassNative(system, Str("classes.Other"), bytes, 0, bytes->fLength); }),
              "java/lang/NoClassDefFoundError");
    EXPECT_NE(fNameSpace->FindLoadedClass("classes/Fresh"), nullptr);
}

TEST_F(ClassLoaderNatives, DefiningThroughAUserLoaderKeepsTheClassOutOfTheTable) {
    ooObject* loader = MapLoader();
    ooArray* bytes = ClassBytes("classes/Fresh");
    ASSERT_TRUE(loader && bytes);
    ooClass* cls = nullptr;
    // Here the name has slashes, while other tests pass classes.Fresh; both forms match the name
    // in the bytes.
    ASSERT_EQ(Outcome([&] { cls = L::defineClassNative(loader, Str("classes/Fresh"), bytes, 0, bytes->fLength); }),
              "");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->fClassLoader, loader);
    EXPECT_EQ(fNameSpace->FindLoadedClass("classes/Fresh"), nullptr);
    // The class can be used: it links against the system classes.
    EXPECT_EQ(Outcome([&] { L::resolveClass(loader, cls); }), "");
    ooClass* super = nullptr;
    EXPECT_EQ(Outcome([&] { super = java_lang_Class::getSuperclass(cls); }), "");
    // The superclass is the very class object the name space keeps, so linking through a user
    // loader did not make a second java.lang.Object.
    EXPECT_EQ(super, fNameSpace->fClass_Object);

    // Any object will do as the domain, since the test only checks that the same reference arrives
    // in fProtectionDomain.
    ooObject* domain = Str("domain");
    ooClass* second = nullptr;
    // The same bytes through the same loader again. The system loader answers this with a
    // LinkageError; a user loader gets a second, distinct class, because this native does not look
    // for duplicates in the loader.
    ASSERT_EQ(Outcome([&] { second = L::defineClassNativePD(loader, nullptr, bytes, 0, bytes->fLength, domain); }),
              "");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, cls) << "a user loader's duplicates are its own business";
    EXPECT_EQ(second->fProtectionDomain, domain);
}

TEST_F(ClassLoaderNatives, DefineChecksItsArguments) {
    ooObject* loader = MapLoader();
    ooArray* bytes = ClassBytes("classes/Fresh");
    ASSERT_TRUE(loader && bytes);
    // The first five rows are ranges outside the array, the last two are ranges inside it whose
    // bytes are no class file. With offset 0x7FFFFFFF and length 2 the 32-bit sum wraps to
    // -2147483647, so a plain test of offset + length against fLength would let it pass. Ten bytes
    // from 0 cut the class short, and starting at 1 loses the first byte of the magic number.
    struct Case {
        int32_t fOffset, fLength;
        const char* fException;
    } cases[] = {
        {0, bytes->fLength + 1, "java/lang/ArrayIndexOutOfBoundsException"},
        {-1, 4, "java/lang/ArrayIndexOutOfBoundsException"},
        {0, -1, "java/lang/ArrayIndexOutOfBoundsException"},
        {bytes->fLength, 1, "java/lang/ArrayIndexOutOfBoundsException"},
        {0x7FFFFFFF, 2, "java/lang/ArrayIndexOutOfBoundsException"},
        {0, 10, "java/lang/ClassFormatError"},
        {1, bytes->fLength - 1, "java/lang/ClassFormatError"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Outcome([&] { L::defineClassNative(loader, nullptr, bytes, c.fOffset, c.fLength); }), c.fException)
            << c.fOffset << "+" << c.fLength;
    // An empty range does not excuse a null array: the null is reported even with offset and
    // length 0.
    EXPECT_EQ(Outcome([&] { L::defineClassNative(loader, nullptr, nullptr, 0, 0); }), "java/lang/NullPointerException");
}

TEST_F(ClassLoaderNatives, ProxyClassesAreMarkedLinkedAndKeptOutOfTheTable) {
    ooObject* loader = MapLoader();
    ooArray* bytes = ClassBytes("classes/Fresh");
    ASSERT_TRUE(loader && bytes);
    ooClass* proxy = nullptr;
    ASSERT_EQ(Outcome([&] { proxy = L::defineProxyNative(loader, Str("classes.Fresh"), bytes); }), "");
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(L::isProxyClassNative(proxy), 1);
    EXPECT_EQ(proxy->fClassLoader, loader);
    // No resolveClass call came before this, so the superclass was set by defineProxyNative
    // itself.
    EXPECT_EQ(proxy->fSuperClass, fNameSpace->fClass_Object) << "linked";
    EXPECT_EQ(fNameSpace->FindLoadedClass("classes/Fresh"), nullptr);

    ooClass* systemProxy = nullptr;
    // A null loader is accepted and gives a class without a loader object. Unlike a class defined
    // through the system loader, it still stays out of the table.
    ASSERT_EQ(Outcome([&] { systemProxy = L::defineProxyNative(nullptr, nullptr, bytes); }), "");
    ASSERT_NE(systemProxy, nullptr);
    EXPECT_EQ(systemProxy->fClassLoader, nullptr);
    EXPECT_EQ(fNameSpace->FindLoadedClass("classes/Fresh"), nullptr) << "a proxy class is never in the table";

    // A wrong name is a ClassFormatError here, where defineClassNative throws NoClassDefFoundError
    // for the same mistake.
    EXPECT_EQ(Outcome([&] { L::defineProxyNative(loader, Str("classes.Other"), bytes); }), "java/lang/ClassFormatError");
    EXPECT_EQ(Outcome([&] { L::defineProxyNative(loader, nullptr, nullptr); }), "java/lang/NullPointerException");
    // Null is answered with 0 and does not throw.
    EXPECT_EQ(L::isProxyClassNative(nullptr), 0);
    EXPECT_EQ(L::isProxyClassNative(Load("classes/Plain")), 0);
}

TEST_F(ClassLoaderNatives, BootClassPathAndClassTableLookups) {
    // Names with dots and with slashes both work. Primitive names, malformed names and classes
    // found only on the ordinary class path are refused with the same exception.
    struct Case {
        const char* fName;
        const char* fLoaded;     // internal name, or null
        const char* fException;  // of loadFromBootclasspath
    } cases[] = {
        {"java.lang.String", "java/lang/String", ""},
        {"java/lang/Integer", "java/lang/Integer", ""},
        {"int", nullptr, "java/lang/ClassNotFoundException"},
        {"java..lang.String", nullptr, "java/lang/ClassNotFoundException"},
        {"classes.Plain", nullptr, "java/lang/ClassNotFoundException"},  // only on the class path
        {"classes.Missing", nullptr, "java/lang/ClassNotFoundException"},
    };
    for (const Case& c : cases) {
        ooClass* cls = nullptr;
        EXPECT_EQ(Outcome([&] { cls = L::loadFromBootclasspath(Str(c.fName)); }), c.fException) << c.fName;
        // Only the rows that load have a class to compare; after a throw cls keeps its null.
        if (c.fLoaded) {
            EXPECT_EQ(cls, Load(c.fLoaded)) << c.fName;
        }
    }
    EXPECT_EQ(Outcome([&] { L::loadFromBootclasspath(nullptr); }), "java/lang/ClassNotFoundException");
    // The message is an empty string object. A null message would have been reported as "(none)".
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(Outcome([&] { L::loadFromBootclasspath(Str("classes.Plain")); }), "java/lang/ClassNotFoundException");
    EXPECT_EQ(Message(), "classes.Plain") << "the binary name, as Java gives it";

    EXPECT_EQ(L::findLoadedSystemClass(nullptr, Str("java.lang.String")), Load("java/lang/String"));
    // The lookup only reads the table and does not load, so this line has to stay before the Load
    // below.
    EXPECT_EQ(L::findLoadedSystemClass(nullptr, Str("classes.Found")), nullptr) << "not loaded yet";
    Load("classes/Found");
    EXPECT_EQ(L::findLoadedSystemClass(nullptr, Str("classes.Found")), Load("classes/Found"));
    // Unlike loadFromBootclasspath, this native answers primitive, malformed and null names with
    // null and throws nothing.
    EXPECT_EQ(L::findLoadedSystemClass(nullptr, Str("int")), nullptr);
    EXPECT_EQ(L::findLoadedSystemClass(nullptr, Str("a..b")), nullptr);
    EXPECT_EQ(L::findLoadedSystemClass(nullptr, nullptr), nullptr);
}

TEST_F(ClassLoaderNatives, LinkingOnRequestAndSigners) {
    ooClass* target = Load("classes/Target");
    ASSERT_NE(target, nullptr);
    ooObject* loader = MapLoader();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(Outcome([&] { L::resolveClass(loader, nullptr); }), "java/lang/NullPointerException");
    EXPECT_EQ(Outcome([&] { L::finishClass(loader, nullptr); }), "java/lang/NullPointerException");
    ooArray* signers = ooArrayOf_New(fNameSpace->fClass_Object, 1);
    L::setSigners(loader, target, signers);
    // The same array comes back, not a copy of it.
    EXPECT_EQ(java_lang_Class::getSigners(target), signers);
    EXPECT_EQ(Outcome([&] { L::getSystemResourceAsStream(nullptr); }), "java/lang/NullPointerException");
}

TEST_F(ClassLoaderNatives, TheNameSpaceAsksLoaderObjectsThroughTheirJavaMethods) {
    ooObject* loader = MapLoader();
    ASSERT_NE(loader, nullptr);
    // Both classes are loaded by the name space first. A null from the loader below is therefore
    // the loader's own answer and not a sign that the class is missing.
    ooClass* target = Load("classes/Target");
    ooClass* found = Load("classes/Found");
    ooClass* result = nullptr;

    // handleLoadClass takes the internal name the name space hands it.
    ASSERT_EQ(Outcome([&] { result = ClassLoaderObject_HandleLoadClass(loader, Str("classes/Target")); }), "");
    EXPECT_EQ(result, target);
    ASSERT_EQ(Outcome([&] { result = ClassLoaderObject_HandleLoadClass(loader, Str("classes/Found")); }), "");
    EXPECT_EQ(result, nullptr);
    // The full road: a class not found through a loader object.
    EXPECT_EQ(Outcome([&] { fNameSpace->LoadClass("classes/Found", loader, true, true, true, true, false); }),
              "java/lang/ClassNotFoundException");
    // The road that just failed for classes/Found succeeds for the one class this loader hands
    // out, and gives the system's class object.
    ASSERT_EQ(Outcome([&] { result = fNameSpace->LoadClass("classes/Target", loader, true, true, true, true, false); }),
              "");
    EXPECT_EQ(result, target);

    // The class that handleLoadClass answered with null is found this way, so the two calls must
    // not be swapped for one another.
    ASSERT_EQ(Outcome([&] { result = ClassLoaderObject_HandleLoadClassNoSystem(loader, Str("classes/Found")); }), "");
    EXPECT_EQ(result, found) << "findClass, without the parent";
    ASSERT_EQ(Outcome([&] { result = ClassLoaderObject_FindLoadedClass(loader, Str("classes/Found")); }), "");
    // Handing out a class is not defining it: findClass has just returned classes/Found, but the
    // loader has no record of it.
    EXPECT_EQ(result, nullptr) << "the loader defined nothing";

    ooClass* array = Load("[Lclasses/Found;");
    ASSERT_EQ(Outcome([&] { result = ClassLoaderObject_FindArrayClass(loader, Str("[Lclasses/Found;")); }), "");
    // The miss before the insertion shows that the loader did not know the array class, although
    // the name space had already made it. The hit at the end can then only come from
    // InsertArrayClass.
    EXPECT_EQ(result, nullptr);
    ASSERT_EQ(Outcome([&] { ClassLoaderObject_InsertArrayClass(loader, Str("[Lclasses/Found;"), array); }), "");
    ASSERT_EQ(Outcome([&] { result = ClassLoaderObject_FindArrayClass(loader, Str("[Lclasses/Found;")); }), "");
    EXPECT_EQ(result, array);
}

TEST_F(ClassLoaderNatives, ClassesDefinedThroughAUserLoaderAreFoundThroughIt) {
    ooObject* loader = MapLoader();
    ooArray* bytes = ClassBytes("classes/Fresh");
    ASSERT_TRUE(loader && bytes);
    // ClassLoader.defineClass records the class in the loader, where findLoadedClass sees it.
    ooMethod* define = ooClass::FindMethod(fNameSpace->fClass_ClassLoader, fNameSpace->Intern("defineClass", -1),
                                           fNameSpace->Intern("(Ljava/lang/String;[BII)Ljava/lang/Class;", -1), false,
                                           false);
    ASSERT_NE(define, nullptr);
    ooValue defined{};
    // The Java method is called through the glue instead of the native, because the native alone
    // leaves the loader's own record out of the test.
    ASSERT_EQ(Outcome([&] { defined = CallMethodVarargs(define, loader, Str("classes.Fresh"), bytes, 0, bytes->fLength); }),
              "");
    ooClass* result = nullptr;
    ASSERT_EQ(Outcome([&] { result = ClassLoaderObject_FindLoadedClass(loader, Str("classes/Fresh")); }), "");
    EXPECT_EQ(result, reinterpret_cast<ooClass*>(defined.fValue.fObject));
    // Needed beside the comparison above, which two nulls would also satisfy.
    EXPECT_NE(result, nullptr);
}

}  // namespace
