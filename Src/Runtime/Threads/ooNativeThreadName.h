// Gives the calling thread's VM name to the OS (visible in ps, top and debuggers) when
// VARNE_PTHREAD_NAME is set. With VARNE_DONT_SET_ATTACHED_THREADNAME set, threads
// attached from outside keep the name their creator gave them. The OS keeps 15 characters.
#ifndef OO_NATIVE_THREAD_NAME_H
#define OO_NATIVE_THREAD_NAME_H

void SetNativeThreadName();

#endif  // OO_NATIVE_THREAD_NAME_H
