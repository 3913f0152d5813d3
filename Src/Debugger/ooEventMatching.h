// Matching events against the requests. Each function fills an event set from the request
// list under the request guard (the caller holds it); the count test only looks, and
// ConsumeCounts then applies the counts of what matched.
#ifndef OO_EVENT_MATCHING_H
#define OO_EVENT_MATCHING_H

#include <cstdint>

struct ooClass;
struct ooEventSet;
struct ooField;
struct ooMethod;
struct ooObject;
struct ooThread;

// Whether the class name (internal '/' form) matches the pattern: equal text, a lone '*',
// '*' + suffix, prefix + '*', or prefix + '*' + suffix. A missing name or pattern: no.
bool ClassPatternMatches(const char* name, const char* pattern);

// Where an event happened: the thread, the class and method of its location, and the
// object the event is about for the instance filter (the frame's 'this', the field's
// object), each null when the event has none.
struct ooEventPlace {
    ooThread* fThread;
    ooClass* fClass;
    ooObject* fInstance;
};

void MatchBreakpointRequests(const ooEventPlace& place, ooMethod* method, uint32_t offset, ooEventSet* set);
void MatchStepRequests(const ooEventPlace& place, ooEventSet* set);
void MatchExceptionRequests(const ooEventPlace& place, ooObject* exception, bool caught, ooEventSet* set);
void MatchFieldRequests(const ooEventPlace& place, ooField* field, bool modification, ooEventSet* set);
void MatchClassPrepareRequests(ooThread* thread, ooClass* cls, ooEventSet* set);
// By the unloaded class's name (internal form): the record is gone when the event is sent.
void MatchClassUnloadRequests(const char* name, ooEventSet* set);
void MatchThreadRequests(ooThread* thread, bool start, ooEventSet* set);
void MatchMethodRequests(const ooEventPlace& place, bool exit, ooEventSet* set);

// Applies the counts of the set's requests and keeps only those that fire (a count above 1
// counts down and does not fire; 1 fires once and expires; 0 always fires). Answers whether
// any is left.
bool ConsumeCounts(ooEventSet* set);

// The strongest policy of the set: 2 all, 1 the event thread, 0 none (also when empty).
uint8_t SuspendPolicyOf(const ooEventSet* set);

#endif  // OO_EVENT_MATCHING_H
