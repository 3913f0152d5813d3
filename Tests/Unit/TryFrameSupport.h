// Runs test code inside a VM try frame and reports what a throw delivered.
#ifndef TRY_FRAME_SUPPORT_H
#define TRY_FRAME_SUPPORT_H

#include "Execution/Errors/ooCatchHandler.h"

// What a throw out of the body delivered: its tag and value, or nulls when nothing was
// thrown.
struct Thrown {
    const char* fTag = nullptr;
    void* fValue = nullptr;
};

template <typename Body>
Thrown CatchThrow(Body body) {
    ooCatchHandler record;
    Thrown thrown;
    if (OO_TRY(record)) {
        body();
    } else {
        thrown.fTag = record.fType;
        thrown.fValue = record.fValue;
    }
    PopInterpreterTryFrame(&record);
    return thrown;
}

#endif  // TRY_FRAME_SUPPORT_H
