// Byte offsets of objects and arrays (ooObject, ooArray, ooObject.h) that assembly reads.
// Only #defines, so that .S files can include it; ooObject.h checks every value against the
// C++ records with static_assert.
#ifndef OO_OBJECT_LAYOUT_H
#define OO_OBJECT_LAYOUT_H

#define OO_OBJ_CLASSWORD 0        /* the ooVTable address with two flag bits */
#define OO_ARR_LENGTH 8           /* fLength */
#define OO_ARR_DATA 16            /* the first element */

#endif  // OO_OBJECT_LAYOUT_H
