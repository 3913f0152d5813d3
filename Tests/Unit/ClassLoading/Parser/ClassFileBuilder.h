// Writes small class files for parser tests: a constant pool that grows as entries are
// asked for, members with raw attributes, and the class attributes.
#ifndef CLASS_FILE_BUILDER_H
#define CLASS_FILE_BUILDER_H

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// Multi-byte values are appended to these vectors high byte first, the order of the class-file
// format, whatever the byte order of the host.
typedef std::vector<uint8_t> Bytes;

inline void Put1(Bytes* b, uint32_t v) { b->push_back(static_cast<uint8_t>(v)); }
// Only the low 16 bits survive, because Put1 narrows each part to a byte: 0x12345 is written as
// 0x23, 0x45.
inline void Put2(Bytes* b, uint32_t v) {
    Put1(b, v >> 8);
    Put1(b, v);
}
inline void Put4(Bytes* b, uint32_t v) {
    Put2(b, v >> 16);
    Put2(b, v);
}
inline void Append(Bytes* b, const Bytes& more) { b->insert(b->end(), more.begin(), more.end()); }

// Callers ask for pool indexes while they compose members and attributes; each request for a new
// entry appends to fPool at once, and Build joins the pool with the rest. Entries are never moved
// or removed, so an index stays good across several Build calls and the public fields may be
// changed between them. Only Utf8 shares entries: two calls of Class with one name give two Class
// entries over one Utf8 entry.
class ClassFileBuilder {
public:
    struct Member {
        uint16_t fAccess;
        std::string fName;
        std::string fDescriptor;
        std::vector<Bytes> fAttributes;
    };

    std::string fName = "t/T";
    std::string fSuper = "java/lang/Object";  // empty: no superclass
    uint16_t fAccess = 0x21;
    uint16_t fMajor = 50;
    std::vector<std::string> fInterfaces;
    std::vector<Member> fFields;
    std::vector<Member> fMethods;
    std::vector<Bytes> fClassAttributes;

    // The text's bytes are written as they stand, so they must already have the encoding the class
    // file needs, and at most 65535 of them fit the two-byte length.
    uint16_t Utf8(const std::string& text) {
        auto found = fUtf8.find(text);
        if (found != fUtf8.end()) return found->second;
        Put1(&fPool, 1);
        Put2(&fPool, static_cast<uint32_t>(text.size()));
        fPool.insert(fPool.end(), text.begin(), text.end());
        return fUtf8[text] = fCount++;
    }
    // A Utf8 entry of raw bytes, always a new entry.
    uint16_t RawUtf8(const Bytes& bytes) {
        Put1(&fPool, 1);
        Put2(&fPool, static_cast<uint32_t>(bytes.size()));
        Append(&fPool, bytes);
        return fCount++;
    }
    uint16_t Class(const std::string& name) { return Ref1(7, Utf8(name)); }
    uint16_t String(const std::string& text) { return Ref1(8, Utf8(text)); }
    uint16_t Integer(int32_t v) { return Word(3, static_cast<uint32_t>(v)); }
    uint16_t Float(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        return Word(4, bits);
    }
    // Takes two index slots, see Wide.
    uint16_t Long(int64_t v) { return Wide(5, static_cast<uint64_t>(v)); }
    uint16_t Double(double d) {
        uint64_t bits;
        std::memcpy(&bits, &d, 8);
        return Wide(6, bits);
    }
    uint16_t NameAndType(const std::string& name, const std::string& descriptor) {
        // The order in which the two arguments are evaluated is unspecified, so a test should ask
        // Utf8 for the indexes of the name and descriptor and not count on which comes first.
        return Ref2(12, Utf8(name), Utf8(descriptor));
    }
    uint16_t Fieldref(const std::string& cls, const std::string& name, const std::string& descriptor) {
        return Ref2(9, Class(cls), NameAndType(name, descriptor));
    }
    // The next free index, one above the last slot in use; this is also the count that Build
    // writes in the header, since entry 0 does not exist.
    uint16_t Count() const { return fCount; }

    Bytes Attribute(const std::string& name, const Bytes& body) {
        Bytes b;
        Put2(&b, Utf8(name));
        Put4(&b, static_cast<uint32_t>(body.size()));
        Append(&b, body);
        return b;
    }
    // A Code attribute with no handlers; the sub-attributes come whole.
    Bytes Code(const Bytes& code, uint16_t maxLocals, const std::vector<Bytes>& sub = {},
               const Bytes& handlers = Bytes{0, 0}) {
        Bytes body;
        // The operand stack limit is 4 for every body, so code passed in must not go deeper.
        Put2(&body, 4);
        Put2(&body, maxLocals);
        Put4(&body, static_cast<uint32_t>(code.size()));
        Append(&body, code);
        Append(&body, handlers);
        Put2(&body, static_cast<uint32_t>(sub.size()));
        for (const Bytes& s : sub) Append(&body, s);
        return Attribute("Code", body);
    }
    // A method with a body of a plain return.
    Member& Method(uint16_t access, const std::string& name, const std::string& descriptor,
                   bool withCode = true) {
        fMethods.push_back({access, name, descriptor, {}});
        if (withCode) fMethods.back().fAttributes.push_back(Code({0xB1}, 255));
        return fMethods.back();
    }
    Member& Field(uint16_t access, const std::string& name, const std::string& descriptor) {
        fFields.push_back({access, name, descriptor, {}});
        return fFields.back();
    }

    // The part behind the pool is written to its own buffer first, because naming the class, its
    // interfaces and members still adds entries. Pool and count are final only after that loop.
    // Each call adds new Class entries, so a second Build gives a larger pool with the earlier
    // indexes unchanged.
    Bytes Build() {
        uint16_t thisIndex = Class(fName);
        // Index 0 stands for no superclass.
        uint16_t superIndex = fSuper.empty() ? 0 : Class(fSuper);
        std::vector<uint16_t> interfaces;
        for (const std::string& i : fInterfaces) interfaces.push_back(Class(i));
        Bytes rest;
        Put2(&rest, fAccess);
        Put2(&rest, thisIndex);
        Put2(&rest, superIndex);
        Put2(&rest, static_cast<uint32_t>(interfaces.size()));
        for (uint16_t i : interfaces) Put2(&rest, i);
        for (std::vector<Member>* members : {&fFields, &fMethods}) {
            Put2(&rest, static_cast<uint32_t>(members->size()));
            for (const Member& m : *members) {
                Put2(&rest, m.fAccess);
                Put2(&rest, Utf8(m.fName));
                Put2(&rest, Utf8(m.fDescriptor));
                Put2(&rest, static_cast<uint32_t>(m.fAttributes.size()));
                for (const Bytes& a : m.fAttributes) Append(&rest, a);
            }
        }
        Put2(&rest, static_cast<uint32_t>(fClassAttributes.size()));
        for (const Bytes& a : fClassAttributes) Append(&rest, a);
        Bytes out;
        Put4(&out, 0xCAFEBABE);
        Put2(&out, 0);
        Put2(&out, fMajor);
        Put2(&out, fCount);
        Append(&out, fPool);
        Append(&out, rest);
        return out;
    }

private:
    uint16_t Ref1(uint8_t tag, uint16_t index) {
        Put1(&fPool, tag);
        Put2(&fPool, index);
        return fCount++;
    }
    uint16_t Ref2(uint8_t tag, uint16_t first, uint16_t second) {
        Put1(&fPool, tag);
        Put2(&fPool, first);
        Put2(&fPool, second);
        return fCount++;
    }
    uint16_t Word(uint8_t tag, uint32_t v) {
        Put1(&fPool, tag);
        Put4(&fPool, v);
        return fCount++;
    }
    // A long or double fills two slots, though only one entry is written: with fCount at 5 it
    // returns 5, and the next entry gets 7.
    uint16_t Wide(uint8_t tag, uint64_t v) {
        Put1(&fPool, tag);
        Put4(&fPool, static_cast<uint32_t>(v >> 32));
        Put4(&fPool, static_cast<uint32_t>(v));
        uint16_t index = fCount;
        fCount = static_cast<uint16_t>(fCount + 2);
        return index;
    }

    Bytes fPool;
    // Starts at 1 because index 0 is reserved in the class-file format.
    uint16_t fCount = 1;
    std::map<std::string, uint16_t> fUtf8;
};

#endif  // CLASS_FILE_BUILDER_H
