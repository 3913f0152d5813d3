// The detailed part of the memory usage report: while a marking-only collection runs, the
// object printer, installed as the heap-walk hook, lists the roots that the root scans
// report (phase 0) and then every object that marking reaches (phase 1).
//
// The hook runs on the reporting thread inside the collection it asked for, with every
// other thread stopped; it only reads objects and writes to the report's stream.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ClassLoading/Records/ooClass.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Collector/ooMemoryReport.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Objects/ooHeapWalkHook.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/IO/ooOutputStream.h"
#include "Runtime/Threads/ooThread.h"

namespace {

const char kSeparator[] = "==============================================================\n";
const char kMethodRule[] = "============================================";

// Set only while WriteObjectListings runs; a null stream makes the hook return at once.
ooOutputStream* sHookStream;
// Chooses what the hook lets through: 0 for roots, 1 for marked objects.
int sPhase;
ooMethod* sLastMethod;          // never reset: a later report in the same method prints no header
bool sLoadedNoticeWritten;
// Whether primitive fields and elements are printed. DumpHeapObject sets it again on each call
// that gets past its null checks.
bool sPrimitives;
// The heap whose class and string records the printer compares against. It must be set before the
// hook can run.
ooMemory* sHeap;

uint32_t Address(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

// Returns the UTF-8 text, made on demand, or "NULL" when there is no string or no text, so the
// result can go straight to a %s format.
const char* StringText(ooString* string) {
    if (string == nullptr) return "NULL";
    if (string->fUTFText == nullptr) ooString::EnsureUTF8(string);
    return string->fUTFText != nullptr ? string->UTFChars() : "NULL";
}

const char* NameOf(ooObject* object) { return object != nullptr ? ooObject_ClassName(object) : "NULL"; }

// True for an object that is itself a class record. Only after this test may the printer treat an
// object it has reached as an ooClass.
bool IsClassRecord(ooObject* object) {
    return sHeap->fClassClass != nullptr && object->Class() == sHeap->fClassClass;
}

// "[I" and the like: an array of primitives, by the class name's element letter.
char PrimitiveElementLetter(ooClass* cls) {
    const char* name = ClassNameText(cls);
    // Accepts exactly two characters: "[I" gives 'I', while "[[I" and "[Ljava/lang/String;" give
    // 0, as their elements are references. The empty second character must be ruled out here,
    // since strchr would match it with the terminator of its list.
    if (name[0] != '[' || name[1] == '\0' || name[2] != '\0') return 0;
    return std::strchr("ZBCSIJFD", name[1]) != nullptr ? name[1] : 0;
}

// Prints the string's length in UTF-8 bytes, not characters, and at most the first 250 bytes of
// its text.
void StringLine(ooOutputStream* out, ooString* string) {
    if (string->fUTFText == nullptr) ooString::EnsureUTF8(string);
    uint32_t length = string->fUTFText != nullptr ? string->UTFLength() : 0;
    out->Printf("String 0x%08X length=%d \"", Address(string), static_cast<int>(length));
    char text[251];
    uint32_t shown = length < 250 ? length : 250;
    for (uint32_t i = 0; i < shown; i++) {
        uint8_t byte = string->fUTFText[i];
        // Works byte by byte, so a character of two bytes in UTF-8 shows as two dots. This also
        // keeps line breaks in the text from splitting the report's line.
        text[i] = byte >= 0x20 && byte <= 0x7F ? static_cast<char>(byte) : '.';
    }
    text[shown] = '\0';
    out->Write(text, static_cast<int>(shown));
    if (length > 250) out->Printf("...");
    out->Printf("\"\n");
}

// Prints the one-line description of an object. The order of the tests decides the form: an array
// is recognised first, then a class record, then a string. A class with a loader comes before the
// reference test, so a reference object of such a class is listed as a plain object, without its
// target.
void ObjectLine(ooOutputStream* out, ooObject* object, ooClass* cls) {
    ooObject* loader = cls->fClassLoader;
    if (cls->IsArrayClass()) {
        int length = static_cast<ooArray*>(object)->fLength;
        if (loader != nullptr) {
            out->Printf("Array 0x%08X <%s loaded by 0x%08X %s> length=%d\n", Address(object), ClassNameText(cls),
                        Address(loader), NameOf(loader), length);
        } else {
            out->Printf("Array 0x%08X <%s> length=%d\n", Address(object), ClassNameText(cls), length);
        }
    } else if (IsClassRecord(object)) {
        out->Printf("Class 0x%08X <%s>\n", Address(object), ClassNameText(reinterpret_cast<ooClass*>(object)));
    } else if (cls == sHeap->fStringClass) {
        StringLine(out, static_cast<ooString*>(object));
    } else if (loader != nullptr) {
        out->Printf("Object 0x%08X <%s loaded by 0x%08X %s>\n", Address(object), ClassNameText(cls), Address(loader),
                    NameOf(loader));
    } else if ((cls->fMoreFlags & (ooWEAKREFERENCE | ooSOFTREFERENCE | ooPHANTOMREFERENCE)) != 0) {
        // The target may be null, in which case the line shows address 0 and the name "NULL".
        ooObject* target = *static_cast<ooObject**>(WellKnownField(ooWK_java_lang_ref_Reference_target, object));
        out->Printf("ReferenceObject 0x%08X <%s> -> target is 0x%08x <%s>\n", Address(object), ClassNameText(cls),
                    Address(target), NameOf(target));
    } else {
        out->Printf("Object 0x%08X <%s>\n", Address(object), ClassNameText(cls));
    }
}

// A 64-bit value in signed decimal (the stream's formatter takes 32-bit integers).
struct Decimal {
    // The longest value, -9223372036854775808, takes 20 characters and a terminator. The text is
    // returned by value, so it lasts until the Printf call that uses it has finished.
    char fText[24];
};
Decimal LongText(int64_t value) {
    Decimal text;
    std::snprintf(text.fText, sizeof text.fText, "%lld", static_cast<long long>(value));
    return text;
}

// Prints one primitive instance field, labelled with the class that declares it and not the
// object's own class.
void PrimitiveField(ooOutputStream* out, ooClass* visited, ooField* field, uint8_t* base) {
    const char* cls = ClassNameText(visited);
    const char* name = StringText(field->fName);
    uint8_t* at = base + field->fOffset;
    int32_t word;
    // Four bytes are read whatever the field's type, and the narrow types take their value from
    // the low bits: for a short, 0x0000FFFF prints as -1. The 8-byte types and float copy their
    // own bits again below.
    std::memcpy(&word, at, 4);
    // The first letter of the signature selects the format. A signature without text reads as
    // "NULL", whose 'N' matches no case, so nothing is printed.
    switch (StringText(field->fSignature)[0]) {
        case 'C': out->Printf("  %s.%s : %c  <char>\n", cls, name, static_cast<char>(word & 0xFF)); break;
        case 'D': {
            double value;
            std::memcpy(&value, at, 8);
            out->Printf("  %s.%s : %f  <double>\n", cls, name, value);
            break;
        }
        case 'F': {
            float value;
            std::memcpy(&value, at, 4);
            out->Printf("  %s.%s : %f  <float>\n", cls, name, static_cast<double>(value));
            break;
        }
        case 'I': out->Printf("  %s.%s : %d  <int>\n", cls, name, word); break;
        case 'S': out->Printf("  %s.%s : %d  <short>\n", cls, name, static_cast<int>(static_cast<int16_t>(word))); break;
        case 'Z': out->Printf("  %s.%s : %s  <boolean>\n", cls, name, word != 0 ? "true" : "false"); break;
        case 'B': out->Printf("  %s.%s : %d  <byte>\n", cls, name, static_cast<int>(static_cast<int8_t>(word))); break;
        case 'J': {
            int64_t value;
            std::memcpy(&value, at, 8);
            out->Printf("  %s.%s : %s  <long>\n", cls, name, LongText(value).fText);
            break;
        }
        default: break;
    }
}

void PrimitiveElements(ooOutputStream* out, ooArray* array, char letter) {
    for (int32_t i = 0; i < array->fLength; i++) {
        // Puts eight elements on a line: a new line begins before indices 8, 16 and so on, but not
        // before index 0.
        if (i != 0 && i % 8 == 0) out->Printf("\n");
        out->Printf("\t[%d]:", i);
        switch (letter) {
            case 'C': {
                int value = static_cast<int8_t>(array->fChar[i] & 0xFF);
                out->Printf("(%d): %c ", value, static_cast<char>(value));
                break;
            }
            case 'D': out->Printf("%f", array->fDouble[i]); break;
            case 'F': out->Printf("%f", static_cast<double>(array->fFloat[i])); break;
            case 'I': out->Printf("%i", array->fInt[i]); break;
            case 'S': out->Printf("%d", static_cast<int>(array->fShort[i])); break;
            case 'Z': out->Printf("%d", array->fBoolean[i] != 0 ? 1 : 0); break;
            case 'B': out->Printf("%d", static_cast<int>(array->fByte[i])); break;
            case 'J': out->Printf("%s", LongText(array->fLong[i]).fText); break;
            default: break;
        }
    }
    out->Printf("\n");
}

void StaticFields(ooOutputStream* out, ooClass* record) {
    if (record->fStaticData == nullptr) return;
    for (uint32_t i = 0; i < record->fFieldCount; i++) {
        ooField* field = &record->fFields[i];
        // Only static references with an address are read; instance fields, primitives and fields
        // without storage are passed over. A null value prints no line.
        if ((field->fFlags & ooSTATIC) == 0 || !field->IsReference() || field->fAddress == nullptr) continue;
        ooObject* value = *static_cast<ooObject**>(field->fAddress);
        if (value != nullptr) {
            out->Printf("  static %s : 0x%08X <%s>\n", StringText(field->fName), Address(value), NameOf(value));
        }
    }
}

// Prints what the object refers to, below the line that ObjectLine wrote. A class record shows its
// static references, an array its elements, and any other object its instance fields.
void Details(ooOutputStream* out, ooObject* object, ooClass* cls) {
    if (IsClassRecord(object)) {
        StaticFields(out, reinterpret_cast<ooClass*>(object));
        return;
    }
    if (cls->IsArrayClass()) {
        ooArray* array = static_cast<ooArray*>(object);
        char letter = PrimitiveElementLetter(cls);
        // An array of primitives must leave here even when its values aren't printed, because the
        // loop below would take them for object pointers.
        if (letter != 0) {
            if (sPrimitives) PrimitiveElements(out, array, letter);
            return;
        }
        for (int32_t i = 0; i < array->fLength; i++) {
            ooObject* element = array->fObject[i];
            if (element != nullptr) out->Printf("  [%d] : 0x%08X <%s>\n", i, Address(element), NameOf(element));
        }
        return;
    }
    // Skips the walk when neither the class nor its superclasses are flagged as having references,
    // unless primitives are wanted too.
    if ((cls->fInternal & (ooREFERENCES | ooSUPER_REFERENCES)) == 0 && !sPrimitives) return;
    uint8_t* base = reinterpret_cast<uint8_t*>(object);
    // Goes from the object's class up through its superclasses, so the fields of the most derived
    // class are listed first.
    for (ooClass* visited = cls; visited != nullptr && !visited->IsArrayClass(); visited = visited->fSuperClass) {
        if ((visited->fInternal & ooREFERENCES) == 0 && !sPrimitives) continue;
        for (uint32_t i = 0; i < visited->fFieldCount; i++) {
            ooField* field = &visited->fFields[i];
            if ((field->fFlags & ooSTATIC) != 0) continue;
            if (field->IsReference()) {
                ooObject* value = *reinterpret_cast<ooObject**>(base + field->fOffset);
                if (value != nullptr) {
                    out->Printf("  %s.%s : 0x%08X <%s>\n", ClassNameText(visited), StringText(field->fName),
                                Address(value), NameOf(value));
                }
            } else if (sPrimitives) {
                PrimitiveField(out, visited, field, base);
            }
        }
    }
}

// Lists one object found in a stack frame, indented by call depth, with a header whenever the
// method differs from that of the last word printed.
void FrameWord(ooOutputStream* out, ooObject* object, int32_t depth, ooMethod* method, int32_t local, int32_t stack) {
    char indent[3 * 64 + 1];
    // Three spaces per level, counted from one: depth 0 gives 3 and depth 2 gives 9. From depth 63
    // on the width stays at 192, which with the terminator fills the buffer of 193.
    int width = depth + 1 < 64 ? (depth + 1) * 3 : 64 * 3;
    std::memset(indent, ' ', width);
    indent[width] = '\0';
    out->Printf("%s", indent);
    if (method != sLastMethod) {
        sLastMethod = method;
        const char* cls = method != nullptr ? ClassNameText(method->fClass) : "NULL";
        out->Printf("%s\n%s%s.%s%s\n%s%s\n%s", kMethodRule, indent, cls,
                    method != nullptr ? StringText(method->fName) : "NULL",
                    method != nullptr ? StringText(method->fSignature) : "", indent, kMethodRule, indent);
    }
    // The index that is -1 tells which kind of word this is not: a stack index of -1 means a local
    // variable, and a local index of -1 means a stack entry.
    if (stack == -1) {
        out->Printf("  LOCAL[%d] : 0x%08X <%s>\n", local, Address(object), NameOf(object));
    } else if (local == -1) {
        out->Printf("  STACK[%d] : 0x%08X <%s>\n", stack, Address(object), NameOf(object));
    }
}

void PrintObject(ooOutputStream* out, ooObject* object) {
    ooClass* cls = object->Class();
    if (cls == nullptr) return;  // allocated, not yet set up
    ObjectLine(out, object, cls);
    Details(out, object, cls);
}

// The heap-walk hook. It drops what does not belong to the current phase, writes the loader notice
// if it is due, and prints the object in the form its kind calls for.
void DumpHeapObject(int32_t kind, ooObject* object, ooThread* thread, int32_t depth, ooMethod* method,
                    int32_t localIndex, int32_t stackIndex) {
    ooOutputStream* out = sHookStream;
    if (out == nullptr || object == nullptr) return;
    // The variable only has to exist; its value isn't looked at, so even "0" turns the primitives
    // on.
    sPrimitives = std::getenv("VARNEDUMPPRIMITIVES") != nullptr;
    // Phase 0 drops marked objects and phase 1 drops everything else, so each collection fills one
    // listing although both may report roots and marked objects.
    if (sPhase == 0 ? kind == kHookMarked : kind != kHookMarked) return;
    ooClass* cls = object->Class();
    // Comes after the phase test, so that an object dropped in this phase can't use up the notice.
    // It is written ahead of the object's own line, hence "below" in its text.
    if (!sLoadedNoticeWritten && cls != nullptr && cls->fClassLoader != nullptr) {
        ooObject* loader = cls->fClassLoader;
        out->Printf("OBJECT 0x%08X <%s> below is the first object found loaded by 0x%08X %s>.\n", Address(object),
                    ClassNameText(cls), Address(loader), NameOf(loader));
        sLoadedNoticeWritten = true;
    }
    switch (kind) {
        case kHookJNIReference:
            out->Printf("JNI Reference 0x%08X <%s>\n", Address(object), NameOf(object));
            break;
        case kHookFrameWord:
            FrameWord(out, object, depth, method, localIndex, stackIndex);
            break;
        case kHookSystemClass:
            // A root class is passed as an object but is itself the class record, so the name
            // printed is its own and not that of its class.
            out->Printf("Root Class 0x%08X <%s>\n", Address(object), ClassNameText(reinterpret_cast<ooClass*>(object)));
            break;
        case kHookThread:
            out->Printf("%sThread 0x%08X <%s> \"%s\"\n%s", kSeparator, Address(object), NameOf(object),
                        thread != nullptr && thread->fName != nullptr
                            ? StringText(reinterpret_cast<ooString*>(thread->fName)) : "",
                        kSeparator);
            break;
        case kHookCountedHold:
            out->Printf("Root ");
            PrintObject(out, object);
            break;
        case kHookMarked:
            PrintObject(out, object);
            break;
        default:
            break;
    }
}

}  // namespace

void ClearLoadedObjectNotice() { sLoadedNoticeWritten = false; }

void WriteObjectListings(ooMemory* heap, ooOutputStream* out, bool tagged) {
    if (tagged) {
        out->Printf("<RootObjects>\n");
    } else {
        out->Printf("%s                       ROOT OBJECTS\n%s", kSeparator, kSeparator);
    }
    // The heap and the stream must be in place before the hook is installed, because the hook
    // reads both.
    sHeap = heap;
    sHookStream = out;
    HeapWalkHook = DumpHeapObject;
    sPhase = 0;
    // The listing is written by the hook during this call, so its heading has to be out before and
    // its closing tag after.
    heap->RequestGC(kGCFull | kGCMarkOnly);
    if (tagged) out->Printf("</RootObjects>\n");
    // The same kind of collection runs a second time, with the hook now letting through only
    // marked objects. Two passes keep the roots and the objects in separate sections.
    sPhase = 1;
    if (tagged) {
        out->Printf("<DetailView>\n");
    } else {
        out->Printf("%s                       ALL OBJECTS\n%s", kSeparator, kSeparator);
    }
    heap->RequestGC(kGCFull | kGCMarkOnly);
    // Puts the state back so that later collections print nothing: the stream is null and the hook
    // is removed.
    sPhase = 0;
    sHookStream = nullptr;
    HeapWalkHook = nullptr;
    out->Printf("%s", tagged ? "</DetailView>\n" : kSeparator);
}
