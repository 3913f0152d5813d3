// Reading the attributes of a manifest's main section (the lines before the first empty
// line). An attribute matches by its whole name at the start of a line, compared ignoring
// case and followed by ':' ("Main-Class" never matches the line of "Main-Class-Args"); a
// line that starts with a space continues the value before it.
#ifndef OO_MANIFEST_H
#define OO_MANIFEST_H

#include <cstdint>

// The value of the attribute, continuation lines joined and leading spaces dropped, in a
// new NativeAllocBuffer block; null when the main section has no such attribute, when its
// value is empty, or when memory is short.
char* ManifestAttribute(const char* text, const char* name);

// The largest manifest that is read (4 MB): a larger one, such as a small archive whose
// manifest inflates to tens of megabytes, is refused with a message instead of exhausting
// the heap while start-up reads it.
const uint32_t kMaxManifestBytes = 4u << 20;

// The message for a refused manifest, on standard output.
void ReportManifestTooLarge(const char* archive);

// The most arguments "Main-Class-Args" supplies; further ones are dropped with a warning.
const int kMaxManifestArguments = 52;

// Splits a Main-Class-Args value in place: blanks (space, tab, CR, LF) separate arguments,
// a double quote starts an argument that runs to the next double quote, blanks included,
// and the quotes are dropped. Stores at most max pointers into the text; returns the
// number of arguments the value holds (which may exceed max).
int SplitManifestArguments(char* value, char** arguments, int max);

// Splits a System-Properties value in place into key/value pairs: pieces separated by
// ',', each split at its first '=' (without one the value is empty), leading blanks of the
// key skipped. Pieces with an empty key are left out. Calls visit for each pair.
void ForEachManifestProperty(char* value, void (*visit)(const char* key, const char* value, void* context),
                             void* context);

#endif  // OO_MANIFEST_H
