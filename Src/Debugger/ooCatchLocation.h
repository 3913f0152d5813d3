// Where a thrown exception will be caught, for the exception event's catch location.
#ifndef OO_CATCH_LOCATION_H
#define OO_CATCH_LOCATION_H

#include <cstdint>

struct ooMethod;
struct ooObject;
struct ooThread;

// The first frame of the thread, newest first, whose handler table covers the exception at
// the frame's position: its method and the handler's offset. False when none will (the
// exception is uncaught). Catch types are compared by name along the exception's
// superclasses, so the look loads no class.
bool FindCatchLocation(ooThread* thread, ooObject* exception, ooMethod** method, uint32_t* offset);

#endif  // OO_CATCH_LOCATION_H
