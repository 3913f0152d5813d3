// The exception factories: one per throwable class the VM raises itself. A factory only
// makes the object (class through its well-known row, detail message stored in
// java/lang/Throwable.detailMessage); it never throws it, and exceptions raised while it
// works (a failed allocation, a class that cannot be loaded) propagate to the caller's
// try frame. Until InitVMExceptions has preallocated its four exceptions a factory makes
// nothing and returns what NewInternalError returns then: null.
//
// C texts become detail strings either as 8-bit text (one character per byte) or as
// UTF-8, fixed per factory; a Java string argument is stored as that very object.
// "optional": no message when the argument is null.
//
// ThrowVMException throws what a factory made. When the factory made nothing, the throw
// still happens, with the tag "const char*" and the throwable's class name as text, so a
// failure is never lost and never delivered as a null exception object.
#ifndef OO_VM_EXCEPTIONS_H
#define OO_VM_EXCEPTIONS_H

#include <cstddef>

struct ooClass;
struct ooMethod;
struct ooObject;
struct ooString;

// Start-up: loads the core exception classes and preallocates InternalError,
// OutOfMemoryError, StackOverflowError and ArrayIndexOutOfBoundsException. When they
// cannot all be made it rethrows what stopped it, so that start-up fails rather than run
// with factories that make nothing.
void InitVMExceptions();

// The process-wide state behind the factories.
struct ooException {
    static bool sReady;
    static ooObject* sInternalError;
    static ooObject* sOutOfMemoryError;
    static ooObject* sStackOverflowError;
    static ooObject* sArrayIndexOutOfBoundsException;
    static void (*sOutOfMemoryHandler)();
    static const size_t kLastNoClassDefErrorSize = 100;
    static char sLastNoClassDefError[kLastNoClassDefErrorSize];

    // The class name of the last NoClassDefFoundError (at most 99 bytes), or null.
    static const char* GetLastNoClassDefError();
};

// Without detail.
ooObject* NewInternalError(const char* where, int line);  // both arguments are ignored
ooObject* NewOutOfMemoryError();  // calls the out-of-memory handler first
ooObject* GetPreallocatedOutOfMemoryError();  // the handler, then the preallocated one
ooObject* NewStackOverflowError();
ooObject* NewInterruptedException();
ooObject* NewNullPointerException();
ooObject* NewVirtualMachineError();
ooObject* NewIllegalArgumentException();
ooObject* NewIllegalThreadStateException();
ooObject* NewIndexOutOfBoundsException();
ooObject* NewStringIndexOutOfBoundsException();
ooObject* NewArrayIndexOutOfBoundsException();
ooObject* NewNegativeArraySizeException();
ooObject* NewLinkageError();
ooObject* NewIOException();
ooObject* NewInterruptedIOException();
ooObject* NewIllegalMonitorStateException();
ooObject* NewArrayStoreException();
ooObject* NewIllegalMonitorStateException();
ooObject* NewUTFDataFormatException();
ooObject* NewDataFormatException();
// The interned "/ by zero", the same string object every time.
ooObject* NewArithmeticException();

// Optional 8-bit C text.
ooObject* NewClassFormatError(const char* detail);
ooObject* NewVerifyError(const char* detail);

// Optional UTF-8 C text.
ooObject* NewNoClassDefFoundError(const char* internalName);  // also records the name
ooObject* NewClassNotFoundException(const char* className);
// For a class the VM looked for under its internal name: the message names it as Java
// does, in binary form ("a.b.C").
ooObject* NewClassNotFoundExceptionForInternalName(const char* internalName);
ooObject* NewIllegalAccessException(const char* detail);
ooObject* NewIllegalAccessError(const char* detail);
ooObject* NewIncompatibleClassChangeError(const char* detail);
ooObject* NewAbstractMethodError(const char* detail);
ooObject* NewSecurityException(const char* detail);
ooObject* NewIOExceptionWithMessage(const char* detail);
ooObject* NewUnknownHostException(const char* detail);
ooObject* NewConnectException(const char* detail);
ooObject* NewBindException(const char* detail);
ooObject* NewNoRouteToHostException(const char* detail);
ooObject* NewProtocolException(const char* detail);
// Made through their (Ljava/lang/String;)V constructor with the UTF-8 text or null.
ooObject* NewSocketTimeoutException(const char* detail);
ooObject* NewSocketException(const char* detail);

// A Java string stored as the detail (may be null).
ooObject* NewNoClassDefFoundErrorFromString(ooString* className);  // also records the name
ooObject* NewClassCircularityError(ooString* className);
ooObject* NewIncompatibleClassChangeErrorFromString(ooString* detail);
ooObject* NewInstantiationError(ooString* className);
ooObject* NewInstantiationException(ooString* detail);
ooObject* NewNumberFormatException(ooString* detail);
ooObject* NewFileNotFoundException(ooString* detail);
ooObject* NewCloneNotSupportedException(ooString* className);
ooObject* NewClassCastException(ooString* detail);
// Made through their (Ljava/lang/String;)V constructor.
ooObject* NewUTFDataFormatExceptionWithMessage(ooString* message);
ooObject* NewTypeNotFoundException(ooString* message);
ooObject* NewAnnotationFormatError(ooString* message);

// Member texts (see ooExceptionMessages.h).
ooObject* NewNoSuchMethodError(const char* className, const char* member, const char* signature);
ooObject* NewNoSuchMethodException(const char* className, const char* member);
ooObject* NewNoSuchFieldError(const char* className, const char* field);
ooObject* NewNoSuchFieldException(const char* className, const char* field);
ooObject* NewAbstractMethodErrorForMember(const char* className, const char* member);
// The method's class name, a dot, its name and its signature.
ooObject* NewUnsatisfiedLinkErrorForMethod(ooMethod* method);
// The forms member lookup uses: the class's name and the interned member texts.
ooObject* NewNoSuchMethodError(ooClass* cls, ooString* name, ooString* signature);
ooObject* NewNoSuchFieldError(ooClass* cls, ooString* name);
// Both given: "class.reason"; otherwise the reason string object (may be null).
ooObject* NewInvalidClassException(const char* className, ooString* reason);

// Exceptions with a cause.
// The throwable goes into ExceptionInInitializerError.exception; no message.
ooObject* NewExceptionInInitializerError(ooObject* thrown);
ooObject* NewEnumConstantNotPresentException(ooClass* enumClass, ooString* constant);
// Either given: the (Throwable, String) constructor; both null: (Throwable) with null.
ooObject* NewInvocationTargetException(ooObject* target, ooString* message);

// Throws the factory's object, or the class name as text when it made none.
[[noreturn]] void ThrowVMException(ooObject* exception, const char* text);
// Throws a new InternalError (where names the place; it is not part of the message).
[[noreturn]] void ThrowInternalError(const char* where);

#define OO_THROW_NEW(factory, className) ThrowVMException(factory, className)

#endif  // OO_VM_EXCEPTIONS_H
