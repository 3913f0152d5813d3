/*
 * Describes the option record as a constant table and turns its values into text without naming a
 * field in the code. A row gives a field's offset and kind; the kind picks the branch in
 * ooCmdLineArgs_FormatField, Read fetches the raw value at the offset, and Append adds its text to
 * the caller's buffer. A field added to the record needs a row here too, or it can be neither
 * found by name nor printed.
 */
#include "Runtime/Options/ooCmdLineArgsFields.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace {

// Name, offset and size come from the same token, so they cannot disagree. The kind is written by
// hand and the compiler does not check it against the field's type.
#define FIELD(name, kind, count)                                                          \
    ooCmdLineArgsField {                                                                  \
        #name, offsetof(ooCmdLineArgs, name), sizeof(ooCmdLineArgs::name),                \
            ooOptionFieldKind::kind, count                                                \
    }
// Only kTextArray rows use this offset. The 0 in other rows is a filler, though it is also the
// real offset of fStackSize, so check the kind before reading fCountOffset.
#define COUNT(name) offsetof(ooCmdLineArgs, name)

// Keep the rows in the order of the record's declaration, since callers of ooCmdLineArgs_Fields
// are promised that order. Lookups return pointers into this table, which stay valid for the whole
// run.
const ooCmdLineArgsField kFields[] = {
    FIELD(fStackSize, kUnsigned32, 0),
    FIELD(fNativeHeapInitial, kUnsigned32, 0),
    FIELD(fNativeHeapMaximum, kUnsigned32, 0),
    FIELD(fHeapInitial, kUnsigned32, 0),
    FIELD(fHeapMaximum, kUnsigned32, 0),
    FIELD(fDisableSmallHeap, kFlag, 0),
    FIELD(fGCFreeSpaceDivisor, kSigned32, 0),
    FIELD(fGCSmallHeapMod, kSigned32, 0),
    FIELD(fGCYoungSize, kUnsigned32, 0),
    FIELD(fNoClassGC, kFlag, 0),
    FIELD(fCompactGC, kFlag, 0),
    FIELD(fCompactGCAggressive, kFlag, 0),
    FIELD(fCompactRatio, kSigned32, 0),
    FIELD(fJITThreshold, kSigned32, 0),
    FIELD(fMonitorCacheSize, kUnsigned32, 0),
    FIELD(fProgramArgs, kTextArray, COUNT(fProgramArgCount)),
    FIELD(fMainClass, kText, 0),
    FIELD(fJarFile, kText, 0),
    FIELD(fClassPath, kText, 0),
    FIELD(fBootClassPath, kText, 0),
    FIELD(fSecureClassPath, kText, 0),
    FIELD(fJailRoot, kText, 0),
    FIELD(fJavaHome, kText, 0),
    FIELD(fMainArgs, kObject, 0),
    FIELD(fProgramArgCount, kSigned32, 0),
    FIELD(fHeartbeatInterval, kUnsigned32, 0),
    FIELD(fXrunLibrary, kText, 0),
    FIELD(fXrunOptions, kText, 0),
    FIELD(fDebugVerbose, kFlag, 0),
    FIELD(fDebugPort, kSigned32, 0),
    FIELD(fDebugging, kFlag, 0),
    FIELD(fDebugSuspend, kFlag, 0),
    FIELD(fDebugAddress, kText, 0),
    FIELD(fRemoterPort, kUnsigned16, 0),
    FIELD(fRemoterAddress, kText, 0),
    FIELD(fVerbose, kFlag, 0),
    FIELD(fVerboseJIT, kFlag, 0),
    FIELD(fVerboseJITCode, kFlag, 0),
    FIELD(fVerboseJITError, kFlag, 0),
    FIELD(fVerboseJITStats, kFlag, 0),
    FIELD(fVerboseJITInline, kFlag, 0),
    FIELD(fVerboseAOT, kFlag, 0),
    FIELD(fVerboseJNI, kFlag, 0),
    FIELD(fVerboseGC, kFlag, 0),
    FIELD(fVerboseGCDetail, kFlag, 0),
    FIELD(fVerboseOutOfMemory, kFlag, 0),
    FIELD(fVerboseSysMem, kFlag, 0),
    FIELD(fVerboseDLL, kFlag, 0),
    FIELD(fVerboseVerify, kFlag, 0),
    FIELD(fVerboseInline, kFlag, 0),
    FIELD(fInvisible, kFlag, 0),
    FIELD(fNoAOT, kFlag, 0),
    FIELD(fNoGC, kFlag, 0),
    FIELD(fIncrementalGC, kFlag, 0),
    FIELD(fGenerationalGC, kFlag, 0),
    FIELD(fInterpreterOnly, kFlag, 0),
    FIELD(fNoInterpreterInline, kFlag, 0),
    FIELD(fNoSignals, kFlag, 0),
    FIELD(fNoSignalOnNetClose, kFlag, 0),
    FIELD(fDumpHeap, kFlag, 0),
    FIELD(fDumpUnsafe, kFlag, 0),
    FIELD(fCrashReportName, kCharArray, 0),
    FIELD(fCrashReportDetail, kFlag, 0),
    FIELD(fDisableCrashReport, kFlag, 0),
    FIELD(fProfileSystem, kFlag, 0),
    FIELD(fStressGC, kFlag, 0),
    FIELD(fFastLoadJars, kFlag, 0),
    FIELD(fDecimalOffsets, kFlag, 0),
    FIELD(fVerifyLocal, kFlag, 0),
    FIELD(fVerifyRemote, kFlag, 0),
    FIELD(fStrict, kFlag, 0),
    FIELD(fVerifyJNI, kFlag, 0),
    FIELD(fFullPath, kFlag, 0),
    FIELD(fTraceExit, kFlag, 0),
    FIELD(fTraceCatch, kFlag, 0),
    FIELD(fTraceThrow, kFlag, 0),
    FIELD(fExitCode, kFlag, 0),
    FIELD(fMemoryProfile, kFlag, 0),
    FIELD(fMemoryProfileFile, kText, 0),
    FIELD(fFinalizerName, kText, 0),
    FIELD(fVerboseMonitors, kFlag, 0),
    FIELD(fArgc, kSigned32, 0),
    FIELD(fArgv, kTextArray, COUNT(fArgc)),
};

#undef FIELD
#undef COUNT

// T must be the field's own type, because sizeof(T) bytes are taken from the offset unchecked.
// Copying the bytes avoids reading the record through a pointer of an unrelated type.
template <typename T>
T Read(const ooCmdLineArgs* options, size_t offset) {
    T value;
    std::memcpy(&value, reinterpret_cast<const char*>(options) + offset, sizeof value);
    return value;
}

// Appends to the text in buffer, keeping it terminated when it does not fit.
void Append(char* buffer, size_t size, const char* format, const char* text) {
    // The end is found afresh on each call, so the buffer must already hold a terminated text.
    size_t used = std::strlen(buffer);
    // With size 6 and 4 characters used, snprintf gets 2 bytes and adds one character and the
    // terminator; with 5 used there is no room and the call does nothing.
    if (used + 1 < size) std::snprintf(buffer + used, size - used, format, text);
}

void FormatText(const char* text, char* buffer, size_t size) {
    // The missing text is printed without quotes, which keeps it apart from a text that reads
    // "null".
    if (text == nullptr) {
        Append(buffer, size, "%s", "null");
    } else {
        Append(buffer, size, "\"%s\"", text);
    }
}

void FormatTextArray(const ooCmdLineArgs* options, const ooCmdLineArgsField& field,
                     char* buffer, size_t size) {
    char** entries = Read<char**>(options, field.fOffset);
    // The length lives in another field of the record, so array and counter must be in step when
    // this runs.
    int32_t count = Read<int32_t>(options, field.fCountOffset);
    if (entries == nullptr) {
        Append(buffer, size, "%s", "null");
        return;
    }
    Append(buffer, size, "%s", "[");
    // Two entries, "a" and a null pointer, give ["a", null]. A count of zero or less gives [].
    // When the buffer fills up, the loop still runs on but Append adds nothing more, so the
    // closing bracket can be missing.
    for (int32_t i = 0; i < count; i++) {
        if (i > 0) Append(buffer, size, "%s", ", ");
        FormatText(entries[i], buffer, size);
    }
    Append(buffer, size, "%s", "]");
}

}  // namespace

const ooCmdLineArgsField* ooCmdLineArgs_Fields(size_t* count) {
    *count = sizeof kFields / sizeof kFields[0];
    return kFields;
}

const ooCmdLineArgsField* ooCmdLineArgs_FindField(const char* name) {
    for (const ooCmdLineArgsField& field : kFields) {
        // The match is exact and includes the leading f, as in "fStackSize"; name must not be
        // null.
        if (std::strcmp(field.fName, name) == 0) return &field;
    }
    return nullptr;
}

void ooCmdLineArgs_FormatField(const ooCmdLineArgs* options, const ooCmdLineArgsField& field,
                               char* buffer, size_t size) {
    // A buffer of size 0 has no room even for the terminator, so nothing is written to it.
    if (size == 0) return;
    // Append looks for the end of the existing text, so the buffer has to start out as an empty
    // string.
    buffer[0] = '\0';
    // The longest 32-bit decimal, -2147483648, takes 11 characters and a terminator. Numbers are
    // formatted here in full and cut only by Append, to the caller's size.
    char number[24];
    switch (field.fKind) {
        case ooOptionFieldKind::kUnsigned32:
            std::snprintf(number, sizeof number, "%" PRIu32, Read<uint32_t>(options, field.fOffset));
            return Append(buffer, size, "%s", number);
        case ooOptionFieldKind::kSigned32:
            std::snprintf(number, sizeof number, "%" PRId32, Read<int32_t>(options, field.fOffset));
            return Append(buffer, size, "%s", number);
        case ooOptionFieldKind::kUnsigned16:
            std::snprintf(number, sizeof number, "%u",
                          static_cast<unsigned>(Read<uint16_t>(options, field.fOffset)));
            return Append(buffer, size, "%s", number);
        case ooOptionFieldKind::kFlag:
            return Append(buffer, size, "%s", Read<bool>(options, field.fOffset) ? "true" : "false");
        case ooOptionFieldKind::kText:
            return FormatText(Read<const char*>(options, field.fOffset), buffer, size);
        case ooOptionFieldKind::kTextArray:
            return FormatTextArray(options, field, buffer, size);
        case ooOptionFieldKind::kCharArray:
            // The characters lie inside the record itself, so the field's address is the text.
            // Reading a pointer here, as for kText, would take the first characters for an
            // address. An empty array prints as "" and never as null.
            return FormatText(reinterpret_cast<const char*>(options) + field.fOffset, buffer, size);
        case ooOptionFieldKind::kObject: {
            const void* object = Read<const void*>(options, field.fOffset);
            // Null is handled apart because what %p prints for it depends on the C library.
            if (object == nullptr) return Append(buffer, size, "%s", "null");
            std::snprintf(number, sizeof number, "%p", object);
            return Append(buffer, size, "%s", number);
        }
    }
}
