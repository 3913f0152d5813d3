// Class names as Java code hands them to the natives: the syntax check and the
// conversion of a binary name ("a.b.C") to the internal form ("a/b/C") in a buffer.
#ifndef OO_CLASS_NAME_TEXT_H
#define OO_CLASS_NAME_TEXT_H

#include <cstdint>

struct ooString;

// Whether the string is a well-formed class name: "java/lang/String", an array descriptor
// such as "[I" or "[[Ljava/lang/String;", and with allowDots also "java.lang.String".
// Separators may not be mixed, doubled or come last; each name part starts like a Java
// identifier.
bool IsValidClassNameString(ooString* name, bool allowDots);

// The name in internal form, in a 256-byte buffer on the caller's stack or, for a longer
// name, in a heap block released by the destructor. Text() is null when no block could be
// had. The destructor runs only on a normal return: callers release it before throwing.
class ooConvertedClassName {
public:
    explicit ooConvertedClassName(ooString* name);
    ~ooConvertedClassName() { Release(); }
    ooConvertedClassName(const ooConvertedClassName&) = delete;
    ooConvertedClassName& operator=(const ooConvertedClassName&) = delete;

    const char* Text() const { return fText; }
    void Release();

private:
    char fBuffer[256];
    char* fText;
};

#endif  // OO_CLASS_NAME_TEXT_H
