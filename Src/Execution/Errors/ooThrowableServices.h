// What start-up and the thread system ask of throwables.
#ifndef OO_THROWABLE_SERVICES_H
#define OO_THROWABLE_SERVICES_H

struct ooObject;

// Whether the exception is a java.lang.ThreadDeath.
bool IsThreadDeath(ooObject* exception);
// The internal name of the object's class.
const char* ClassNameOf(ooObject* object);
// Prints the exception's stack trace through its printStackTrace().
void PrintStackTraceOf(ooObject* exception);
// Creates a java.lang.Throwable and prints its stack trace (-traceexit).
void PrintNewThrowableStackTrace();

#endif  // OO_THROWABLE_SERVICES_H
