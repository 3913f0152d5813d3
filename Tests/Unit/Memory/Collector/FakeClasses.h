// Class records made by hand for the collector's tests: only what allocation, marking and
// the sweep read of a class (the method table pointing back at it, the instance size and
// the offsets of its reference fields). Every block is freed with the maker.
#ifndef TESTS_MEMORY_COLLECTOR_FAKE_CLASSES_H
#define TESTS_MEMORY_COLLECTOR_FAKE_CLASSES_H

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ClassLoading/Records/ooClass.h"
#include "Memory/Objects/ooObject.h"

// Reference fields at 8 (next) and 12 (other); value at 16.
struct Node : ooObject {
    Node* fNext;
    ooObject* fOther;
    int32_t fValue;
};

class FakeClasses {
public:
    FakeClasses() = default;
    FakeClasses(const FakeClasses&) = delete;
    FakeClasses& operator=(const FakeClasses&) = delete;
    ~FakeClasses() {
        for (void* p : fKeep) std::free(p);
    }

    // A class whose instances are `instanceSize` bytes with references at the offsets `refs`.
    ooClass* NewClass(uint32_t instanceSize, std::vector<uint32_t> refs) {
        ooClass* cls = static_cast<ooClass*>(Keep(std::calloc(1, sizeof(ooJClass))));
        cls->fCVTable = static_cast<ooVTable*>(Keep(std::calloc(1, sizeof(ooVTable))));
        cls->fCVTable->fClass = cls;
        cls->fFlags = ooRESOLVED;
        cls->fInstanceSize = instanceSize;
        if (!refs.empty()) {
            cls->fInternal = ooREFERENCES;
            cls->fGCTable = static_cast<uint32_t*>(Keep(std::calloc(refs.size(), 4)));
            std::memcpy(cls->fGCTable, refs.data(), refs.size() * 4);
            cls->fGCTableSize = static_cast<uint32_t>(refs.size());
        }
        return cls;
    }
    // Frees the block with the maker.
    void* Keep(void* p) {
        fKeep.push_back(p);
        return p;
    }
    // The class word of an instance of the class.
    static uint32_t ClassWord(ooClass* cls) { return reinterpret_cast<uint32_t>(cls->fCVTable); }

private:
    std::vector<void*> fKeep;
};

#endif  // TESTS_MEMORY_COLLECTOR_FAKE_CLASSES_H
