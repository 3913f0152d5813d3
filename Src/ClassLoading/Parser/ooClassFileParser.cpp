// The class-file parser's entry, header, constant pool, interfaces and fields.
#include "ClassLoading/Parser/ooClassFileParser.h"

#include <cstring>

#include "ClassLoading/Parser/ooClassFileReader.h"
#include "ClassLoading/NameSpace/ooClassRecord.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "ClassLoading/NameSpace/ooNameSpaceLock.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Heap/ooBlockHeader.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Objects/ooString.h"
#include "Memory/Text/ooUTF8.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"

namespace {
const uint32_t kClassFileMagic = 0xCAFEBABE;
const uint32_t kPackedClassMagic = 0xCAFEBABF;

[[noreturn]] void ThrowClassFormatErrorWithMessage(const char* message) {
    ThrowVMException(NewClassFormatError(message), "java/lang/ClassFormatError");
}

[[noreturn]] void ThrowClassCircularityError(ooString* name) {
    ThrowVMException(NewClassCircularityError(name), "java/lang/ClassCircularityError");
}


// The interned string of a Utf8 entry's bytes, found or made under the name-space lock
// (the caller holds it). While a new string is allocated the entry's tag reads 0, so a
// collection the allocation triggers finds no half-made entry.
ooString* InternEntry(ooClassFileParse* parse, uint16_t index, const uint8_t* bytes, uint32_t length) {
    ooNameSpace* ns = parse->fNameSpace;
    // A class without a loader pins its strings: one it finds is made uncollectable and one it
    // adds starts that way. A class with a loader leaves the flag of a found string alone, so a
    // pinned string stays pinned, and only the strings it adds are marked collectable.
    bool hasLoader = parse->fClass->fClassLoader != nullptr;
    const char* text = reinterpret_cast<const char*>(bytes);
    ooString* found = ns->FindInternedString(text, length);
    if (found != nullptr) {
        if (!hasLoader) found->SetFlag(ooString::fCollectable, false);
        return found;
    }
    // Bytes the string model cannot decode make no string, verified or not.
    if (UTF8ValidCharacterCount(bytes, length) < 0) ThrowClassFormatError();
    parse->fClass->fTags[index] = 0;
    ooString* s = ooString::NewFromUTF8(bytes, static_cast<int32_t>(length), true);
    parse->fClass->fTags[index] = ooCONST_UTF8;
    // The pool takes the string the table answers with, not s, because names and descriptors are
    // compared by address from here on.
    ooString* added = ns->AddInternedString(s);
    added->SetFlag(ooString::fCollectable, hasLoader);
    return added;
}

// Stores raw values only. References stay indexes in this pass, since an entry may name one that
// comes later in the pool and has not been read yet.
void ReadConstantEntries(ooClassFileParse* parse, ooClassFileReader* r) {
    ooJClass* cls = parse->fClass;
    uint16_t n = parse->fConstantCount;
    ooNameSpaceLock hold(parse->fNameSpace);
    // Entry 0 holds no constant; while the loop runs it records the next index to read. With a
    // Utf8 at 1, a Long at 2 and a Utf8 at 4, n is 5 and entry 0 goes through 2, 4 and 5.
    for (uint32_t i = 1; i < n; cls->fConstants[0] = i) {
        uint8_t tag = r->U1();
        cls->fTags[i] = tag;
        uint32_t* value = &cls->fConstants[i];
        switch (tag) {
        case ooCONST_UTF8: {
            uint16_t length = r->U2();
            const uint8_t* bytes = r->Skip(length);
            if (parse->fVerify && !IsWellFormedModifiedUTF8(bytes, length)) ThrowClassFormatError();
            *value = reinterpret_cast<uint32_t>(InternEntry(parse, static_cast<uint16_t>(i), bytes, length));
            i += 1;
            break;
        }
        case ooCONST_INTEGER:
        case ooCONST_FLOAT:
            *value = r->U4();
            i += 1;
            break;
        case ooCONST_LONG:
        case ooCONST_DOUBLE: {
            // A wide constant fills two indexes, so it cannot start at the last one. The file
            // gives the high word first but the pool keeps the low word first: 0x0000000100000002
            // becomes 2 at i and 1 at i + 1. The second index gets a tag of its own, which no
            // reference check accepts.
            if (i + 1 >= n) ThrowClassFormatError();
            uint32_t high = r->U4();
            uint32_t low = r->U4();
            value[0] = low;
            value[1] = high;
            cls->fTags[i + 1] = ooCONST_WIDE_HIGH;
            i += 2;
            break;
        }
        // Holds the index of a Utf8 entry for now; ResolveNameEntries replaces it with the string
        // once the whole pool is read and checked.
        case ooCONST_CLASS:
        case ooCONST_STRING:
            *value = r->U2();
            i += 1;
            break;
        case ooCONST_FIELDREF:
        case ooCONST_METHODREF:
        case ooCONST_INTERFACEMETHODREF:
        case ooCONST_NAMEANDTYPE: {
            // Two 16-bit indexes share one word with the first in the low half: class 5 and
            // NameAndType 9 become 0x00090005. CheckConstantReferences takes them apart the same
            // way.
            uint32_t first = r->U2();
            uint32_t second = r->U2();
            *value = first | second << 16;
            i += 1;
            break;
        }
        default:
            ThrowClassFormatError();
        }
    }
    cls->fConstants[0] = n;
}

// The cross-reference rules between entries, verified or not: resolution reads a member
// reference's class and NameAndType entries, and those their Utf8 entries, as what they
// must be.
void CheckConstantReferences(ooClassFileParse* parse) {
    ooJClass* cls = parse->fClass;
    uint16_t n = parse->fConstantCount;
    // An index is good when it lies in 1..n-1 and its entry has the wanted kind. Only direct
    // references are tested per entry; the entries they name get their own turn in the loop, which
    // covers the chain from a member reference down to its Utf8 entries.
    auto tagged = [&](uint32_t index, uint8_t kind) {
        if (index == 0 || index >= n || parse->Tag(static_cast<uint16_t>(index)) != kind)
            ThrowClassFormatError();
    };
    for (uint32_t i = 1; i < n; ++i) {
        uint32_t value = cls->fConstants[i];
        switch (parse->Tag(static_cast<uint16_t>(i))) {
        case ooCONST_UTF8:
        case ooCONST_INTEGER:
        case ooCONST_FLOAT:
            break;
        case ooCONST_LONG:
        case ooCONST_DOUBLE:
            if (i + 1 >= n || cls->fTags[i + 1] != ooCONST_WIDE_HIGH) ThrowClassFormatError();
            // Steps over the high half, whose tag would otherwise reach the default case and
            // throw.
            ++i;
            break;
        case ooCONST_CLASS:
        case ooCONST_STRING:
            tagged(value & 0xFFFF, ooCONST_UTF8);
            break;
        case ooCONST_FIELDREF:
        case ooCONST_METHODREF:
        case ooCONST_INTERFACEMETHODREF:
            tagged(value & 0xFFFF, ooCONST_CLASS);
            tagged(value >> 16, ooCONST_NAMEANDTYPE);
            break;
        case ooCONST_NAMEANDTYPE:
            tagged(value & 0xFFFF, ooCONST_UTF8);
            tagged(value >> 16, ooCONST_UTF8);
            break;
        default:
            ThrowClassFormatError();
        }
    }
}

// Class and String entries take the string of the Utf8 entry they name.
void ResolveNameEntries(ooClassFileParse* parse) {
    ooJClass* cls = parse->fClass;
    for (uint32_t i = 1; i < parse->fConstantCount; ++i) {
        uint8_t tag = parse->Tag(static_cast<uint16_t>(i));
        if (tag != ooCONST_CLASS && tag != ooCONST_STRING) continue;
        cls->fConstants[i] = reinterpret_cast<uint32_t>(parse->Utf8(static_cast<uint16_t>(cls->fConstants[i] & 0xFFFF)));
    }
}

// Sets the class's two names and its flags, which the field rules need later. The index of
// this_class goes back to the caller, which replaces that entry when the parse is done.
void ParseHeaderNames(ooClassFileParse* parse, ooClassFileReader* r, uint16_t* thisIndex) {
    ooJClass* cls = parse->fClass;
    uint16_t access = r->U2();
    *thisIndex = r->U2();
    uint16_t superIndex = r->U2();
    cls->fName = parse->ClassName(*thisIndex);
    cls->fSuperName = parse->OptionalClassName(superIndex);
    // A superclass index of 0 is legal for the root class alone. Names are interned, so comparing
    // addresses is enough.
    if (cls->fSuperName == nullptr) {
        if (cls->fName != parse->fNameSpace->fName_Object) ThrowClassFormatError();
    } else if (access & 0x200) {
        // Tested before the next rule, which would otherwise report an interface extending itself
        // as a format error.
        if (cls->fSuperName == cls->fName) ThrowClassCircularityError(cls->fName);
        if (cls->fSuperName != parse->fNameSpace->fName_Object) ThrowClassFormatError();
    }
    if (parse->fVerify) {
        CheckClassName(cls->fName);
        if (cls->fSuperName != nullptr) CheckClassName(cls->fSuperName);
    }
    SetClassAccessFlags(cls, access);
}
}  // namespace

// A static field's ConstantValue: the entry kind must fit the descriptor.
void CheckConstantKind(ooClassFileParse* parse, ooField* field, uint16_t index) {
    if (index == 0 || index >= parse->fConstantCount) ThrowClassFormatError();
    ooNameSpace* ns = parse->fNameSpace;
    ooString* d = field->fSignature;
    bool fits = false;
    switch (parse->Tag(index)) {
    case ooCONST_INTEGER:
        fits = d == ns->fSig_Z || d == ns->fSig_B || d == ns->fSig_C || d == ns->fSig_S || d == ns->fSig_I;
        break;
    case ooCONST_FLOAT: fits = d == ns->fSig_F; break;
    case ooCONST_LONG: fits = d == ns->fSig_J; break;
    case ooCONST_DOUBLE: fits = d == ns->fSig_D; break;
    case ooCONST_STRING: fits = d == ns->fSig_String; break;
    default: break;
    }
    if (!fits) ThrowClassFormatError();
}

// The one visibility of a member's access word: public, private or protected (or none);
// private or protected beside public is a ClassFormatError, and of private and protected
// together the later one counts.
uint16_t VisibilityFlags(uint16_t access) {
    uint16_t flags = 0;
    if (access & 0x1) flags = ooPUBLIC;
    if (access & 0x2) {
        if (flags == ooPUBLIC) ThrowClassFormatError();
        flags = ooPRIVATE;
    }
    // So 0x6, private with protected, ends as ooPROTECTED, while 0x3 and 0x5 throw.
    if (access & 0x4) {
        if (flags == ooPUBLIC) ThrowClassFormatError();
        flags = ooPROTECTED;
    }
    return flags;
}

// The checks and counts every field goes through once its name, descriptor and flags are
// set, in either class form: no duplicate name and descriptor before it and well-formed
// name and descriptor (when verifying), its static storage counted, and the
// serialPersistentFields mark. Answers whether the field is static.
bool CheckAndCountField(ooClassFileParse* parse, uint16_t index, ooField* field, uint16_t access) {
    ooJClass* cls = parse->fClass;
    ooNameSpace* ns = parse->fNameSpace;
    if (parse->fVerify) {
        // Looks only at the fields before this one, so the later of two equal fields is the one
        // that throws. Interned strings make the address comparison enough.
        for (uint16_t k = 0; k < index; ++k)
            if (cls->fFields[k].fName == field->fName && cls->fFields[k].fSignature == field->fSignature)
                ThrowClassFormatError();
        CheckFieldName(field->fName);
        CheckFieldDescriptor(field->fSignature);
    }
    if ((field->fFlags & ooSTATIC) == 0) return false;
    // LayOutStaticArea hands out slots by the same 8 and 4, so the two must change together.
    // Static int, long and boolean fields add up to 4 + 8 + 4 = 16.
    cls->fStaticSize += (field->fFlags & oo64BITWIDE) ? 8 : 4;
    // 0x12 is private and final together; that the field is static is known from the return above.
    if (field->fName == ns->fName_serialPersistentFields &&
        field->fSignature == ns->fSig_serialPersistentFields && (access & 0x12) == 0x12)
        cls->fMoreFlags |= ooHASPERSISTENTFIELDS;
    return true;
}

// Needs fSignature to be set, for the width flag. It overwrites fFlags, so it must run before
// CheckAndCountField reads the static and width bits and before ParseOneField adds ooCONSTANT.
void SetFieldAccessFlags(ooClassFileParse* parse, ooField* field, uint16_t access) {
    field->fModifiers = access;
    uint16_t flags = VisibilityFlags(access);
    if (access & 0x10) flags |= ooFINAL;
    if (access & 0x40) flags |= ooVOLATILE;
    if (access & 0x80) flags |= ooTRANSIENT;
    if (access & 0x8) flags |= ooSTATIC;
    if (parse->fClass->IsInterface()) {
        // 0x19 is public, static and final, all of which an interface field must have; 0xC0 covers
        // volatile and transient, neither of which it may have. In other classes only final
        // together with volatile, 0x50, is refused.
        bool publicStaticFinal = (access & 0x19) == 0x19;
        if (!publicStaticFinal || (access & 0xC0) != 0) ThrowClassFormatError();
    } else if ((access & 0x50) == 0x50) {
        ThrowClassFormatError();
    }
    ooString* d = field->fSignature;
    // Only a leading 'J' or 'D' makes a field 64 bits wide; "[J" is a reference. The length is
    // tested because the descriptor has not been checked yet and may be empty.
    if (d->UTFLength() >= 1 && (d->fUTFText[0] == 'J' || d->fUTFText[0] == 'D')) flags |= oo64BITWIDE;
    field->fFlags = flags;
}

namespace {
void ParseOneField(ooClassFileParse* parse, ooClassFileReader* r, ooField* field, uint16_t index) {
    ooJClass* cls = parse->fClass;
    ooNameSpace* ns = parse->fNameSpace;
    uint16_t access = r->U2();
    field->fName = parse->Utf8(r->U2());
    field->fSignature = parse->Utf8(r->U2());
    field->fClass = cls;
    SetFieldAccessFlags(parse, field, access);
    field->fOffset = 0;
    bool isStatic = CheckAndCountField(parse, index, field, access);
    bool haveConstant = false;
    for (uint16_t count = r->U2(); count != 0; --count) {
        ooString* name = parse->Utf8(r->U2());
        uint32_t length = r->U4();
        // Each attribute gets a reader of its own, so a handler cannot read past the stated
        // length, and a length beyond the remaining bytes throws here.
        ooClassFileReader body = r->Sub(length);
        if (name == ns->fAttrib_ConstantValue) {
            // A second ConstantValue fails on any field. A single one on an instance field is
            // passed over without a look at its contents.
            if (haveConstant) ThrowClassFormatError();
            haveConstant = true;
            if (isStatic) {
                if (length != 2) ThrowClassFormatError();
                uint16_t value = body.U2();
                CheckConstantKind(parse, field, value);
                // Until the static area exists, fOffset carries the pool index of the constant,
                // and ooCONSTANT tells LayOutStaticArea that it is there.
                field->fOffset = value;
                field->fFlags |= ooCONSTANT;
            }
        } else {
            // The answer is not used: an attribute the handler does not know is simply skipped.
            ParseFieldAttribute(parse, &body, name, field);
        }
        // Whatever a handler read, the next attribute starts where this one's length ends.
        r->fCursor = body.fEnd;
    }
}
}  // namespace

// Gives each static field its storage and copies the ConstantValue constants in.
void LayOutStaticArea(ooClassFileParse* parse) {
    ooJClass* cls = parse->fClass;
    uint8_t* area = static_cast<uint8_t*>(NewStaticData(cls));
    uint32_t offset = 0;
    for (uint16_t i = 0; i < cls->fFieldCount; ++i) {
        ooField* field = &cls->fFields[i];
        if ((field->fFlags & ooSTATIC) == 0) continue;
        uint32_t index = field->fOffset;
        uint32_t* slot = reinterpret_cast<uint32_t*>(area + offset);
        field->fAddress = slot;
        bool constant = (field->fFlags & ooCONSTANT) != 0;
        if (field->fFlags & oo64BITWIDE) {
            offset += 8;
            if (!constant) continue;
            // Low word, then high word, as ReadConstantEntries stored them.
            slot[0] = cls->fConstants[index];
            slot[1] = cls->fConstants[index + 1];
            // A constant long of this name also becomes the class's serial UID. The 'J' test keeps
            // out a double, which takes this branch too.
            if (field->fName == parse->fNameSpace->fName_serialVersionUID &&
                field->fSignature->fUTFText[0] == 'J') {
                cls->fSerialUID[0] = slot[0];
                cls->fSerialUID[1] = slot[1];
                cls->fInternal |= ooHASSERIALUID;
            }
        } else {
            offset += 4;
            // For a String constant of a class file this word is the address of the interned
            // string, which ResolveNameEntries put there.
            if (constant) slot[0] = cls->fConstants[index];
        }
    }
}

// The count includes entry 0, so valid indexes run from 1 to n - 1. The three passes depend on
// their order: references can be checked only when all entries are read, and turned into strings
// only when they are checked.
void ParseConstantPool(ooClassFileParse* parse, ooClassFileReader* r) {
    uint16_t n = r->U2();
    // A pool needs entry 0 and at least this_class with its name.
    if (n < 3) ThrowClassFormatError();
    parse->fConstantCount = n;
    NewConstantPool(parse->fClass, n);
    parse->fClass->fConstants[0] = 0;
    ReadConstantEntries(parse, r);
    CheckConstantReferences(parse);
    ResolveNameEntries(parse);
}

// Records the names only; the interfaces themselves are not looked up here. With a count of 0 no
// array is made.
void ParseInterfaces(ooClassFileParse* parse, ooClassFileReader* r) {
    ooJClass* cls = parse->fClass;
    uint16_t count = r->U2();
    if (count == 0) return;
    ooString** names = NewInterfaceNames(cls, count);
    for (uint16_t i = 0; i < count; ++i) {
        names[i] = parse->ClassName(r->U2());
        if (parse->fVerify) CheckClassName(names[i]);
    }
}

void ParseFields(ooClassFileParse* parse, ooClassFileReader* r) {
    ooJClass* cls = parse->fClass;
    uint16_t count = r->U2();
    if (count == 0) return;
    NewFieldArray(cls, count);
    for (uint16_t i = 0; i < count; ++i) ParseOneField(parse, r, &cls->fFields[i], i);
    // Waits for the last field because only then is the total size known. A class without static
    // fields gets no area.
    if (cls->fStaticSize != 0) LayOutStaticArea(parse);
}

void SetClassAccessFlags(ooClass* cls, uint16_t access) {
    // Keeps the whole access word, so bits without a case below can be found only here. The flags
    // are stored before the rules are tested, so a refused class already carries them.
    cls->fModifiers = access;
    uint16_t flags = 0;
    if (access & 0x200) flags |= ooINTERFACE;
    if (access & 0x1) flags |= ooPUBLIC;
    if (access & 0x10) flags |= ooFINAL;
    if (access & 0x400) flags |= ooABSTRACT;
    cls->fFlags = flags;
    if (access & 0x4000) cls->fMoreFlags |= ooENUMCLASS;
    bool interface = (flags & ooINTERFACE) != 0;
    if (interface && (flags & ooFINAL)) ThrowClassFormatError();
    // Final is refused beside interface and beside abstract, while an interface need not have the
    // abstract bit.
    if ((flags & (ooFINAL | ooABSTRACT)) == (ooFINAL | ooABSTRACT)) ThrowClassFormatError();
    // An enum class is given the serial UID 0 here, before any field is read.
    if (cls->fMoreFlags & ooENUMCLASS) {
        cls->fSerialUID[0] = 0;
        cls->fSerialUID[1] = 0;
        cls->fInternal |= ooHASSERIALUID;
    }
}

void ParseClassFile(ooJClass* cls, const uint8_t* bytes, uint32_t length, uint32_t* consumed) {
    // The hook receives the addresses of bytes and length and may change both, so the reader must
    // be built after it. A plain class file behind an archive header gets here through the inner
    // call.
    if (length >= 4 && std::memcmp(bytes, "\xCA\xFE\xBA\xBE", 4) == 0 && JVMPIClassLoadHookEnabled())
        JVMPIClassLoadHook(&bytes, &length);
    ooClassFileReader reader{bytes, bytes, bytes + length};
    // Whether to verify depends on the loader: classes with one follow fVerifyRemote, those
    // without follow fVerifyLocal. The constant count stays 0 until the pool is read, so Entry
    // refuses any index before that.
    ooClassFileParse parse{cls, cls->fNameSpace,
                           cls->fClassLoader != nullptr ? gCmdLineArgs.fVerifyRemote : gCmdLineArgs.fVerifyLocal,
                           0, false};
    uint32_t magic = reader.U4();
    if (magic == kPackedClassMagic) {
        // An archive class behind its 16-byte header. The archive writer may also store a
        // plain class file there: that is parsed as one. A packed body has a varint pool
        // count first, which can never start with the class-file magic's bytes.
        if (length >= 20 && std::memcmp(bytes + 16, "\xCA\xFE\xBA\xBE", 4) == 0) {
            // The inner call counts from its own start, so the header is added back: a class of
            // 500 bytes reports 516. When consumed is null the inner class must fill the remaining
            // length - 16 bytes exactly.
            uint32_t inner = 0;
            ParseClassFile(cls, bytes + 16, length - 16, consumed != nullptr ? &inner : nullptr);
            if (consumed != nullptr) *consumed = inner + 16;
            return;
        }
        // Only the boot path may bring packed classes: they are not verified.
        if (cls->fClassLoader != nullptr || (cls->fMoreFlags & ooBOOTCLASS) == 0) ThrowClassFormatError();
        parse.fPacked = true;
        ParsePackedClass(&parse, &reader);
        // Offset counts from the start of bytes, so the magic and the header are part of the
        // total.
        uint32_t used = reader.Offset();
        if (consumed != nullptr) *consumed = used;
        else if (used != length) ThrowClassFormatErrorWithMessage("Invalid class file length");
        MarkIntrinsics(cls);
        return;
    }
    if (magic != kClassFileMagic) ThrowClassFormatError();
    reader.U2();  // the minor version is never looked at
    uint16_t major = reader.U2();
    // One test covers both bounds: 45 to 50 become 0 to 5, while 44 wraps to 65535 and fails.
    if (static_cast<uint16_t>(major - 45) > 5) ThrowClassFormatError();
    // The steps build on each other: names come out of the finished pool, and the class flags must
    // be set before the fields are judged by them.
    ParseConstantPool(&parse, &reader);
    uint16_t thisIndex = 0;
    ParseHeaderNames(&parse, &reader, &thisIndex);
    ParseInterfaces(&parse, &reader);
    ParseFields(&parse, &reader);
    ParseMethods(&parse, &reader);
    ParseClassAttributes(&parse, &reader);
    uint32_t used = reader.Offset();
    if (consumed != nullptr) *consumed = used;
    else if (used != length) ThrowClassFormatErrorWithMessage("Invalid class file length");
    // Left to the very end, because until now ClassName had to find the name string in this entry.
    // From here on it holds the class itself, and the resolved bit marks the change.
    cls->fConstants[thisIndex] = reinterpret_cast<uint32_t>(cls);
    cls->fTags[thisIndex] |= ooCONST_RESOLVED;
}
