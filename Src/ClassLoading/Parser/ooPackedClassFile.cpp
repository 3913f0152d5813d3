// The packed class form of KEP archive classes, read into the same records as a class file.
//
// After the magic: u4 format version V (0 or 1), u4 address of the archive's string table,
// u4 address of its integer table (0 when it has none); then the constant pool, the class
// flags word, this and super class, the source file, (V = 1) signature and annotations,
// interfaces, fields and methods. Counts and indexes are varints; names, descriptors and
// string constants are String entries. A flags word is the access flags with presence bits
// in spare bits (V = 0), or an index into the integer table whose word holds the access
// flags high and the presence bits low (V = 1). Both tables carry their row count in the
// word before their first row (see ooKEPFile.h), and every row index is checked with it.
#include <cstring>

#include "ClassLoading/Archives/ooKEPFile.h"
#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/NameSpace/ooClassRecord.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/NameSpace/ooNameSpaceLock.h"
#include "ClassLoading/Parser/ooAnnotation.h"
#include "ClassLoading/Parser/ooClassFileParser.h"
#include "ClassLoading/Parser/ooClassFileReader.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooString.h"
#include "Memory/Text/ooUTF8.h"
#include "Runtime/Options/ooCmdLineArgs.h"

namespace {
// Stream tags of the packed pool that differ from the stored ones.
const uint8_t kInlineString = 1;
const uint8_t kTableClass = 14;
const uint8_t kTableString = 15;

// Presence bits, by form.
struct Presence {
    uint32_t fAccess;  // access flags passed on
    uint32_t fBits;    // presence bits (the access word itself when V = 0)
};

// The state of one packed parse beyond the shared one.
struct Packed {
    ooClassFileParse* fParse;
    uint32_t fVersion;
    ooKEPStringRow* fStrings;
    uint32_t fStringCount;
    const uint32_t* fIntegers;
    uint32_t fIntegerCount;
};

// A flags word: V = 0 masks the access bits and keeps the word as presence bits; V = 1
// looks the word up in the integer table.
Presence ReadFlags(Packed* p, ooClassFileReader* r, uint32_t mask) {
    uint32_t f = r->Varint();
    if (p->fVersion == 0) return Presence{f & mask, f};
    if (f >= p->fIntegerCount) ThrowClassFormatError();
    uint32_t word = p->fIntegers[f];
    return Presence{word >> 16, word & 0xFFFF};
}

// The interned string of the bytes, found or made under the name-space lock (held by the
// caller). Packed classes come only from the boot path: their strings are never collected.
ooString* InternPackedString(ooClassFileParse* parse, uint16_t index, const uint8_t* bytes, uint32_t length) {
    if (parse->fVerify)
        for (uint32_t i = 0; i < length; ++i)
            if (bytes[i] == 0 || bytes[i] >= 0xF0) ThrowClassFormatError();
    ooNameSpace* ns = parse->fNameSpace;
    ooString* found = ns->FindInternedString(reinterpret_cast<const char*>(bytes), length);
    if (found != nullptr) {
        found->SetFlag(ooString::fCollectable, false);
        return found;
    }
    // Bytes the string model cannot decode make no string, verified or not.
    if (UTF8ValidCharacterCount(bytes, length) < 0) ThrowClassFormatError();
    // While the string is allocated the entry reads tag 0, so a collection finds no
    // half-made entry.
    uint8_t tag = parse->fClass->fTags[index];
    parse->fClass->fTags[index] = 0;
    ooString* s = ooString::NewFromUTF8(bytes, static_cast<int32_t>(length), true);
    parse->fClass->fTags[index] = tag;
    ooString* added = ns->AddInternedString(s);
    added->SetFlag(ooString::fCollectable, false);
    return added;
}

// Inline text: a non-empty NUL-terminated text, or a 0 byte, a varint length and the bytes.
ooString* ReadInlineString(ooClassFileParse* parse, ooClassFileReader* r, uint16_t index) {
    uint8_t first = r->U1();
    if (first != 0) {
        const uint8_t* start = r->fCursor - 1;
        const void* nul = std::memchr(start, 0, static_cast<size_t>(r->fEnd - start));
        if (nul == nullptr) ThrowClassFormatError();
        uint32_t length = static_cast<uint32_t>(static_cast<const uint8_t*>(nul) - start);
        r->fCursor = start + length + 1;
        return InternPackedString(parse, index, start, length);
    }
    uint32_t length = r->Varint();
    const uint8_t* bytes = r->Skip(length);
    return InternPackedString(parse, index, bytes, length);
}

// A string-table row: interned once, then cached in the row for the archive's other classes.
ooString* ReadTableString(Packed* p, ooClassFileReader* r, uint16_t index) {
    uint32_t row = r->Varint();
    if (row == 0 || row >= p->fStringCount) ThrowClassFormatError();
    ooKEPStringRow* entry = &p->fStrings[row];
    if (entry->fInterned == nullptr) {
        if (entry->fText == nullptr) ThrowClassFormatError();
        const uint8_t* text = reinterpret_cast<const uint8_t*>(entry->fText);
        entry->fInterned = InternPackedString(p->fParse, index, text,
                                              static_cast<uint32_t>(std::strlen(entry->fText)));
    }
    return entry->fInterned;
}

void ParsePackedConstantPool(Packed* p, ooClassFileReader* r) {
    ooClassFileParse* parse = p->fParse;
    ooJClass* cls = parse->fClass;
    uint16_t n = r->Varint16();
    // Entry 0 and at least this class.
    if (n < 2) ThrowClassFormatError();
    parse->fConstantCount = n;
    NewConstantPool(cls, n);
    cls->fConstants[0] = 0;
    ooNameSpaceLock hold(parse->fNameSpace);
    for (uint32_t i = 1; i < n;) {
        uint8_t tag = r->U1();
        uint32_t run = r->Varint();
        // Every entry takes at least one byte: a run longer than the rest is refused before
        // it is walked.
        r->Need(run);
        for (; run != 0; --run) {
            if (i >= n) ThrowClassFormatError();
            uint16_t at = static_cast<uint16_t>(i);
            uint32_t* value = &cls->fConstants[i];
            cls->fTags[i] = tag;
            switch (tag) {
            case kInlineString:
                *value = reinterpret_cast<uint32_t>(ReadInlineString(parse, r, at));
                cls->fTags[i] = ooCONST_STRING;
                break;
            case ooCONST_CLASS:
                *value = reinterpret_cast<uint32_t>(ReadInlineString(parse, r, at));
                break;
            case kTableClass:
            case kTableString:
                *value = reinterpret_cast<uint32_t>(ReadTableString(p, r, at));
                cls->fTags[i] = tag == kTableClass ? ooCONST_CLASS : ooCONST_STRING;
                break;
            case ooCONST_INTEGER:
                *value = r->Varint();
                break;
            case ooCONST_FLOAT:
                *value = r->U4();
                break;
            case ooCONST_LONG:
            case ooCONST_DOUBLE: {
                if (i + 1 >= n) ThrowClassFormatError();
                uint32_t high = r->U4();
                uint32_t low = r->U4();
                value[0] = low;
                value[1] = high;
                cls->fTags[i + 1] = ooCONST_WIDE_HIGH;
                ++i;
                break;
            }
            case ooCONST_FIELDREF:
            case ooCONST_METHODREF:
            case ooCONST_INTERFACEMETHODREF:
            case ooCONST_NAMEANDTYPE: {
                uint32_t first = r->Varint16();
                uint32_t second = r->Varint16();
                *value = first | second << 16;
                break;
            }
            default:
                ThrowClassFormatError();
            }
            ++i;
            cls->fConstants[0] = i;
        }
    }
    cls->fConstants[0] = n;
}

// Annotation lists of a class, field or method node: a visible list is kept, an invisible
// one only with -Xinvisible.
void ReadAnnotationList(ooClassFileParse* parse, ooClassFileReader* r, void** slot, bool keep) {
    ooAnnotationList* list = ParseAnnotationList(parse, r);
    if (!keep) {
        FreeAnnotationList(list);
        return;
    }
    StoreList(slot, list);
}

void ReadParameterAnnotations(ooClassFileParse* parse, ooClassFileReader* r, void** slot, uint8_t* countSlot,
                              bool keep) {
    uint8_t count = 0;
    ooAnnotationList** lists = ParseParameterAnnotations(parse, r, &count);
    if (lists == nullptr) return;
    if (!keep || *slot != nullptr) {
        FreeParameterAnnotations(lists, count);
        if (keep) ThrowClassFormatError();
        return;
    }
    *slot = lists;
    *countSlot = count;
}

void ParsePackedFields(Packed* p, ooClassFileReader* r) {
    ooClassFileParse* parse = p->fParse;
    ooJClass* cls = parse->fClass;
    uint16_t count = r->Varint16();
    if (count == 0) return;
    r->Need(3u * count);  // a flags word and two indexes each
    NewFieldArray(cls, count);
    for (uint16_t index = 0; index < count; ++index) {
        ooField* field = &cls->fFields[index];
        Presence f = ReadFlags(p, r, 0x6FF);
        field->fName = parse->Text(r->Varint16());
        field->fSignature = parse->Text(r->Varint16());
        field->fClass = cls;
        SetFieldAccessFlags(parse, field, static_cast<uint16_t>(f.fAccess));
        field->fOffset = 0;
        bool v0 = p->fVersion == 0;
        if (f.fBits & (v0 ? 0x1000u : 0x1u)) field->fFlags |= ooSYNTHETIC;
        if (f.fBits & (v0 ? 0x800u : 0x4u)) field->fFlags |= ooDEPRECATED;
        bool isStatic = CheckAndCountField(parse, index, field, static_cast<uint16_t>(f.fAccess));
        if (f.fBits & 0x100) {
            uint16_t value = r->Varint16();
            if (isStatic) {
                CheckConstantKind(parse, field, value);
                field->fOffset = value;
                field->fFlags |= ooCONSTANT;
            }
        }
        if (v0) continue;
        if (f.fBits & 0x2) GetOrAddFieldAnnotationInfo(cls, field)->fSignature = parse->Text(r->Varint16());
        if (f.fBits & 0x8) ReadAnnotationList(parse, r, &GetOrAddFieldAnnotationInfo(cls, field)->fVisible, true);
        if (f.fBits & 0x10) {
            bool keep = gCmdLineArgs.fInvisible;
            void* scratch = nullptr;
            ReadAnnotationList(parse, r, keep ? &GetOrAddFieldAnnotationInfo(cls, field)->fInvisible : &scratch,
                               keep);
        }
    }
    if (cls->fStaticSize != 0) LayOutStaticArea(parse);
}

// One table of packed code rewritten into the class-file form the code record reads: a
// big-endian u2 count, then rowWords big-endian u2 numbers a row.
const uint8_t* RewriteTable(ooClassFileReader* r, uint32_t rowWords, uint8_t* small, uint32_t smallSize,
                            uint8_t** owned) {
    uint16_t count = r->Varint16();
    r->Need(rowWords * count);  // every varint takes at least a byte
    uint32_t size = 2 + 2 * rowWords * count;
    uint8_t* out = small;
    if (size > smallSize) {
        out = static_cast<uint8_t*>(NativeAllocBuffer(size));
        *owned = out;
    }
    out[0] = static_cast<uint8_t>(count >> 8);
    out[1] = static_cast<uint8_t>(count);
    for (uint32_t k = 0; k < rowWords * count; ++k) {
        uint16_t v = r->Varint16();
        out[2 + 2 * k] = static_cast<uint8_t>(v >> 8);
        out[3 + 2 * k] = static_cast<uint8_t>(v);
    }
    return count == 0 ? nullptr : out;
}

void ParsePackedCode(ooClassFileParse* parse, ooClassFileReader* r, ooMethod* method) {
    uint8_t flags = r->U1();
    uint16_t maxStack = r->Varint16();
    uint16_t maxLocals = r->Varint16();
    uint32_t codeLength = r->Varint();
    if (codeLength == 0 || codeLength > 0xFFFF) ThrowClassFormatError();
    const uint8_t* code = r->Skip(codeLength);
    // Small tables are rewritten on the stack; a larger one takes a native block, released
    // once the code record is made (a failure before that leaves it to the abandoned parse).
    uint8_t handlerBuffer[256], lineBuffer[256], localBuffer[256];
    uint8_t* owned[3] = {nullptr, nullptr, nullptr};
    const uint8_t* handlers = (flags & 0x1) ? RewriteTable(r, 4, handlerBuffer, 256, &owned[0]) : nullptr;
    const uint8_t* lines = (flags & 0x2) ? RewriteTable(r, 2, lineBuffer, 256, &owned[1]) : nullptr;
    const uint8_t* locals = (flags & 0x4) ? RewriteTable(r, 5, localBuffer, 256, &owned[2]) : nullptr;
    // Catch types are checked in every parse: the code record resolves them later by index.
    if (handlers != nullptr) {
        uint16_t count = static_cast<uint16_t>(handlers[0] << 8 | handlers[1]);
        for (uint16_t i = 0; i < count; ++i) {
            const uint8_t* row = handlers + 2 + 8u * i;
            uint16_t catchType = static_cast<uint16_t>(row[6] << 8 | row[7]);
            if (catchType != 0) parse->ClassName(catchType);
        }
    }
    method->fByteCode = ooByteCode::Create(method, code, codeLength, maxStack, maxLocals, handlers, lines, locals);
    for (uint8_t* block : owned)
        if (block != nullptr) NativeFreeBuffer(block);
}

void ParsePackedMethods(Packed* p, ooClassFileReader* r) {
    ooClassFileParse* parse = p->fParse;
    ooJClass* cls = parse->fClass;
    uint16_t count = r->Varint16();
    if (count == 0) return;
    r->Need(3u * count);  // a flags word and two indexes each
    NewMethodArray(cls, count);
    bool v0 = p->fVersion == 0;
    for (uint16_t index = 0; index < count; ++index) {
        ooMethod* method = &cls->fMethods[index];
        Presence f = ReadFlags(p, r, 0x53F);
        method->fName = parse->Text(r->Varint16());
        method->fSignature = parse->Text(r->Varint16());
        method->fClass = cls;
        SetMethodAccessFlags(method, static_cast<uint16_t>(f.fAccess), cls->IsInterface(), method->fName,
                             parse->fNameSpace);
        CheckAndCountMethod(parse, index, method);
        if (f.fBits & (v0 ? 0x40u : 0x100u)) ParsePackedCode(parse, r, method);
        if (f.fBits & (v0 ? 0x80u : 0x200u)) {
            uint16_t n = r->Varint16();
            r->Need(n);
            ThrowsList* node = AddThrowsList(cls, method, n);
            for (uint16_t i = 0; i < n; ++i) node->fClassNames[i] = parse->ClassName(r->Varint16());
        }
        if (!v0) {
            bool keep = gCmdLineArgs.fInvisible;
            void* scratch = nullptr;
            uint8_t scratchCount = 0;
            if (f.fBits & 0x2) GetOrAddMethodAnnotationInfo(cls, method)->fSignature = parse->Text(r->Varint16());
            if (f.fBits & 0x8)
                ReadAnnotationList(parse, r, &GetOrAddMethodAnnotationInfo(cls, method)->fVisible, true);
            if (f.fBits & 0x10)
                ReadAnnotationList(parse, r, keep ? &GetOrAddMethodAnnotationInfo(cls, method)->fInvisible : &scratch,
                                   keep);
            if (f.fBits & 0x400) {
                MethodAnnotationInfo* node = GetOrAddMethodAnnotationInfo(cls, method);
                ReadParameterAnnotations(parse, r, &node->fVisibleParameters, &node->fVisibleParameterCount, true);
            }
            if (f.fBits & 0x800) {
                MethodAnnotationInfo* node = keep ? GetOrAddMethodAnnotationInfo(cls, method) : nullptr;
                ReadParameterAnnotations(parse, r, keep ? &node->fInvisibleParameters : &scratch,
                                         keep ? &node->fInvisibleParameterCount : &scratchCount, keep);
            }
            if (f.fBits & 0x1000) {
                MethodAnnotationInfo* node = GetOrAddMethodAnnotationInfo(cls, method);
                if (node->fAnnotationDefault != nullptr) ThrowClassFormatError();
                ooElementValue* value = static_cast<ooElementValue*>(NativeAlloc(sizeof(ooElementValue)));
                std::memset(value, 0, sizeof *value);
                node->fAnnotationDefault = value;
                ParseElementValue(parse, r, value);
            }
        }
        if (f.fBits & (v0 ? 0x200u : 0x8000u)) {
            uint32_t length = r->Varint();
            ooClassFileReader body = r->Sub(length);
            ParseAotCodeAttribute(parse, &body, method);
            r->fCursor = body.fEnd;
        }
        // A method runs its bytecode, its machine code or a native function, or is abstract;
        // one that has none of these could never be entered safely.
        if (method->fByteCode == nullptr && method->fNativeProc == nullptr &&
            (method->fFlags & (ooNATIVE | ooABSTRACT)) == 0)
            ThrowClassFormatError();
        SetWellKnownMethodFlags(parse, method);
    }
}
}  // namespace

void ParsePackedClass(ooClassFileParse* parse, ooClassFileReader* r) {
    ooJClass* cls = parse->fClass;
    ooNameSpace* ns = parse->fNameSpace;
    Packed p{parse, r->U4(), nullptr, 0, nullptr, 0};
    p.fStrings = reinterpret_cast<ooKEPStringRow*>(static_cast<uintptr_t>(r->U4()));
    p.fIntegers = reinterpret_cast<const uint32_t*>(static_cast<uintptr_t>(r->U4()));
    if (p.fVersion > 1) ThrowClassFormatError();
    p.fStringCount = ooKEPTableCount(p.fStrings);
    p.fIntegerCount = ooKEPTableCount(p.fIntegers);
    ParsePackedConstantPool(&p, r);

    bool v0 = p.fVersion == 0;
    Presence f = ReadFlags(&p, r, 0x6FF);
    cls->fName = parse->ClassName(r->Varint16());
    cls->fSuperName = parse->OptionalClassName(r->Varint16());
    if (cls->fSuperName == nullptr) {
        if (cls->fName != ns->fName_Object) ThrowClassFormatError();
    } else if ((f.fAccess & 0x200) && cls->fSuperName != ns->fName_Object) {
        ThrowClassFormatError();
    }
    if (parse->fVerify) {
        CheckClassName(cls->fName);
        if (cls->fSuperName != nullptr) CheckClassName(cls->fSuperName);
    }
    SetClassAccessFlags(cls, static_cast<uint16_t>(f.fAccess));
    cls->fMoreFlags |= ooPACKEDCLASS;
    if (f.fBits & (v0 ? 0x100u : 0x400u)) ooClass::DebugInfo(cls)->fSourceFile = parse->Text(r->Varint16());
    if (!v0) {
        if (f.fBits & 0x2) ClassAnnotationInfoOf(cls)->fSignature = parse->Text(r->Varint16());
        if (f.fBits & 0x8) ReadAnnotationList(parse, r, &ClassAnnotationInfoOf(cls)->fVisible, true);
        if (f.fBits & 0x10) {
            bool keep = gCmdLineArgs.fInvisible;
            void* scratch = nullptr;
            ReadAnnotationList(parse, r, keep ? &ClassAnnotationInfoOf(cls)->fInvisible : &scratch, keep);
        }
    }
    if (f.fBits & (v0 ? 0x800u : 0x4u)) cls->fFlags |= ooDEPRECATED;

    uint16_t interfaces = r->Varint16();
    if (interfaces != 0) {
        r->Need(interfaces);
        ooString** names = NewInterfaceNames(cls, interfaces);
        for (uint16_t i = 0; i < interfaces; ++i) {
            names[i] = parse->ClassName(r->Varint16());
            if (parse->fVerify) CheckClassName(names[i]);
        }
    }
    ParsePackedFields(&p, r);
    ParsePackedMethods(&p, r);
}

void MarkIntrinsics(ooJClass* cls) {
    ooNameSpace* ns = cls->fNameSpace;
    ooNameSpaceLock hold(ns);
    auto interned = [ns](const char* text) { return ns->FindInternedString(text, static_cast<uint32_t>(std::strlen(text))); };
    auto mark = [cls](ooString* name, ooString* signature) {
        bool any = false;
        if (name == nullptr || signature == nullptr) return false;
        for (uint16_t i = 0; i < cls->fMethodCount; ++i) {
            ooMethod* m = &cls->fMethods[i];
            if (m->fName == name && m->fSignature == signature) {
                m->fFlags |= ooINTRINSIC;
                any = true;
            }
        }
        return any;
    };
    ooString* name = cls->fName;
    if (name == interned("java/lang/StringBuffer") || name == interned("java/lang/StringBuilder") ||
        name == interned("java/lang/AbstractStringBuilder")) {
        mark(interned("toString"), interned("()Ljava/lang/String;"));
        cls->fFlags |= ooHASINTRINSICS;
    } else if (name == interned("java/lang/String")) {
        mark(interned("indexOf"), interned("(Ljava/lang/String;I)I"));
        mark(interned("charAt"), interned("(I)C"));
        mark(interned("charAtNative"), interned("(I)C"));
    }
}
