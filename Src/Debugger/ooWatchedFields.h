// The watched-field table: the fields of the field-access and field-modification requests.
// The interpreter's field paths test the count first, without a lock, so that with no watch
// a field access costs one load and test; only a field in the table raises an event.
#ifndef OO_WATCHED_FIELDS_H
#define OO_WATCHED_FIELDS_H

#include <cstdint>

struct ooField;

const int32_t kWatchedFieldRoom = 50;

extern "C" {
// The number of used slots; the used slots come first.
extern volatile int32_t gDebuggerWatchedFieldCount;
}

// Adds the field to the first free slot; false when all are used (the request then never
// fires). A field already present is added again, so each request removes its own entry.
bool AddFieldWatch(ooField* field);
// Removes one entry of the field; later entries move down.
void RemoveFieldWatch(ooField* field);
// Whether the field is watched; read without a lock (a stale answer only raises or skips
// one event while a request is being set or cleared).
bool IsFieldWatched(const ooField* field);

#endif  // OO_WATCHED_FIELDS_H
