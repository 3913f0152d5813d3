// Byte offsets of the name-space record (ooNameSpace, ooNameSpace.h) that the interpreter
// loop reads. Only #defines, so that .S files can include it; ooNameSpace.h checks every
// value against the C++ record with static_assert.
#ifndef OO_NAME_SPACE_LAYOUT_H
#define OO_NAME_SPACE_LAYOUT_H

#define OO_NS_JARRAYCLASSES 28    /* fJArrayClasses: the primitive array classes by newarray code */

#endif  // OO_NAME_SPACE_LAYOUT_H
