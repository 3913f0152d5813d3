// The class, field and method attributes of a class file other than Code and
// ConstantValue, and the parsed form of annotations.
//
// Every handler reads from a reader that ends where its attribute's length ends, so no
// attribute can read into the next one; the loops then continue exactly at that end.
#include <cstring>

#include "ClassLoading/Parser/ooAnnotation.h"
#include "ClassLoading/Parser/ooClassFileParser.h"
#include "ClassLoading/Parser/ooClassFileReader.h"
#include "ClassLoading/NameSpace/ooClassRecord.h"
#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Runtime/Options/ooCmdLineArgs.h"

namespace {
// The parsers rely on the zero fill: an element value not yet reached has tag 0 and an annotation
// pointer not yet filled is null, and the free functions take both as nothing to release. These
// blocks go back through NativeFreeBuffer, not NativeFree.
void* ClearedBuffer(uint32_t size) {
    void* block = NativeAllocBuffer(size);
    std::memset(block, 0, size);
    return block;
}

ooAnnotation* ParseAnnotation(ooClassFileParse* parse, ooClassFileReader* r);

// A name, string or descriptor named by an annotation.
uint32_t AnnotationText(ooClassFileParse* parse, ooClassFileReader* r) {
    // The string pointer is kept in a 32-bit payload word, so this needs four-byte pointers, as
    // the size asserts in the annotation header do.
    return reinterpret_cast<uint32_t>(parse->Text(parse->Number(r)));
}

uint32_t ConstantOf(ooClassFileParse* parse, uint16_t index, uint8_t kind) {
    return parse->Entry(index, kind);
}

// The pairs lie inside the annotation's own block, so one release covers them once their values
// have let go of nested blocks. The type and pair names are strings and are left alone.
void FreeAnnotation(ooAnnotation* annotation) {
    if (annotation == nullptr) return;
    for (uint16_t i = 0; i < annotation->fPairCount; ++i) FreeElementValue(&annotation->fPairs[i].fValue);
    NativeFreeBuffer(annotation);
}
}  // namespace

// Releases what the value points to, not the value itself, which is a slot in a larger block or a
// block its owner frees. Two tags own memory, '@' and '['; values with other tags are just
// cleared. For an array of annotations, each element frees its annotation first, then the element
// block goes. The cleared slot makes a second call release nothing.
void FreeElementValue(ooElementValue* value) {
    if (value->fTag == '@') {
        FreeAnnotation(value->Nested());
    } else if (value->fTag == '[' && value->Elements() != nullptr) {
        for (uint16_t i = 0; i < value->ElementCount(); ++i) FreeElementValue(&value->Elements()[i]);
        NativeFreeBuffer(value->Elements());
    }
    value->fTag = 0;
    value->fPayload[0] = value->fPayload[1] = 0;
}

// The count must be the one ParseParameterAnnotations gave with the block, which does not record
// it. A parameter without annotations has a null entry, which FreeAnnotationList accepts.
void FreeParameterAnnotations(void* block, uint8_t count) {
    ooAnnotationList** lists = static_cast<ooAnnotationList**>(block);
    if (lists == nullptr) return;
    for (uint8_t i = 0; i < count; ++i) FreeAnnotationList(lists[i]);
    NativeFreeBuffer(lists);
}

// Reads one element value into the slot. A slot is filled as it is read, so a failure
// part-way leaves a value that FreeElementValue can release.
void ParseElementValue(ooClassFileParse* parse, ooClassFileReader* r, ooElementValue* value) {
    // The slot must arrive zeroed: tags with one payload word leave word 1 untouched, and a
    // failure before the tag is stored must leave tag 0. The callers here use ClearedBuffer or a
    // memset.
    uint8_t tag = r->U1();
    switch (tag) {
    case 'B': case 'C': case 'I': case 'S': case 'Z': {
        // All five tags draw on an int constant, and the stored tag alone keeps the types apart.
        // The high word repeats the sign: -2 becomes 0xFFFFFFFE and 0xFFFFFFFF, while 5 becomes 5
        // and 0.
        int32_t v = static_cast<int32_t>(ConstantOf(parse, parse->Number(r), ooCONST_INTEGER));
        value->fPayload[0] = static_cast<uint32_t>(v);
        value->fPayload[1] = v < 0 ? 0xFFFFFFFFu : 0;
        break;
    }
    case 'D': case 'J': {
        uint16_t index = parse->Number(r);
        // The result is dropped: the call is there to hold the entry to the kind the tag asks for,
        // before both words are taken from it and the entry after it.
        ConstantOf(parse, index, tag == 'D' ? ooCONST_DOUBLE : ooCONST_LONG);
        value->fPayload[0] = parse->fClass->fConstants[index];
        value->fPayload[1] = parse->fClass->fConstants[index + 1];
        break;
    }
    case 'F': {
        // The bits become a float first and are then widened by value: 1.0f is 0x3F800000, and the
        // stored double has 0 in word 0 and 0x3FF00000 in word 1.
        uint32_t bits = ConstantOf(parse, parse->Number(r), ooCONST_FLOAT);
        float f;
        std::memcpy(&f, &bits, 4);
        double d = f;
        std::memcpy(value->fPayload, &d, 8);
        break;
    }
    case 's': case 'c':
        value->fPayload[0] = AnnotationText(parse, r);
        break;
    case 'e':
        value->fPayload[0] = AnnotationText(parse, r);
        value->fPayload[1] = AnnotationText(parse, r);
        break;
    case '@':
        // The packed form has no nested annotation values.
        if (parse->fPacked) ThrowClassFormatError();
        // The tag goes in before the nested parse. If that fails, the slot reads as '@' with a
        // null pointer, which FreeAnnotation accepts.
        value->fTag = tag;
        value->fPayload[0] = reinterpret_cast<uint32_t>(ParseAnnotation(parse, r));
        return;
    case '[': {
        uint16_t count = parse->Number(r);
        // Tag and count are stored before the elements exist, so a failure in Need or in the
        // allocation leaves a count with a null pointer; FreeElementValue tests that pointer
        // before it walks the elements.
        value->fTag = tag;
        value->fPayload[1] = count;
        if (count == 0) return;
        // Each element takes at least three bytes (two packed): a count past the body is
        // refused before anything is allocated for it.
        r->Need((parse->fPacked ? 2u : 3u) * count);
        ooElementValue* elements = static_cast<ooElementValue*>(ClearedBuffer(12u * count));
        // The block is hooked into the slot before its elements are read. If the element at index
        // 2 of 5 fails, a release of this value still reaches elements 0 and 1, and finds tag 0 in
        // 3 and 4.
        value->fPayload[0] = reinterpret_cast<uint32_t>(elements);
        for (uint16_t i = 0; i < count; ++i) ParseElementValue(parse, r, &elements[i]);
        return;
    }
    default:
        ThrowClassFormatError();
    }
    value->fTag = tag;
}

namespace {
ooAnnotation* ParseAnnotation(ooClassFileParse* parse, ooClassFileReader* r) {
    // The type and pair count are read and held against the body before the block is made, so a
    // bad index or count fails with nothing allocated here. Two pairs give a block of 8 + 16 * 2 =
    // 40 bytes.
    ooString* type = parse->Text(parse->Number(r));
    uint16_t pairs = parse->Number(r);
    r->Need((parse->fPacked ? 3u : 5u) * pairs);  // a name index and the smallest element value each
    ooAnnotation* annotation = static_cast<ooAnnotation*>(ClearedBuffer(ooAnnotation::SizeFor(pairs)));
    annotation->fTypeName = type;
    annotation->fPairCount = pairs;
    for (uint16_t i = 0; i < pairs; ++i) {
        annotation->fPairs[i].fName = parse->Text(parse->Number(r));
        ParseElementValue(parse, r, &annotation->fPairs[i].fValue);
    }
    return annotation;
}
}  // namespace

// An empty list comes back as null, the same as no list. Three annotations need at least 12 more
// bytes, or 6 packed, and give a block of 4 + 4 * 3 = 16 bytes.
ooAnnotationList* ParseAnnotationList(ooClassFileParse* parse, ooClassFileReader* r) {
    uint16_t count = parse->Number(r);
    if (count == 0) return nullptr;
    r->Need((parse->fPacked ? 2u : 4u) * count);  // a type index and a pair count each
    ooAnnotationList* list = static_cast<ooAnnotationList*>(ClearedBuffer(ooAnnotationList::SizeFor(count)));
    list->fCount = count;
    for (uint16_t i = 0; i < count; ++i) list->fItems[i] = ParseAnnotation(parse, r);
    return list;
}

ooAnnotationList** ParseParameterAnnotations(ooClassFileParse* parse, ooClassFileReader* r, uint8_t* count) {
    // The block holds one list pointer per parameter but not their number, so the count goes out
    // to the caller, who must keep it for the release. A parameter without annotations still has
    // its own count of 0 in the body, hence the minimum of two bytes each, or one packed.
    uint8_t p = r->U1();
    *count = p;
    if (p == 0) return nullptr;
    r->Need((parse->fPacked ? 1u : 2u) * p);
    ooAnnotationList** lists = static_cast<ooAnnotationList**>(ClearedBuffer(4u * p));
    for (uint8_t i = 0; i < p; ++i) lists[i] = ParseAnnotationList(parse, r);
    return lists;
}

// Annotations attached to a slot that must still be empty. A list that fails part-way is
// not yet in its slot; the lists already kept belong to the class.
void StoreList(void** slot, ooAnnotationList* list) {
    // A null list leaves the slot empty, so an attribute with no annotations does not use it up
    // and a later one can still be stored. A second non-empty list is refused, and freed first
    // because nothing else holds it.
    if (list == nullptr) return;
    if (*slot != nullptr) {
        FreeAnnotationList(list);
        ThrowClassFormatError();
    }
    *slot = list;
}

namespace {
// Callers pass the signature already present, so a duplicate or a wrong length is refused before
// they add a record to the class.
ooString* SignatureOf(ooClassFileParse* parse, ooClassFileReader* r, ooString* present) {
    if (r->Left() != 2 || present != nullptr) ThrowClassFormatError();
    return parse->Utf8(r->U2());
}

void RequireLength(ooClassFileReader* r, uint32_t length) {
    if (r->Left() != length) ThrowClassFormatError();
}

// Looks without adding. Null covers both a class with no extra attributes and a field that has no
// record.
FieldAnnotationInfo* FieldNode(ooJClass* cls, ooField* field) {
    if (cls->fExtraAttributes != nullptr)
        for (FieldAnnotationInfo* n = cls->fExtraAttributes->fFields; n != nullptr; n = n->fNext)
            if (n->fField == field) return n;
    return nullptr;
}

MethodAnnotationInfo* MethodNode(ooJClass* cls, ooMethod* method) {
    if (cls->fExtraAttributes != nullptr)
        for (MethodAnnotationInfo* n = cls->fExtraAttributes->fMethods; n != nullptr; n = n->fNext)
            if (n->fMethod == method) return n;
    return nullptr;
}

}  // namespace

FieldAnnotationInfo* GetOrAddFieldAnnotationInfo(ooJClass* cls, ooField* field) {
    FieldAnnotationInfo* node = FieldNode(cls, field);
    return node != nullptr ? node : AddFieldAnnotationInfo(cls, field);
}

MethodAnnotationInfo* GetOrAddMethodAnnotationInfo(ooJClass* cls, ooMethod* method) {
    MethodAnnotationInfo* node = MethodNode(cls, method);
    return node != nullptr ? node : AddMethodAnnotationInfo(cls, method);
}

namespace {
// A row is four 2-byte values, so at least 10 bytes are needed: the count and one row. A bare
// count of 0 is therefore refused. Bytes past the rows are let through, and ParseClassAttributes
// steps over them.
void ParseInnerClasses(ooClassFileParse* parse, ooClassFileReader* r) {
    ooJClass* cls = parse->fClass;
    if (r->Left() <= 9) ThrowClassFormatError();
    uint16_t n = r->U2();
    if (r->Left() < 8u * n) ThrowClassFormatError();
    // A second table replaces the first.
    if (cls->fInnerClasses != nullptr) {
        // The pointer and count are cleared before the new rows are made, so a failure there does
        // not leave the class pointing at the freed table.
        NativeFree(cls->fInnerClasses);
        cls->fInnerClasses = nullptr;
        cls->fInnerClassCount = 0;
    }
    ooInnerClass* rows = NewInnerClasses(cls, n);
    for (uint16_t i = 0; i < n; ++i) {
        rows[i].fInnerName = parse->ClassName(r->U2());
        rows[i].fOuterName = parse->OptionalClassName(r->U2());
        uint16_t simple = r->U2();
        // An index of 0 marks an anonymous class, which has no simple name.
        rows[i].fSimpleName = simple == 0 ? nullptr : parse->Utf8(simple);
        rows[i].fAccessFlags = r->U2();
        // The row that describes the class being parsed carries the flags it was declared with
        // inside its outer class, such as private or static, which the access flags of a class
        // file's header cannot express.
        if (rows[i].fInnerName == cls->fName) SetClassAccessFlags(cls, rows[i].fAccessFlags);
    }
    cls->fInnerClassCount = n;
}

// Names are matched by address, which needs equal text to share one string object. An unknown
// name, or invisible annotations while the option is off, is left unread for ParseClassAttributes
// to step over.
void ParseClassAttribute(ooClassFileParse* parse, ooClassFileReader* r, ooString* name) {
    ooJClass* cls = parse->fClass;
    ooNameSpace* ns = parse->fNameSpace;
    if (name == ns->fAttrib_SourceFile || name == ns->fAttrib_SourceDir ||
        name == ns->fAttrib_AbsoluteSourcePath) {
        RequireLength(r, 2);
        // The absolute path is checked like the other two but kept nowhere.
        ooString* text = parse->Utf8(r->U2());
        if (name == ns->fAttrib_SourceFile) ooClass::DebugInfo(cls)->fSourceFile = text;
        else if (name == ns->fAttrib_SourceDir) ooClass::DebugInfo(cls)->fSourceDir = text;
    } else if (name == ns->fAttrib_InnerClasses) {
        ParseInnerClasses(parse, r);
    } else if (name == ns->fAttrib_Deprecated) {
        RequireLength(r, 0);
        cls->fFlags |= ooDEPRECATED;
    } else if (name == ns->fAttrib_Synthetic) {
        RequireLength(r, 0);
    } else if (name == ns->fAttrib_EnclosingMethod) {
        RequireLength(r, 4);
        uint16_t classIndex = r->U2();
        uint16_t methodIndex = r->U2();
        // Both lookups are made for their checks, before the raw pool indexes are kept. A method
        // index of 0 is allowed and means that no method directly encloses the class.
        parse->ClassName(classIndex);
        if (methodIndex != 0) parse->Entry(methodIndex, ooCONST_NAMEANDTYPE);
        cls->fEnclosingClassIndex = classIndex;
        cls->fEnclosingMethodIndex = methodIndex;
    } else if (name == ns->fAttrib_Signature) {
        ooString* present = cls->fExtraAttributes ? cls->fExtraAttributes->fSignature : nullptr;
        ooString* signature = SignatureOf(parse, r, present);
        ClassAnnotationInfoOf(cls)->fSignature = signature;
    } else if (name == ns->fAttrib_RuntimeVisibleAnnotations ||
               (name == ns->fAttrib_RuntimeInvisibleAnnotations && gCmdLineArgs.fInvisible)) {
        ooAnnotationList* list = ParseAnnotationList(parse, r);
        // Nothing holds the list yet, so it is freed before the throw. An empty list returns
        // before the class's annotation record is asked for.
        if (r->Left() != 0) {
            FreeAnnotationList(list);
            ThrowClassFormatError();
        }
        if (list == nullptr) return;
        ClassAnnotationInfo* info = ClassAnnotationInfoOf(cls);
        StoreList(name == ns->fAttrib_RuntimeVisibleAnnotations ? &info->fVisible : &info->fInvisible, list);
    }
}

// An annotation list that must fill the attribute body exactly.
ooAnnotationList* WholeAnnotationList(ooClassFileParse* parse, ooClassFileReader* r) {
    // Left-over bytes mean that the counts and the attribute length disagree. The caller never
    // sees the list in that case, so it is freed here.
    ooAnnotationList* list = ParseAnnotationList(parse, r);
    if (r->Left() != 0) {
        FreeAnnotationList(list);
        ThrowClassFormatError();
    }
    return list;
}
}  // namespace

void ParseClassAttributes(ooClassFileParse* parse, ooClassFileReader* r) {
    for (uint16_t count = r->U2(); count != 0; --count) {
        ooString* name = parse->Utf8(r->U2());
        uint32_t length = r->U4();
        ooClassFileReader body = r->Sub(length);
        ParseClassAttribute(parse, &body, name);
        // Padding behind what a handler read (an InnerClasses table longer than its rows)
        // belongs to this attribute, never to the next.
        r->fCursor = body.fEnd;
    }
}

// True means the attribute was dealt with, even if its list was empty. False means the name is not
// handled here, nothing has been read, and the caller must step over the body.
bool ParseFieldAttribute(ooClassFileParse* parse, ooClassFileReader* r, ooString* name, ooField* field) {
    ooJClass* cls = parse->fClass;
    ooNameSpace* ns = parse->fNameSpace;
    if (name == ns->fAttrib_Deprecated || name == ns->fAttrib_Synthetic) {
        RequireLength(r, 0);
        // ooDEPRECATED shares its bit with the class flag of that name.
        field->fFlags |= name == ns->fAttrib_Deprecated ? uint16_t(ooDEPRECATED) : uint16_t(ooSYNTHETIC);
    } else if (name == ns->fAttrib_ActualAccessFlags) {
        RequireLength(r, 2);
        r->Skip(2);
    } else if (name == ns->fAttrib_Signature) {
        FieldAnnotationInfo* node = FieldNode(cls, field);
        ooString* signature = SignatureOf(parse, r, node ? node->fSignature : nullptr);
        GetOrAddFieldAnnotationInfo(cls, field)->fSignature = signature;
    } else if (name == ns->fAttrib_RuntimeVisibleAnnotations ||
               (name == ns->fAttrib_RuntimeInvisibleAnnotations && gCmdLineArgs.fInvisible)) {
        ooAnnotationList* list = WholeAnnotationList(parse, r);
        if (list == nullptr) return true;
        FieldAnnotationInfo* node = GetOrAddFieldAnnotationInfo(cls, field);
        StoreList(name == ns->fAttrib_RuntimeVisibleAnnotations ? &node->fVisible : &node->fInvisible, list);
    } else {
        return false;
    }
    return true;
}

void ParseExceptionsAttribute(ooClassFileParse* parse, ooClassFileReader* r, ooMethod* method) {
    uint16_t n = r->U2();
    // The bytes are demanded before AddThrowsList runs, so a count of 65535 over a short body
    // fails without a record being added.
    r->Need(2u * n);
    ThrowsList* node = AddThrowsList(parse->fClass, method, n);
    for (uint16_t i = 0; i < n; ++i) node->fClassNames[i] = parse->ClassName(r->U2());
}

// Keeps the same contract as ParseFieldAttribute. Unlike a field, a method gets no flag from
// Deprecated or Synthetic; only their zero length is checked.
bool ParseMethodAttribute(ooClassFileParse* parse, ooClassFileReader* r, ooString* name, ooMethod* method) {
    ooJClass* cls = parse->fClass;
    ooNameSpace* ns = parse->fNameSpace;
    if (name == ns->fAttrib_Exceptions) {
        ParseExceptionsAttribute(parse, r, method);
    } else if (name == ns->fAttrib_Deprecated || name == ns->fAttrib_Synthetic) {
        RequireLength(r, 0);
    } else if (name == ns->fAttrib_ActualAccessFlags) {
        RequireLength(r, 2);
        r->Skip(2);
    } else if (name == ns->fAttrib_Signature) {
        MethodAnnotationInfo* node = MethodNode(cls, method);
        ooString* signature = SignatureOf(parse, r, node ? node->fSignature : nullptr);
        GetOrAddMethodAnnotationInfo(cls, method)->fSignature = signature;
    } else if (name == ns->fAttrib_AnnotationDefault) {
        MethodAnnotationInfo* node = GetOrAddMethodAnnotationInfo(cls, method);
        if (node->fAnnotationDefault != nullptr) ThrowClassFormatError();
        ooElementValue* value = static_cast<ooElementValue*>(NativeAlloc(sizeof(ooElementValue)));
        std::memset(value, 0, sizeof *value);
        // The value hangs on the method's record before it is parsed, so FreeClassAnnotations can
        // still find it when the parse fails or bytes are left over. It comes from NativeAlloc and
        // goes back through NativeFree, while blocks inside it use NativeFreeBuffer.
        node->fAnnotationDefault = value;
        ParseElementValue(parse, r, value);
        if (r->Left() != 0) ThrowClassFormatError();
    } else if (name == ns->fAttrib_RuntimeVisibleAnnotations ||
               (name == ns->fAttrib_RuntimeInvisibleAnnotations && gCmdLineArgs.fInvisible)) {
        ooAnnotationList* list = WholeAnnotationList(parse, r);
        if (list == nullptr) return true;
        MethodAnnotationInfo* node = GetOrAddMethodAnnotationInfo(cls, method);
        StoreList(name == ns->fAttrib_RuntimeVisibleAnnotations ? &node->fVisible : &node->fInvisible, list);
    } else if (name == ns->fAttrib_RuntimeVisibleParameterAnnotations ||
               (name == ns->fAttrib_RuntimeInvisibleParameterAnnotations && gCmdLineArgs.fInvisible)) {
        bool visible = name == ns->fAttrib_RuntimeVisibleParameterAnnotations;
        uint8_t count = 0;
        ooAnnotationList** lists = ParseParameterAnnotations(parse, r, &count);
        // On both refusals below, the lists still belong to this function and are freed with the
        // count just read. Once accepted, pointer and count are stored together, as the release
        // needs both.
        if (r->Left() != 0) {
            FreeParameterAnnotations(lists, count);
            ThrowClassFormatError();
        }
        if (lists == nullptr) return true;
        MethodAnnotationInfo* node = GetOrAddMethodAnnotationInfo(cls, method);
        void** slot = visible ? &node->fVisibleParameters : &node->fInvisibleParameters;
        if (*slot != nullptr) {
            FreeParameterAnnotations(lists, count);
            ThrowClassFormatError();
        }
        *slot = lists;
        (visible ? node->fVisibleParameterCount : node->fInvisibleParameterCount) = count;
    } else {
        return false;
    }
    return true;
}

void FreeAnnotationList(ooAnnotationList* list) {
    if (list == nullptr) return;
    for (uint16_t i = 0; i < list->fCount; ++i) FreeAnnotation(list->fItems[i]);
    NativeFreeBuffer(list);
}

// Releases the lists and default values but leaves the field and method records and their
// signatures in place. The pointers are set to null afterwards, so a second call finds nothing to
// free; the parameter counts stay, but FreeParameterAnnotations returns on a null block before
// using them.
void FreeClassAnnotations(ooJClass* cls) {
    ClassAnnotationInfo* info = cls->fExtraAttributes;
    if (info == nullptr) return;
    FreeAnnotationList(static_cast<ooAnnotationList*>(info->fVisible));
    FreeAnnotationList(static_cast<ooAnnotationList*>(info->fInvisible));
    info->fVisible = info->fInvisible = nullptr;
    for (FieldAnnotationInfo* n = info->fFields; n != nullptr; n = n->fNext) {
        FreeAnnotationList(static_cast<ooAnnotationList*>(n->fVisible));
        FreeAnnotationList(static_cast<ooAnnotationList*>(n->fInvisible));
        n->fVisible = n->fInvisible = nullptr;
    }
    for (MethodAnnotationInfo* n = info->fMethods; n != nullptr; n = n->fNext) {
        FreeAnnotationList(static_cast<ooAnnotationList*>(n->fVisible));
        FreeAnnotationList(static_cast<ooAnnotationList*>(n->fInvisible));
        FreeParameterAnnotations(n->fVisibleParameters, n->fVisibleParameterCount);
        FreeParameterAnnotations(n->fInvisibleParameters, n->fInvisibleParameterCount);
        if (n->fAnnotationDefault != nullptr) {
            FreeElementValue(static_cast<ooElementValue*>(n->fAnnotationDefault));
            NativeFree(n->fAnnotationDefault);
        }
        n->fVisible = n->fInvisible = n->fVisibleParameters = n->fInvisibleParameters = nullptr;
        n->fAnnotationDefault = nullptr;
    }
}

// Primitive and array classes are turned away before the cast, because FieldNode reads a member of
// ooJClass. Null also means that the field has no record.
FieldAnnotationInfo* GetFieldAnnotationInfo(ooField* field) {
    ooClass* cls = field->fClass;
    if (cls == nullptr || cls->IsPrimitive() || cls->IsArrayClass()) return nullptr;
    return FieldNode(static_cast<ooJClass*>(cls), field);
}

MethodAnnotationInfo* GetMethodAnnotationInfo(ooMethod* method) {
    ooClass* cls = method->fClass;
    if (cls == nullptr || cls->IsPrimitive() || cls->IsArrayClass()) return nullptr;
    return MethodNode(static_cast<ooJClass*>(cls), method);
}
