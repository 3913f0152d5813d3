// The detail texts of the exceptions the VM raises, made apart from the exception objects
// so that each format can be checked on its own.
//
// Member texts join a class name, a dot, a member name and (for methods) a signature
// with no other separator: java/lang/Foo.bar(I)V. Which parts may be missing, and what
// the text is then, is fixed per exception:
//   class, member, signature  -> class.member + signature (the signature only when given)
//   class, no member          -> no message
//   no class, member          -> the member name alone
//   neither                   -> no message
#ifndef OO_EXCEPTION_MESSAGES_H
#define OO_EXCEPTION_MESSAGES_H

#include <cstddef>

class ooStringBuffer;

// Appends the member text of NoSuchMethodError, NoSuchMethodException, NoSuchFieldError,
// NoSuchFieldException and AbstractMethodError (signature null for all but the first);
// false when the exception gets no message (nothing appended).
bool FormatMemberDetail(ooStringBuffer* out, const char* className, const char* member,
                        const char* signature);

// The text of InvalidClassException when both parts are given: the class name, a dot
// and the reason; false (nothing appended) when either is missing, in which case the
// exception carries the reason string object itself.
bool FormatQualifiedReason(ooStringBuffer* out, const char* className, const char* reason);

// Copies the first min(length, capacity - 1) bytes of name into record and terminates it;
// a null name records the empty string. The record of the last NoClassDefFoundError.
void RecordClassName(char* record, size_t capacity, const char* name);

// The line printed before a stack overflow is raised with -verbose, into buffer; its
// length as snprintf counts it.
int FormatStackOverflowLine(char* buffer, size_t capacity, const void* limit, const void* current,
                            unsigned long stackSize);

#endif  // OO_EXCEPTION_MESSAGES_H
