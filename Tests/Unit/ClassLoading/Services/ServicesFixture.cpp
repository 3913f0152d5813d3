/*
 * Replaces the services that the name space calls with recording fakes, and builds the classes and
 * loaders the tests work on. The fakes are plain functions without an object, so they reach the
 * running test's data through sFake, which is valid between SetUp and TearDown. A test fills
 * fFake, calls the name space, and then reads back what the fakes recorded. NewLoader prepares the
 * data of a loader but does not register it; the tests do that themselves.
 */
#include "ServicesFixture.h"

#include <algorithm>

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Objects/ooString.h"

namespace {
FakeServices* sFake = nullptr;

ooArray* FakeClassesData(ooObject* loader) {
    auto found = sFake->fClassesData.find(loader);
    return found != sFake->fClassesData.end() ? found->second : nullptr;
}

// Returns the configured count on the first read and, where one is set, the other value from the
// second read on. With 3 and then 1, a listing is sized for three classes and filled with one. An
// unknown loader has 0.
int32_t FakeClassesCount(ooObject* loader) {
    int reads = sFake->fCountReads[loader]++;
    auto later = sFake->fCountAfterFirstRead.find(loader);
    if (reads > 0 && later != sFake->fCountAfterFirstRead.end()) return later->second;
    auto found = sFake->fClassesCount.find(loader);
    return found != sFake->fClassesCount.end() ? found->second : 0;
}

// The byte array itself stands in for the stream, so a test can recognise its bytes by pointer.
ooObject* FakeByteArrayInputStream(ooArray* bytes) {
    if (sFake->fStreamThrows) ThrowVMException(nullptr, "java/lang/OutOfMemoryError");
    return bytes;
}

ooObject* FakeLoaderResourceAsStream(ooObject* loader, ooString* name) {
    // Recorded before the check for throwing loaders, so a request that ends in an exception is
    // still seen.
    sFake->fStreamRequests.emplace_back(loader, reinterpret_cast<const char*>(name->fUTFText));
    const std::vector<ooObject*>& throwing = sFake->fThrowingLoaders;
    if (std::find(throwing.begin(), throwing.end(), loader) != throwing.end())
        ThrowVMException(nullptr, "java/lang/SecurityException");
    auto found = sFake->fLoaderStreams.find(loader);
    return found != sFake->fLoaderStreams.end() ? found->second : nullptr;
}

bool FakeHasCompiledEntry(ooMethod* method) {
    const std::vector<ooMethod*>& compiled = sFake->fCompiled;
    return std::find(compiled.begin(), compiled.end(), method) != compiled.end();
}

void FakeSetMethodEntryStubs(ooMethod* method) { sFake->fStubsChosen.push_back(method); }

// Visits nothing, so the thread scan yields no slots from stack frames.
void NoFrames(ooThread*, ooNameSpace::RootVisitor, void*, void*) {}

void FakeReportRoot(int kind, ooObject* object, ooThread*) { sFake->fReported.emplace_back(kind, object); }
}  // namespace

void ServicesTest::SetUp() {
    ClassLoadingTest::SetUp();
    // Set before the fakes are installed, because they use the pointer without checking it.
    sFake = &fFake;
    // The functions are matched by position, so their order must follow the fields of the services
    // structure. The previous services are kept for TearDown.
    fSaved = ooNameSpace_InstallServices({FakeClassesData, FakeClassesCount, FakeByteArrayInputStream,
                                          FakeLoaderResourceAsStream, FakeHasCompiledEntry,
                                          FakeSetMethodEntryStubs, NoFrames, FakeReportRoot});
    ooClass* byteClass = fNameSpace->NewPrimitiveClass("byte", "B", 4, 1, false);
    fNameSpace->fArray_byte = NewArrayClass(byteClass);
    // ClassArray creates its arrays with this class, so it has to exist before the first
    // NewLoader.
    fNameSpace->fArray_Class = NewArrayClass(fClassClass);
    fLoaderClass = NewClass("java/lang/ClassLoader");
}

void ServicesTest::TearDown() {
    // Entries of loaders still registered go with the heaps; their references are dropped
    // first so that no entry of the reference table outlives the test.
    for (auto* entry = fNameSpace->fClassLoaderHead; entry != nullptr; entry = entry->fNext) entry->Release();
    ooNameSpace_InstallServices(fSaved);
    sFake = nullptr;
    // The settings are global; without this, a test that turns on all roots or a trace would
    // affect the next one.
    gRootScanSettings = {false, nullptr};
    ClassLoadingTest::TearDown();
}

ooJClass* ServicesTest::AddClass(const char* name) {
    ooJClass* cls = NewClass(name);
    fNameSpace->AddClass(cls);
    return cls;
}

ooArray* ServicesTest::ClassArray(const std::vector<ooClass*>& classes, int32_t extraSlots) {
    ooArray* array = ooArray_New(fNameSpace->fArray_Class, static_cast<int32_t>(classes.size()) + extraSlots);
    for (size_t i = 0; i < classes.size(); ++i) array->fClass[i] = classes[i];
    return array;
}

// A negative count means the number of classes given. Any other value is used as it is, even if it
// disagrees with the array, which is how tests imitate a loader with a wrong count.
ooObject* ServicesTest::NewLoader(const std::vector<ooClass*>& classes, int32_t count) {
    ooObject* loader = NewInstance(fLoaderClass);
    fFake.fClassesData[loader] = ClassArray(classes);
    fFake.fClassesCount[loader] = count >= 0 ? count : static_cast<int32_t>(classes.size());
    return loader;
}

// Null slots are kept in the result, so unfilled ones show up in a comparison. A null array gives
// an empty vector, so a test that must tell the two apart checks the pointer first.
std::vector<ooClass*> ServicesTest::Elements(ooArray* array) {
    std::vector<ooClass*> classes;
    if (array == nullptr) return classes;
    for (int32_t i = 0; i < array->Length(); ++i) classes.push_back(array->fClass[i]);
    return classes;
}

// Walks the buckets in order and each chain from its head, which is the order the tests expect
// from GetAllClasses.
std::vector<ooClass*> ServicesTest::TableClasses() {
    std::vector<ooClass*> classes;
    for (uint32_t b = 0; b < fNameSpace->fClassTableSize; ++b)
        for (ooClass* cls = fNameSpace->fClassTable[b]; cls != nullptr; cls = cls->fLink) classes.push_back(cls);
    return classes;
}
