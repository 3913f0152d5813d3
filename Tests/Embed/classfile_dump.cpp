// Parses class files with the VM's class-file parser and prints what the records hold, in a
// plain form that Tools/classfile_compare.py lines up with what javap prints.
//
//   classfile_dump [--verify] [--boot] FILE...   the records of each class, or the error
//   classfile_dump --outcome FILE...              one line per file: "ok" or the error
//   classfile_dump --fuzz COUNT SEED FILE...      COUNT mutations of the files, each parsed
//   classfile_dump [--boot] --kep ARCHIVE...      the records of every class of KEP archives,
//                                                 as the archive reader delivers them
//   classfile_dump --kep-hostile ROUNDS ARCHIVE   every class of the archive cut at every
//                                                 length, then with bytes and indexes
//                                                 disturbed; prints counts, fails on a
//                                                 crash or an unexpected outcome
//
// A parse ends with the class records or with an error; the outcome mode prints which, so
// a test can check that hostile input is refused with the right error and never crashes.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Memory/Heap/ooMemory.h"
#include "ClassLoading/Archives/ooKEPFile.h"
#include "ClassLoading/Parser/ooAnnotation.h"
#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/Parser/ooClassFileParser.h"
#include "ClassLoading/NameSpace/ooClassRecord.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Interpreter/ooOpcodes.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooString.h"
#include "Memory/Setup/ooHeapSetup.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"

namespace {
typedef std::vector<uint8_t> Bytes;

// Appends the whole file to the vector in blocks of up to 64 KiB. The vector is not cleared first,
// so callers pass an empty one. An empty file gives true and no bytes; false means that the file
// could not be opened.
bool ReadFile(const char* path, Bytes* out) {
    FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return false;
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) out->insert(out->end(), buffer, buffer + n);
    std::fclose(f);
    return true;
}

// Spells a string as two lowercase hex digits per UTF byte, so blanks or line ends in a name
// cannot break the line format: the text AB becomes 4142. Null gives a dash and an empty string
// gives two quotes, which keeps a missing name apart from an empty one.
std::string Hex(ooString* s) {
    if (s == nullptr) return "-";
    std::string out;
    // Two digits and the terminating NUL.
    char b[3];
    for (uint32_t i = 0; i < s->UTFLength(); ++i) {
        std::snprintf(b, sizeof b, "%02x", s->fUTFText[i]);
        out += b;
    }
    return out.empty() ? "\"\"" : out;
}


// The parse of one class: 0 and the record, or the thrown class name.
struct Outcome {
    // Null exactly when the parse threw. Otherwise the receiver of the outcome owns the record and
    // has to pass it to Release.
    ooJClass* fClass = nullptr;
    // Set only when the parse threw.
    std::string fError;
};

void Release(ooJClass* cls);

// Each call parses into a new record of the system name space. On success the record goes to the
// caller; on an error it is released here, and only the name of the error survives.
Outcome Parse(const Bytes& bytes, bool boot) {
    Outcome outcome;
    ooJClass* cls = NewClassRecord(SystemNameSpace(), nullptr, nullptr);
    // The flag has to be on the record before the parser starts, since the parse below runs to its
    // end in one call.
    if (boot) cls->fMoreFlags |= ooBOOTCLASS;
    ooCatchHandler record;
    if (OO_TRY(record)) {
        ParseClassFile(cls, bytes.data(), static_cast<uint32_t>(bytes.size()), nullptr);
        outcome.fClass = cls;
    } else {
        // A throw tagged as constant text carries the name in its value. With any other tag, the
        // type field is itself the name.
        outcome.fError = std::strcmp(record.fType, kThrowTagConstText) == 0
                             ? static_cast<const char*>(record.fValue)
                             : record.fType;
    }
    // Both paths come through here, so the try frame is taken off after a throw as well as after a
    // success, and only once the error name has been read from it.
    PopInterpreterTryFrame(&record);
    if (outcome.fClass == nullptr) Release(cls);
    return outcome;
}

// The record itself lives in the object heap, where nothing collects it for this program:
// hundreds of thousands of refused parses would otherwise fill the heap.
void Release(ooJClass* cls) {
    // Both calls get at their blocks through the record, so the record itself is freed last.
    FreeClassAnnotations(cls);
    FreeClassBlocks(cls);
    gObjectHeap->Free(cls);
}

// Declared ahead because the two printers call each other: a value can hold an annotation, and an
// annotation holds values.
void PrintAnnotation(ooAnnotation* a);

// Prints the tag character and then the value, so an int 1 (I1) and a short 1 (S1) stay different
// in the output. Nested annotations and arrays recurse, and an unknown tag prints a question mark.
void PrintValue(const ooElementValue& v) {
    char tag = static_cast<char>(v.fTag);
    switch (tag) {
    case 'B': case 'C': case 'I': case 'S': case 'Z':
        // These kinds fit in the first payload word, which is read as signed: 0xFFFFFFFF prints as
        // -1. A char prints as its number, so the letter A gives C65.
        std::printf("%c%" PRId32, tag, static_cast<int32_t>(v.fPayload[0]));
        break;
    case 'J': case 'D': case 'F': {
        // The low word comes first: payload words 0 and 1 make 1 << 32, printed as J4294967296. A
        // float goes the same way and is read as the 64 bits of a double, not as 32 float bits.
        uint64_t bits = uint64_t(v.fPayload[1]) << 32 | v.fPayload[0];
        if (tag == 'J') {
            std::printf("J%" PRId64, static_cast<int64_t>(bits));
        } else {
            double d;
            // Copying the bits reinterprets them without breaking the aliasing rules. Seventeen
            // significant digits are enough to keep any two different finite doubles apart in the
            // text.
            std::memcpy(&d, &bits, 8);
            std::printf("%c%.17g", tag, d);
        }
        break;
    }
    case 's': case 'c':
        std::printf("%c%s", tag, Hex(v.String()).c_str());
        break;
    case 'e':
        std::printf("e%s.%s", Hex(v.String()).c_str(), Hex(v.SecondString()).c_str());
        break;
    case '@':
        std::printf("@");
        PrintAnnotation(v.Nested());
        break;
    case '[':
        std::printf("[");
        for (uint16_t i = 0; i < v.ElementCount(); ++i) {
            if (i) std::printf(",");
            PrintValue(v.Elements()[i]);
        }
        std::printf("]");
        break;
    default:
        std::printf("?");
    }
}

// Gives type(name=value,name=value), with the names in hex; an annotation without pairs still
// prints its empty parentheses.
void PrintAnnotation(ooAnnotation* a) {
    std::printf("%s(", Hex(a->fTypeName).c_str());
    for (uint16_t i = 0; i < a->fPairCount; ++i) {
        if (i) std::printf(",");
        std::printf("%s=", Hex(a->fPairs[i].fName).c_str());
        PrintValue(a->fPairs[i].fValue);
    }
    std::printf(")");
}

// The info records keep their lists as untyped pointers, so the cast here must match what the
// parser stored. Null means that there is nothing to print.
void PrintAnnotations(const char* label, void* block) {
    ooAnnotationList* list = static_cast<ooAnnotationList*>(block);
    if (list == nullptr) return;
    for (uint16_t i = 0; i < list->fCount; ++i) {
        std::printf("  %s ", label);
        PrintAnnotation(list->fItems[i]);
        std::printf("\n");
    }
}

// The block is an array with one list pointer per parameter. It does not carry its own length, so
// the count must come from the same info record. A parameter without annotations may have a null
// list, but its number is still used up, so the printed numbers stay parameter positions from 0.
void PrintParameterAnnotations(const char* label, void* block, uint8_t count) {
    ooAnnotationList** lists = static_cast<ooAnnotationList**>(block);
    if (lists == nullptr) return;
    for (uint8_t p = 0; p < count; ++p) {
        ooAnnotationList* list = lists[p];
        for (uint16_t i = 0; list != nullptr && i < list->fCount; ++i) {
            std::printf("  %s %u ", label, p);
            PrintAnnotation(list->fItems[i]);
            std::printf("\n");
        }
    }
}

void PrintConstants(ooJClass* cls) {
    uint32_t n = cls->ConstantCount();
    // Constant-pool numbering starts at 1, so entry 0 is passed over.
    for (uint32_t i = 1; i < n; ++i) {
        // The raw word of the entry. Reference and name-and-type entries pack two 16-bit indexes
        // into it, the first in the low half: 0x00050003 prints as #3 and #5.
        uint32_t v = cls->fConstants[i];
        // The tag byte can hold bits besides the kind, such as the resolved state asked for below,
        // so it is masked before the switch.
        uint8_t tag = cls->fTags[i] & ooCONST_KIND_MASK;
        std::printf("const %u ", i);
        switch (tag) {
        case ooCONST_UTF8: std::printf("Utf8 %s\n", Hex(cls->ConstString(static_cast<uint16_t>(i))).c_str()); break;
        case ooCONST_INTEGER: std::printf("Integer %" PRId32 "\n", static_cast<int32_t>(v)); break;
        case ooCONST_FLOAT: std::printf("Float %08" PRIx32 "\n", v); break;
        case ooCONST_LONG:
        case ooCONST_DOUBLE:
            std::printf("%s %08" PRIx32 "%08" PRIx32 "\n", tag == ooCONST_LONG ? "Long" : "Double",
                        cls->fConstants[i + 1], v);
            // A long or double fills two entries, the low word in the first and the high word in
            // the second. The extra step keeps the second from being printed as a constant of its
            // own.
            ++i;
            break;
        case ooCONST_CLASS:
            // The class's own entry holds the class record once the parse is done.
            if (cls->ConstResolved(static_cast<uint16_t>(i))) std::printf("Class %s\n", Hex(cls->fName).c_str());
            else std::printf("Class %s\n", Hex(cls->ConstString(static_cast<uint16_t>(i))).c_str());
            break;
        case ooCONST_STRING: std::printf("String %s\n", Hex(cls->ConstString(static_cast<uint16_t>(i))).c_str()); break;
        case ooCONST_FIELDREF: std::printf("Fieldref #%u.#%u\n", v & 0xFFFF, v >> 16); break;
        case ooCONST_METHODREF: std::printf("Methodref #%u.#%u\n", v & 0xFFFF, v >> 16); break;
        case ooCONST_INTERFACEMETHODREF: std::printf("InterfaceMethodref #%u.#%u\n", v & 0xFFFF, v >> 16); break;
        case ooCONST_NAMEANDTYPE: std::printf("NameAndType #%u:#%u\n", v & 0xFFFF, v >> 16); break;
        default: std::printf("? %u\n", tag);
        }
    }
}

// Reads an operand in the host's byte order. It suits the scanned code, not the raw bytes of a
// class file, which are big-endian. The copy allows for an operand at an odd address.
uint16_t Host16(const uint8_t* p) {
    uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}
int32_t Host32(const uint8_t* p) {
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// The instructions of the scanned code: offset, name and, for constant-pool and branch
// operands, the index or the target.
void PrintCode(ooByteCode* code) {
    // Walks the code one instruction at a time. The opcode is right only while pc stands at the
    // start of an instruction, so the walk depends on the length added at the end of each round.
    uint8_t* c = code->Code();
    for (uint32_t pc = 0; pc < code->CodeLength();) {
        uint8_t op = c[pc];
        std::printf("  %u %s", pc, kOpcodeName[op]);
        switch (op) {
        // This form has a one-byte index; the group below has two bytes.
        case kJOP_ldc: std::printf(" #%u", c[pc + 1]); break;
        case kJOP_ldc_w: case kJOP_ldc2_w: case kJOP_getstatic: case kJOP_putstatic:
        case kJOP_getfield: case kJOP_putfield: case kJOP_invokevirtual: case kJOP_invokespecial:
        case kJOP_invokestatic: case kJOP_invokeinterface: case kJOP_new: case kJOP_anewarray:
        case kJOP_checkcast: case kJOP_instanceof: case kJOP_multianewarray:
            std::printf(" #%u", Host16(c + pc + 1));
            break;
        case kJOP_goto_w: case kJOP_jsr_w:
            // Branch operands are relative to the start of their own instruction, so the printed
            // number is the absolute target.
            std::printf(" %d", static_cast<int32_t>(pc) + Host32(c + pc + 1));
            break;
        default:
            // The range covers the conditional branches, goto and jsr. The operand is made signed
            // before it is added, so that backward branches work: at pc 10, operand 0xFFFB is -5
            // and prints 5.
            if ((op >= kJOP_ifeq && op <= kJOP_jsr) || op == kJOP_ifnull || op == kJOP_ifnonnull)
                std::printf(" %d", static_cast<int32_t>(pc) + static_cast<int16_t>(Host16(c + pc + 1)));
        }
        std::printf("\n");
        // The length needs the code and the offset, not just the opcode, because switch
        // instructions vary in length.
        pc += ooByteCode::InstructionLength(c, pc);
    }
    if (ooByteCode::ExceptionTable* t = code->GetExceptionTable())
        for (uint16_t i = 0; i < t->Count(); ++i)
            std::printf("  handler %u %u %u %u\n", t->fRows[i].fStartPC, t->fRows[i].fEndPC,
                        t->fRows[i].fHandlerPC, t->fRows[i].fCatchType);
    if (ooByteCode::LineTable* t = code->LineNumberTable())
        for (uint16_t i = 0; i < t->Count(); ++i)
            std::printf("  line %u %u\n", t->fRows[i].fLine, t->fRows[i].fStartPC);
}

// Prints the initial value of a field flagged as constant; fAddress then points at its value
// words. The first signature character picks the form: J and D take two words, printed high word
// first, L holds a string reference, and F keeps its raw bits. The rest print as I, as boolean,
// byte, char and short constants are stored as integers in a class file.
void PrintStaticConstant(ooField* f) {
    if (!(f->fFlags & ooCONSTANT)) return;
    const uint32_t* slot = static_cast<const uint32_t*>(f->fAddress);
    char d = static_cast<char>(f->fSignature->fUTFText[0]);
    if (d == 'J' || d == 'D') std::printf("  constant %c %08" PRIx32 "%08" PRIx32 "\n", d, slot[1], slot[0]);
    else if (d == 'L') std::printf("  constant s %s\n", Hex(reinterpret_cast<ooString*>(slot[0])).c_str());
    else std::printf("  constant %c %08" PRIx32 "\n", d == 'F' ? 'F' : 'I', slot[0]);
}

// Prints the record in a fixed order that the comparing script relies on. Indented lines after a
// field or method line belong to that field or method.
void Dump(ooJClass* cls) {
    std::printf("class %s\nsuper %s\nflags 0x%04x\n", Hex(cls->fName).c_str(), Hex(cls->fSuperName).c_str(),
                cls->fModifiers);
    for (uint16_t i = 0; i < cls->fInterfaceCount; ++i) std::printf("interface %s\n", Hex(cls->fInterfaceNames[i]).c_str());
    PrintConstants(cls);
    for (uint16_t i = 0; i < cls->fFieldCount; ++i) {
        ooField* f = &cls->fFields[i];
        std::printf("field %s %s 0x%04x\n", Hex(f->fName).c_str(), Hex(f->fSignature).c_str(), f->fModifiers);
        PrintStaticConstant(f);
        // Signature and annotations are kept outside the field record, and the lookup gives null
        // for a field that has none.
        if (FieldAnnotationInfo* info = GetFieldAnnotationInfo(f)) {
            if (info->fSignature) std::printf("  signature %s\n", Hex(info->fSignature).c_str());
            PrintAnnotations("visible", info->fVisible);
            PrintAnnotations("invisible", info->fInvisible);
        }
    }
    for (uint16_t i = 0; i < cls->fMethodCount; ++i) {
        ooMethod* m = &cls->fMethods[i];
        std::printf("method %s %s 0x%04x\n", Hex(m->fName).c_str(), Hex(m->fSignature).c_str(), m->fModifiers);
        // Abstract and native methods have no byte code, so they print only their heading and
        // attributes.
        if (m->fByteCode) {
            std::printf("  code stack=%u locals=%u args=%u\n", m->fByteCode->StackSize(),
                        m->fByteCode->LocalSize(), m->fNumArgs);
            PrintCode(m->fByteCode);
        }
        // The class keeps one list for the declared exceptions of its methods, so each method
        // searches the whole list for its own entries.
        for (ThrowsList* t = cls->fThrows; t != nullptr; t = t->fNext)
            if (t->fMethod == m)
                for (uint16_t k = 0; k < t->fCount; ++k) std::printf("  throws %s\n", Hex(t->fClassNames[k]).c_str());
        if (MethodAnnotationInfo* info = GetMethodAnnotationInfo(m)) {
            if (info->fSignature) std::printf("  signature %s\n", Hex(info->fSignature).c_str());
            PrintAnnotations("visible", info->fVisible);
            PrintAnnotations("invisible", info->fInvisible);
            PrintParameterAnnotations("parameter", info->fVisibleParameters, info->fVisibleParameterCount);
            PrintParameterAnnotations("iparameter", info->fInvisibleParameters, info->fInvisibleParameterCount);
            // An annotation default is a single value, not a list, so it goes straight to the
            // value printer.
            if (info->fAnnotationDefault) {
                std::printf("  default ");
                PrintValue(*static_cast<ooElementValue*>(info->fAnnotationDefault));
                std::printf("\n");
            }
        }
        // Prints the 32-bit word that the pointer leads to, not the address.
        if (m->fNativeProc) std::printf("  aot %u\n", *static_cast<uint32_t*>(m->fNativeProc));
    }
    if (cls->SourceFile()) std::printf("sourcefile %s\n", Hex(cls->SourceFile()).c_str());
    if (cls->fExtraAttributes) {
        if (cls->fExtraAttributes->fSignature) std::printf("signature %s\n", Hex(cls->fExtraAttributes->fSignature).c_str());
        PrintAnnotations("visible", cls->fExtraAttributes->fVisible);
        PrintAnnotations("invisible", cls->fExtraAttributes->fInvisible);
    }
    for (uint16_t i = 0; i < cls->fInnerClassCount; ++i) {
        ooInnerClass* r = &cls->fInnerClasses[i];
        std::printf("inner %s %s %s 0x%04x\n", Hex(r->fInnerName).c_str(), Hex(r->fOuterName).c_str(),
                    Hex(r->fSimpleName).c_str(), r->fAccessFlags);
    }
    // Index 0 names no constant, so it stands for a class without an enclosing one. The method
    // index may still be 0, for a class that is not directly inside a method.
    if (cls->fEnclosingClassIndex)
        std::printf("enclosing #%u #%u\n", cls->fEnclosingClassIndex, cls->fEnclosingMethodIndex);
}

// A small deterministic generator (xorshift32), so a seed names one run exactly.
uint32_t sState = 1;
// The state must never be 0, because shifts and exclusive-ors of 0 give 0 again and the sequence
// would stand still. From state 1 the first result is 270369.
uint32_t Next() {
    sState ^= sState << 13;
    sState ^= sState >> 17;
    sState ^= sState << 5;
    return sState;
}

// One mutation: overwrite, insert or delete a few bytes, or set a big-endian u2 to an
// edge value (counts, indexes and lengths live in u2 and u4 fields).
Bytes Mutate(const Bytes& in) {
    Bytes b = in;
    uint32_t edits = 1 + Next() % 4;
    // Makes one to four edits on top of each other. A cut can empty the bytes, and the loop has to
    // stop then, since the position is taken modulo the size.
    for (uint32_t e = 0; e < edits && !b.empty(); ++e) {
        size_t at = Next() % b.size();
        switch (Next() % 6) {
        case 0: b[at] = static_cast<uint8_t>(Next()); break;
        case 1: b[at] ^= static_cast<uint8_t>(1u << (Next() % 8)); break;
        case 2: b.insert(b.begin() + static_cast<long>(at), static_cast<uint8_t>(Next())); break;
        case 3: b.erase(b.begin() + static_cast<long>(at)); break;
        case 4: {
            static const uint16_t kEdges[] = {0, 1, 2, 0x7F, 0x80, 0xFF, 0x7FFF, 0x8000, 0xFFFE, 0xFFFF};
            uint16_t v = kEdges[Next() % 10];
            // A two-byte value needs a following byte, so at the last position this edit changes
            // nothing.
            if (at + 1 < b.size()) {
                b[at] = static_cast<uint8_t>(v >> 8);
                b[at + 1] = static_cast<uint8_t>(v);
            }
            break;
        }
        // Cuts the class off at the chosen position.
        default: b.resize(at); break;
        }
    }
    return b;
}

// The errors a damaged class may end with. Any other name, an out-of-memory error included, makes
// the fuzz and hostile runs fail.
bool IsExpectedError(const std::string& e) {
    return e == "java/lang/ClassFormatError" || e == "java/lang/VerifyError" ||
           e == "java/lang/ClassCircularityError";
}

// Every class entry of an archive as the reader delivers it (header included).
bool ReadArchiveClasses(ooKEP::KepFile* kep, const char* path, std::vector<std::string>* names,
                        std::vector<Bytes>* classes) {
    if (!kep->OpenFile(path)) return false;
    // The names are gathered first and the entries read in the same order, so names[k] always
    // belongs to classes[k].
    kep->ForEachName(kKEPClasses, [&](const char* name) { names->push_back(name); });
    for (const std::string& name : *names) {
        uint8_t* buffer = nullptr;
        uint32_t length = 0;
        if (kep->ReadEntry(name.c_str(), true, &buffer, &length) != kKEPFound) return false;
        // The bytes are copied, so the reader's buffer can be given back at once.
        classes->emplace_back(buffer, buffer + length);
        NativeFreeBuffer(buffer);
    }
    return true;
}

// Returns 2 for an unreadable archive and 1 when a class was refused in a dump. With outcomeOnly a
// refusal is an ordinary result, and the status stays 0.
int DumpArchive(const char* path, bool boot, bool outcomeOnly) {
    ooKEP::KepFile* kep = new ooKEP::KepFile();
    std::vector<std::string> names;
    std::vector<Bytes> classes;
    if (kep == nullptr || !ReadArchiveClasses(kep, path, &names, &classes)) {
        std::printf("%s: unreadable archive\n", path);
        return 2;
    }
    int status = 0;
    for (size_t k = 0; k < classes.size(); ++k) {
        Outcome o = Parse(classes[k], boot);
        if (outcomeOnly) {
            std::printf("%s %s\n", names[k].c_str(), o.fClass ? "ok" : o.fError.c_str());
        } else if (o.fClass != nullptr) {
            Dump(o.fClass);
            std::printf("end\n");
        } else {
            std::printf("error %s %s\n", names[k].c_str(), o.fError.c_str());
            status = 1;
        }
        if (o.fClass != nullptr) Release(o.fClass);
    }
    // The header in front of each class holds addresses that belong to the reader, so the reader
    // has to outlive the last parse.
    delete kep;
    return status;
}

// Hostile variants of every packed class of an archive: each class cut at every length
// (every cut must be refused with ClassFormatError), and rounds of disturbed bytes, among
// them large varints where counts and indexes stand.
int HostileArchive(const char* path, uint32_t rounds) {
    ooKEP::KepFile* kep = new ooKEP::KepFile();
    std::vector<std::string> names;
    std::vector<Bytes> classes;
    if (kep == nullptr || !ReadArchiveClasses(kep, path, &names, &classes)) {
        std::printf("%s: unreadable archive\n", path);
        return 2;
    }
    uint32_t cuts = 0, mutations = 0, accepted = 0, refused = 0;
    for (size_t k = 0; k < classes.size(); ++k) {
        const Bytes& whole = classes[k];
        // Starts with no bytes at all and stops one short of the full length, so a class of 500
        // bytes gives 500 parses. The whole class is never among them, which is why any success
        // counts as a failure of the run.
        for (size_t cut = 0; cut < whole.size(); ++cut) {
            Bytes part(whole.begin(), whole.begin() + static_cast<long>(cut));
            Outcome o = Parse(part, true);
            ++cuts;
            if (o.fClass != nullptr || o.fError != "java/lang/ClassFormatError") {
                std::printf("%s cut at %zu: %s\n", names[k].c_str(), cut, o.fClass ? "accepted" : o.fError.c_str());
                if (o.fClass != nullptr) Release(o.fClass);
                return 1;
            }
        }
        for (uint32_t n = 0; n < rounds; ++n) {
            // Each round starts again from the intact class, so a reported round number stands for
            // a single edit.
            Bytes b = whole;
            // Past the 16-byte header: the header's addresses are the archive reader's own.
            size_t body = b.size() - 16;
            // The position lies behind the header: with 216 bytes in all, body is 200 and the
            // position runs from 16 to 215. This requires a class longer than its header.
            size_t at = 16 + Next() % body;
            switch (Next() % 4) {
            case 0: b[at] = static_cast<uint8_t>(Next()); break;
            case 1: b[at] ^= static_cast<uint8_t>(1u << (Next() % 8)); break;
            case 2: {
                // A large varint (a count or index past every table) in place of a byte.
                static const uint8_t kBig[][3] = {{0xFF, 0xFF, 0x03}, {0x80, 0x80, 0x04}, {0xFF, 0x7F, 0}};
                const uint8_t* v = kBig[Next() % 3];
                b[at] = v[0];
                // The first byte of the varint replaced the old byte and the other two are
                // inserted, so the class grows by two and everything behind them moves.
                b.insert(b.begin() + static_cast<long>(at) + 1, v + 1, v + 3);
                break;
            }
            default: b.erase(b.begin() + static_cast<long>(at)); break;
            }
            // Odd rounds parse with local verification and even rounds without, so the edits reach
            // both ways through the parser.
            gCmdLineArgs.fVerifyLocal = (n & 1) != 0;
            Outcome o = Parse(b, true);
            ++mutations;
            if (o.fClass != nullptr) {
                ++accepted;
                Release(o.fClass);
            } else if (IsExpectedError(o.fError)) {
                ++refused;
            } else {
                std::printf("%s mutation %u: unexpected %s\n", names[k].c_str(), n, o.fError.c_str());
                return 1;
            }
        }
        // The last round may have left verification on, and the cuts of the next class are meant
        // to run without it.
        gCmdLineArgs.fVerifyLocal = false;
    }
    std::printf("classes %zu cuts %u mutations %u accepted %u refused %u\n", classes.size(), cuts, mutations,
                accepted, refused);
    delete kep;
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    // The order matters: memory and heaps come first, then threads and the main thread object,
    // then the system name space in which Parse creates its records.
    if (!InitMemorySystem() || InitHeaps() != 1) return 2;
    InitializeThreads();
    CreateMainThreadObject();
    if (CreateSystemNameSpace() != 0) return 2;
    gCmdLineArgs.fVerifyLocal = false;
    bool boot = false;
    int i = 1;
    // Takes the option flags up to the first word that is not one of them. The flags must
    // therefore stand before the mode word, which the break leaves in place for the next step.
    for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
        if (std::strcmp(argv[i], "--verify") == 0) gCmdLineArgs.fVerifyLocal = true;
        else if (std::strcmp(argv[i], "--boot") == 0) boot = true;
        else if (std::strcmp(argv[i], "--invisible") == 0) gCmdLineArgs.fInvisible = true;
        else break;
    }
    // Without a mode word the remaining arguments are files to dump.
    std::string mode = i < argc && std::strncmp(argv[i], "--", 2) == 0 ? argv[i++] : "--dump";
    if (mode == "--kep" || mode == "--kep-outcome") {
        int status = 0;
        for (; i < argc; ++i) {
            int s = DumpArchive(argv[i], boot, mode == "--kep-outcome");
            // The worst result over the archives wins, so an unreadable archive (2) is not hidden
            // by a refused class (1).
            if (s > status) status = s;
        }
        return status;
    }
    if (mode == "--kep-hostile") {
        if (argc - i < 2) return 2;
        // A fixed seed makes the run repeatable: the same archive and round count give the same
        // edits.
        sState = 20261217u;
        return HostileArchive(argv[i + 1], static_cast<uint32_t>(std::strtoul(argv[i], nullptr, 0)));
    }
    if (mode == "--fuzz") {
        if (argc - i < 3) return 2;
        uint32_t count = static_cast<uint32_t>(std::strtoul(argv[i], nullptr, 0));
        sState = static_cast<uint32_t>(std::strtoul(argv[i + 1], nullptr, 0)) ^ 0x9E3779B9u;
        // A seed equal to the constant above would give 0, on which the generator stands still.
        if (sState == 0) sState = 1;
        std::vector<Bytes> inputs;
        for (int k = i + 2; k < argc; ++k) {
            inputs.emplace_back();
            // The inputs are read up front, so an unreadable file ends the run before the first
            // mutation.
            if (!ReadFile(argv[k], &inputs.back())) return 2;
        }
        uint32_t accepted = 0, refused = 0;
        for (uint32_t n = 0; n < count; ++n) {
            // Set anew in each round, so --verify has no effect in this mode.
            gCmdLineArgs.fVerifyLocal = (n & 1) != 0;
            Outcome o = Parse(Mutate(inputs[Next() % inputs.size()]), boot);
            if (o.fClass != nullptr) {
                ++accepted;
                Release(o.fClass);
            } else if (IsExpectedError(o.fError)) {
                ++refused;
            } else {
                // The same seed and the same files in the same order lead to this mutation again,
                // as long as the count is greater than the printed number.
                std::printf("mutation %u: unexpected %s\n", n, o.fError.c_str());
                return 1;
            }
        }
        std::printf("mutations %u accepted %u refused %u\n", count, accepted, refused);
        return 0;
    }
    int status = 0;
    for (; i < argc; ++i) {
        Bytes bytes;
        if (!ReadFile(argv[i], &bytes)) {
            std::printf("%s: unreadable\n", argv[i]);
            status = 2;
            continue;
        }
        Outcome o = Parse(bytes, boot);
        // In this mode a refusal is a result like any other and does not change the exit status.
        if (mode == "--outcome") {
            std::printf("%s %s\n", argv[i], o.fClass ? "ok" : o.fError.c_str());
        } else if (o.fClass != nullptr) {
            Dump(o.fClass);
            std::printf("end\n");
        } else {
            std::printf("error %s %s\n", argv[i], o.fError.c_str());
            status = 1;
        }
        // Released only after printing, since Dump reads names, code and annotations out of the
        // record.
        if (o.fClass != nullptr) Release(o.fClass);
    }
    return status;
}
