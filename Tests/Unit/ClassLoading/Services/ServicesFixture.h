// A name space with byte[] and Class[] classes, and name-space services whose loader fields,
// streams, entry stubs and root reports the test controls.
#ifndef SERVICES_FIXTURE_H
#define SERVICES_FIXTURE_H

#include <map>
#include <string>
#include <vector>

#include "../ClassLoadingFixture.h"
#include "ClassLoading/Services/ooNameSpaceServices.h"
#include "Memory/Objects/ooObject.h"

// What the fake services answer and what they were asked.
struct FakeServices {
    // A loader's classesData and classesCount; absent loaders read null and 0. When
    // fCountAfterFirstRead holds a loader, every read after its first answers that count.
    std::map<ooObject*, ooArray*> fClassesData;
    std::map<ooObject*, int32_t> fClassesCount;
    std::map<ooObject*, int32_t> fCountAfterFirstRead;
    std::map<ooObject*, int> fCountReads;
    // Methods whose entry is compiled code, and the methods whose stubs were chosen again.
    std::vector<ooMethod*> fCompiled;
    std::vector<ooMethod*> fStubsChosen;
    // The stream answered for bytes (the bytes themselves stand for the stream when null).
    bool fStreamThrows = false;
    // The loaders asked for a resource stream with the names asked, and their answers.
    std::vector<std::pair<ooObject*, std::string>> fStreamRequests;
    std::map<ooObject*, ooObject*> fLoaderStreams;
    std::vector<ooObject*> fThrowingLoaders;
    // Roots reported, by kind.
    std::vector<std::pair<int, ooObject*>> fReported;
};

class ServicesTest : public ClassLoadingTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A class entered in the class table.
    ooJClass* AddClass(const char* name);
    // A Class[] of the classes, as a loader's classesData.
    ooArray* ClassArray(const std::vector<ooClass*>& classes, int32_t extraSlots = 0);
    // A loader object with the classes recorded on its Java side (count as given, or the
    // number of classes).
    ooObject* NewLoader(const std::vector<ooClass*>& classes, int32_t count = -1);
    // The classes of a Class[] in order.
    static std::vector<ooClass*> Elements(ooArray* array);
    // The classes of the class table, in bucket and chain order.
    std::vector<ooClass*> TableClasses();

    FakeServices fFake;
    ooClass* fLoaderClass = nullptr;

private:
    ooNameSpaceServices fSaved;
};

#endif  // SERVICES_FIXTURE_H
