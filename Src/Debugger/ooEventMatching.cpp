// The matching functions: one walk over the request list per event, each request tested
// by its kind and then by its modifiers.
#include "Debugger/ooEventMatching.h"

#include <cstring>

#include "ClassLoading/Records/ooClass.h"
#include "Debugger/ooDebugEvents.h"
#include "Debugger/ooDebugServer.h"
#include "Debugger/ooEventRequests.h"
#include "Debugger/ooJDWPPacket.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/Threads/ooThread.h"

namespace {

// Appends behind whatever the set already holds, so its fCount must be initialised before the
// first match, as StepFilteredAt does. Once kRoom requests are in, later matches are dropped
// silently, and ConsumeCounts then leaves their counts untouched.
void Add(ooEventSet* set, ooEventRequest* request) {
    if (set->fCount < ooEventSet::kRoom) set->fRequests[set->fCount++] = request;
}

// Zero means the request has no count, a positive value is what is left of it, and ConsumeCounts
// leaves -1 once it has run out.
bool CountAllows(const ooEventRequest* request) { return request->fCount >= 0; }

// No thread asked for, no thread given, or the same thread.
bool ThreadAllows(const ooEventRequest* request, const ooThread* thread) {
    if (request->fThreadId == 0 || thread == nullptr) return true;
    // The id resolves to a thread number, not to the address of a thread record, hence the cast
    // and the comparison with fThreadNumber.
    return reinterpret_cast<uint32_t>(JDWPIdToObject(request->fThreadId)) == thread->fThreadNumber;
}

bool InstanceAllows(const ooEventRequest* request, const ooObject* instance) {
    if (request->fInstanceId == 0) return true;
    // A place without an instance, such as a static method's frame, fails a request that names
    // one.
    return instance != nullptr && JDWPIdToObject(request->fInstanceId) == instance;
}

// Null when the class or its name is missing; ClassAllows then fails the request.
const char* NameOf(const ooClass* cls) {
    if (cls == nullptr || cls->Name() == nullptr) return nullptr;
    ooString::EnsureUTF8(cls->Name());
    return cls->Name()->UTFChars();
}

// ClassOnly (the class or a subclass), ClassExclude and ClassMatch on the class's name, and
// SourceNameMatch on its source file. A request with any of them and no class fails.
bool ClassAllows(const ooEventRequest* request, ooClass* cls) {
    if (request->fClass != nullptr && (cls == nullptr || !ooClass::IsSubclassOf(cls, request->fClass))) return false;
    // Requests without name patterns leave here, before any UTF-8 text is asked for.
    if (request->fClassMatch == nullptr && request->fClassExclude == nullptr && request->fSourceMatch == nullptr)
        return true;
    const char* name = NameOf(cls);
    if (name == nullptr) return false;
    // A null exclude pattern matches nothing, so it needs no test here. A null fClassMatch would
    // reject every class the same way, which is why the next line tests it first.
    if (ClassPatternMatches(name, request->fClassExclude)) return false;
    if (request->fClassMatch != nullptr && !ClassPatternMatches(name, request->fClassMatch)) return false;
    if (request->fSourceMatch != nullptr) {
        ooString* source = cls->SourceFile();
        if (source == nullptr) return false;
        ooString::EnsureUTF8(source);
        if (!ClassPatternMatches(source->UTFChars(), request->fSourceMatch)) return false;
    }
    return true;
}

// The tests every located event shares.
bool PlaceAllows(const ooEventRequest* request, const ooEventPlace& place) {
    return CountAllows(request) && ThreadAllows(request, place.fThread) && InstanceAllows(request, place.fInstance) &&
           ClassAllows(request, place.fClass);
}

bool EndsWith(const char* text, size_t length, const char* suffix) {
    size_t n = std::strlen(suffix);
    // The length test must come first: with a longer suffix, text + length - n would point before
    // the text.
    return n <= length && std::memcmp(text + length - n, suffix, n) == 0;
}

}  // namespace

// Only the first star is a wildcard; a later one is compared literally. Without a star the whole
// name must be equal. The suffix is looked for after the prefix, so the two cannot overlap: "ab*b"
// against "ab" leaves length 0 for the suffix "b" and fails, while "abb" passes.
bool ClassPatternMatches(const char* name, const char* pattern) {
    if (name == nullptr || pattern == nullptr) return false;
    const char* star = std::strchr(pattern, '*');
    if (star == nullptr) return std::strcmp(name, pattern) == 0;
    size_t length = std::strlen(name);
    size_t prefix = static_cast<size_t>(star - pattern);
    if (prefix > length || std::strncmp(name, pattern, prefix) != 0) return false;
    return EndsWith(name + prefix, length - prefix, star + 1);
}

void MatchBreakpointRequests(const ooEventPlace& place, ooMethod* method, uint32_t offset, ooEventSet* set) {
    for (ooEventRequest* r = FirstEventRequest(); r != nullptr; r = r->fNext) {
        if (r->fKind != kEventBreakpoint || !PlaceAllows(r, place)) continue;
        if (r->fLocationMethod != method || r->fLocationIndex != offset) continue;
        Add(set, r);
    }
}

// Takes no lock and changes no count, so StepFilteredAt can use it as a mere probe, holding the
// request guard around the call.
void MatchStepRequests(const ooEventPlace& place, ooEventSet* set) {
    for (ooEventRequest* r = FirstEventRequest(); r != nullptr; r = r->fNext)
        if (r->fKind == kEventSingleStep && PlaceAllows(r, place)) Add(set, r);
}

// With both flags every exception passes; otherwise a caught one unless only uncaught ones
// are wanted, an uncaught one unless only caught ones are.
void MatchExceptionRequests(const ooEventPlace& place, ooObject* exception, bool caught, ooEventSet* set) {
    for (ooEventRequest* r = FirstEventRequest(); r != nullptr; r = r->fNext) {
        if (r->fKind != kEventException || !PlaceAllows(r, place)) continue;
        // A request with neither flag set passes as well, since both tests below need a set flag
        // to skip it.
        if (!(r->fCaught && r->fUncaught)) {
            if (caught && r->fUncaught) continue;
            if (!caught && r->fCaught) continue;
        }
        // When no exception object is given, the class filter is not applied.
        if (r->fExceptionClass != nullptr && exception != nullptr &&
            !ooClass::IsSubclassOf(exception->Class(), r->fExceptionClass))
            continue;
        Add(set, r);
    }
}

void MatchFieldRequests(const ooEventPlace& place, ooField* field, bool modification, ooEventSet* set) {
    uint8_t kind = modification ? kEventFieldModification : kEventFieldAccess;
    for (ooEventRequest* r = FirstEventRequest(); r != nullptr; r = r->fNext)
        if (r->fKind == kind && r->fField == field && PlaceAllows(r, place)) Add(set, r);
}

void MatchClassPrepareRequests(ooThread* thread, ooClass* cls, ooEventSet* set) {
    // The null instance makes every request with an instance filter fail here.
    ooEventPlace place = {thread, cls, nullptr};
    for (ooEventRequest* r = FirstEventRequest(); r != nullptr; r = r->fNext)
        if (r->fKind == kEventClassPrepare && PlaceAllows(r, place)) Add(set, r);
}

void MatchClassUnloadRequests(const char* name, ooEventSet* set) {
    for (ooEventRequest* r = FirstEventRequest(); r != nullptr; r = r->fNext) {
        if (r->fKind != kEventClassUnload || !CountAllows(r)) continue;
        if (r->fClass != nullptr || r->fSourceMatch != nullptr) continue;  // the record is gone
        // Only the name is left to test. A null name gets past the exclusion but fails any
        // fClassMatch.
        if (ClassPatternMatches(name, r->fClassExclude)) continue;
        if (r->fClassMatch != nullptr && !ClassPatternMatches(name, r->fClassMatch)) continue;
        Add(set, r);
    }
}

void MatchThreadRequests(ooThread* thread, bool start, ooEventSet* set) {
    uint8_t kind = start ? kEventThreadStart : kEventThreadDeath;
    // Class, instance and source filters are not consulted for thread events.
    for (ooEventRequest* r = FirstEventRequest(); r != nullptr; r = r->fNext)
        if (r->fKind == kind && CountAllows(r) && ThreadAllows(r, thread)) Add(set, r);
}

void MatchMethodRequests(const ooEventPlace& place, bool exit, ooEventSet* set) {
    uint8_t kind = exit ? kEventMethodExit : kEventMethodEntry;
    // Without a class nothing matches, not even a request that has no class filter.
    if (place.fClass == nullptr) return;
    for (ooEventRequest* r = FirstEventRequest(); r != nullptr; r = r->fNext)
        if (r->fKind == kind && PlaceAllows(r, place)) Add(set, r);
}

// Call it once per event, because it uses up the counts. A count of 3 goes to 2, then 1, and the
// third event fires and leaves -1, after which CountAllows rejects the request. Requests that do
// not fire are removed from the set; false means nothing is left to report.
bool ConsumeCounts(ooEventSet* set) {
    int32_t kept = 0;
    for (int32_t i = 0; i < set->fCount; i++) {
        ooEventRequest* r = set->fRequests[i];
        bool fires;
        if (r->fCount > 1) {
            r->fCount--;
            fires = false;
        } else if (r->fCount == 1) {
            r->fCount = -1;
            fires = true;
        } else {
            // Zero fires each time; a count already at -1 is dropped.
            fires = r->fCount == 0;
        }
        // Compacting in place works because kept never exceeds i, so no unread entry is
        // overwritten.
        if (fires) set->fRequests[kept++] = r;
    }
    set->fCount = kept;
    return kept > 0;
}

// The strictest policy in the set wins: 1 together with 2 gives 2, and an empty set gives 0.
uint8_t SuspendPolicyOf(const ooEventSet* set) {
    uint8_t policy = 0;
    for (int32_t i = 0; i < set->fCount; i++)
        if (set->fRequests[i]->fSuspendPolicy > policy) policy = set->fRequests[i]->fSuspendPolicy;
    if (policy > 2) policy = 2;
    DebugTrace("getSuspendPolicy(%s).\n", policy == 2 ? "SPALL" : policy == 1 ? "SPEVENT_THREAD" : "SPNONE");
    return policy;
}
