// The exception factories the object model raises through: one per throwable class. A
// factory only makes the object; it never throws, and before the VM's exceptions are
// ready it makes nothing and returns null.
//
// ThrowVMException throws what a factory made. When the factory made nothing, the throw
// still happens, with the tag "const char*" and the throwable's class name as text, so a
// failure is never lost and never delivered as a null exception object.
#ifndef OO_VM_EXCEPTIONS_H
#define OO_VM_EXCEPTIONS_H

struct ooObject;
struct ooString;

ooObject* NewInternalError(const char* where, int line);
ooObject* NewOutOfMemoryError();
ooObject* NewNullPointerException();
ooObject* NewIllegalArgumentException();
ooObject* NewIndexOutOfBoundsException();
ooObject* NewStringIndexOutOfBoundsException();
ooObject* NewArrayIndexOutOfBoundsException();
ooObject* NewNegativeArraySizeException();
ooObject* NewArrayStoreException();
ooObject* NewIllegalMonitorStateException();
ooObject* NewUTFDataFormatException();
ooObject* NewUTFDataFormatExceptionWithMessage(ooString* message);
ooObject* NewInstantiationError(ooString* className);
ooObject* NewClassCastException(ooString* detail);
ooObject* NewCloneNotSupportedException(ooString* className);
// The text (or null: none) becomes the detail message.
ooObject* NewVerifyError(const char* detail);
ooObject* NewClassFormatError(const char* detail);
// The class's internal name is the detail message.
ooObject* NewClassCircularityError(ooString* className);
// The internal class name is the message.
ooObject* NewNoClassDefFoundError(const char* internalName);
// The class name (UTF-8) is the message; null before the exception classes are ready.
ooObject* NewClassNotFoundException(const char* name);

// The tag of a C text thrown in place of an exception object the factories could not make.
extern const char kThrowTagConstText[];  // "const char*"

// Throws the factory's object, or the class name as text when it made none.
[[noreturn]] void ThrowVMException(ooObject* exception, const char* text);

#define OO_THROW_NEW(factory, className) ThrowVMException(factory, className)

#endif  // OO_VM_EXCEPTIONS_H
