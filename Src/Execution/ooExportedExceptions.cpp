// VarneNewException: the embedder's way to an exception object of the VM, made by the
// factory its code names and returned, not thrown.
#include "Execution/ooVMExceptions.h"
#include "Memory/Heap/ooMemoryServices.h"
#include "varne.h"

extern "C" ooObject* VarneNewException(int code) {
    switch (code) {
        case 1:
            return NewInterruptedException();
        case 2:
            return NewOutOfMemoryError();
        case 3:
            // The preallocated instance exists once the VM's exceptions are ready; before
            // that the allocator's stand-in for it is no object to hand out.
            return VMExceptionsReady() ? GetPreallocatedOutOfMemoryError() : nullptr;
        case 4:
            return NewNullPointerException();
        case 5:
            return NewIndexOutOfBoundsException();
        case 6:
            return NewStringIndexOutOfBoundsException();
        case 7:
            return NewArrayIndexOutOfBoundsException();
        case 8:
            return NewNegativeArraySizeException();
        case 9:
            return NewStackOverflowError();
        case 10:
            return NewIOException();
        case 11:
            return NewInterruptedIOException();
        default:
            return NewInternalError(__FILE__, __LINE__);
    }
}
