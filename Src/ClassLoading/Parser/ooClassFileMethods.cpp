// The class-file parser's methods: access flags, argument words, the Code attribute and the
// class flags that well-known methods give their class.
#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/Parser/ooClassFileParser.h"
#include "ClassLoading/Parser/ooClassFileReader.h"
#include "ClassLoading/NameSpace/ooClassRecord.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "Memory/Objects/ooString.h"

// Reads one Code attribute body and installs the method's code record.
void ParseCodeAttribute(ooClassFileParse* parse, ooClassFileReader* r, ooMethod* method) {
    ooNameSpace* ns = parse->fNameSpace;
    uint16_t maxStack = r->U2();
    uint16_t maxLocals = r->U2();
    uint32_t codeLength = r->U4();
    if (codeLength == 0 || codeLength > 0xFFFF) ThrowClassFormatError();
    const uint8_t* code = r->Skip(codeLength);
    // The pointer is kept at the count, not at the first row, because the record reads a table
    // from its count; hence the + 2 in the catch loop below.
    const uint8_t* exceptions = r->fCursor;
    uint16_t handlerCount = r->U2();
    r->Skip(8u * handlerCount);
    const uint8_t* lines = nullptr;
    const uint8_t* locals = nullptr;
    for (uint16_t count = r->U2(); count != 0; --count) {
        ooString* name = parse->Utf8(r->U2());
        uint32_t length = r->U4();
        const uint8_t* body = r->Skip(length);
        // The code record reads a table from its count: it must lie inside the attribute.
        if (name == ns->fAttrib_LineNumberTable || name == ns->fAttrib_LocalVariableTable) {
            uint32_t rowBytes = name == ns->fAttrib_LineNumberTable ? 4 : 10;
            // The first test makes sure the two count bytes lie in the body before they are read.
            // Three line rows need 2 + 4 * 3 = 14 bytes, three local-variable rows 2 + 10 * 3 =
            // 32.
            if (length < 2 || length < 2 + rowBytes * (uint32_t(body[0]) << 8 | body[1]))
                ThrowClassFormatError();
            (name == ns->fAttrib_LineNumberTable ? lines : locals) = body;
        }
    }
    // A catch type names a Class entry, verified or not: the handler search resolves it.
    for (uint16_t i = 0; i < handlerCount; ++i) {
        // Bytes 6 and 7 of a row hold the catch type, high byte first. A catch type of 0 catches
        // everything and has no entry to check.
        const uint8_t* row = exceptions + 2 + 8u * i;
        uint16_t catchType = static_cast<uint16_t>(row[6] << 8 | row[7]);
        if (catchType != 0) parse->ClassName(catchType);
    }
    // A table with a count of 0 is passed on as null, the same as a missing one.
    auto emptyToNull = [](const uint8_t* table) {
        return table != nullptr && table[0] == 0 && table[1] == 0 ? nullptr : table;
    };
    ooByteCode* record = ooByteCode::Create(method, code, codeLength, maxStack, maxLocals,
                                            handlerCount != 0 ? exceptions : nullptr,
                                            emptyToNull(lines), emptyToNull(locals));
    method->fByteCode = record;
    // Code that touches nothing another thread can see needs no monitor.
    if ((method->fFlags & ooSYNC) && (record->fFlags & ooByteCode::kSharedAccess) == 0)
        method->fFlags = static_cast<uint16_t>(method->fFlags & ~ooSYNC);
}

namespace {
// ORVO and Code may come in either order. A handler must leave its cursor exactly at the end of
// the body, or the check at the bottom of the loop refuses the class; an attribute that no handler
// knows is moved there by hand.
void ParseMethodAttributes(ooClassFileParse* parse, ooClassFileReader* r, ooMethod* method) {
    ooNameSpace* ns = parse->fNameSpace;
    bool haveCode = false;
    bool haveExceptions = false;
    for (uint16_t count = r->U2(); count != 0; --count) {
        ooString* name = parse->Utf8(r->U2());
        uint32_t length = r->U4();
        ooClassFileReader body = r->Sub(length);
        if (name == ns->fAttrib_ORVO) {
            ParseAotCodeAttribute(parse, &body, method);
        } else if (name == ns->fAttrib_Code) {
            if (haveCode) ThrowClassFormatError();
            haveCode = true;
            ParseCodeAttribute(parse, &body, method);
        } else {
            if (name == ns->fAttrib_Exceptions) {
                if (haveExceptions) ThrowClassFormatError();
                haveExceptions = true;
            }
            if (!ParseMethodAttribute(parse, &body, name, method)) body.fCursor = body.fEnd;
        }
        if (body.fCursor != body.fEnd) ThrowClassFormatError();
        r->fCursor = body.fEnd;
    }
}
}  // namespace

void SetWellKnownMethodFlags(ooClassFileParse* parse, ooMethod* method) {
    ooJClass* cls = parse->fClass;
    ooNameSpace* ns = parse->fNameSpace;
    if (method->fFlags & ooSTATIC) {
        // This also catches a static abstract method in an interface, which SetMethodAccessFlags
        // lets through because it tests that pair only outside interfaces.
        if (method->fFlags & ooABSTRACT) ThrowClassFormatError();
        return;
    }
    ooString* name = method->fName;
    ooString* sig = method->fSignature;
    if (name == ns->fName_finalize && sig == ns->fSig_void) {
        // Object declares finalize itself and stays unmarked; another class that declares it gets
        // the flag.
        if (cls->fName != ns->fName_Object) cls->fInternal |= ooFINALIZATION;
    } else if (name == ns->fName_readObject && sig == ns->fSig_readObject) {
        cls->fInternal |= ooHASREADOBJECT;
    } else if (name == ns->fName_writeObject && sig == ns->fSig_writeObject) {
        cls->fInternal |= ooHASWRITEOBJECT;
    } else if (name == ns->fName_writeReplace && sig == ns->fSig_writeReplace) {
        cls->fMoreFlags |= ooHASWRITEREPLACE;
    } else if (name == ns->fName_readResolve && sig == ns->fSig_readResolve) {
        cls->fMoreFlags |= ooHASREADRESOLVE;
    }
}

namespace {
// The order matters. Name and descriptor come before the flags, since the class initializer test
// reads fSignature. The flags come before the count, since a static method has no receiver word.
// CheckAndCountMethod comes before the attributes because it clears fByteCode and fNativeProc,
// which they fill in, and ParseAotCodeAttribute frees a non-null fNativeProc as an earlier block.
void ParseOneMethod(ooClassFileParse* parse, ooClassFileReader* r, ooMethod* method, uint16_t index) {
    ooJClass* cls = parse->fClass;
    uint16_t access = r->U2();
    method->fName = parse->Utf8(r->U2());
    method->fSignature = parse->Utf8(r->U2());
    method->fClass = cls;
    SetMethodAccessFlags(method, access, cls->IsInterface(), method->fName, parse->fNameSpace);
    CheckAndCountMethod(parse, index, method);
    ParseMethodAttributes(parse, r, method);
    // Machine code taken from an ORVO attribute sets ooNATIVE, so such a method passes here
    // without Code.
    if ((method->fFlags & (ooNATIVE | ooABSTRACT)) == 0 && method->fByteCode == nullptr)
        ThrowClassFormatError();
    SetWellKnownMethodFlags(parse, method);
}
}  // namespace

// The checks and counts every method goes through once its name, descriptor and flags
// are set, in either class form: no duplicate name and descriptor before it and
// well-formed name and descriptor (when verifying), at most 255 argument words, and no
// code or native function yet.
void CheckAndCountMethod(ooClassFileParse* parse, uint16_t index, ooMethod* method) {
    ooJClass* cls = parse->fClass;
    if (parse->fVerify) {
        // Only methods already parsed are compared, so each pair is met once, when its later
        // method arrives.
        for (uint16_t k = 0; k < index; ++k)
            if (cls->fMethods[k].fName == method->fName && cls->fMethods[k].fSignature == method->fSignature)
                ThrowClassFormatError();
        CheckMethodName(method->fName);
        CheckMethodDescriptor(method->fSignature);
    }
    // The receiver adds one word: with 255 words in the descriptor a static method is accepted,
    // while an instance method comes to 256 and is refused.
    uint32_t words = CountArgumentWords(method->fSignature) + ((method->fFlags & ooSTATIC) ? 0 : 1);
    if (words > 255) ThrowClassFormatError();
    method->fNumArgs = static_cast<uint16_t>(words);
    method->fOffset = 0;
    method->fByteCode = nullptr;
    method->fNativeProc = nullptr;
}

void SetMethodAccessFlags(ooMethod* method, uint16_t access, bool inInterface, ooString* name,
                          ooNameSpace* ns) {
    // The raw bits stay in fModifiers. fFlags can drift from them later, when ParseCodeAttribute
    // drops ooSYNC or installed machine code adds ooNATIVE.
    method->fModifiers = access;
    uint16_t flags = VisibilityFlags(access);
    if (access & 0x400) flags |= ooABSTRACT;
    if (access & 0x8) flags |= ooSTATIC;
    if (access & 0x10) flags |= ooFINAL;
    if (access & 0x20) flags |= ooSYNC;
    if (access & 0x100) flags |= ooNATIVE;
    method->fFlags = flags;
    if (name == ns->fName_init) {
        if (access & (0x10 | 0x100 | 0x20 | 0x400 | 0x8)) ThrowClassFormatError();
        method->fFlags |= ooCONSTRUCTOR;
        return;
    }
    if (name == ns->fName_clinit && method->fSignature == ns->fSig_void) {
        // A class initializer returns before the interface rule below, which would refuse one that
        // is not both public and abstract.
        if ((access & 0x8) == 0) ThrowClassFormatError();
        method->fFlags |= ooCONSTRUCTOR;
        return;
    }
    if (inInterface) {
        // 0x401 is public and abstract together, so either bit alone is refused.
        if ((access & 0x401) != 0x401) ThrowClassFormatError();
    } else if (access & 0x400) {
        if (access & (0x10 | 0x100 | 0x2 | 0x8)) ThrowClassFormatError();
    }
}

void ParseMethods(ooClassFileParse* parse, ooClassFileReader* r) {
    ooJClass* cls = parse->fClass;
    uint16_t count = r->U2();
    if (count == 0) return;
    // The array must exist before the first method is read, as CheckAndCountMethod looks back at
    // earlier entries through cls->fMethods.
    NewMethodArray(cls, count);
    for (uint16_t i = 0; i < count; ++i) ParseOneMethod(parse, r, &cls->fMethods[i], i);
}
