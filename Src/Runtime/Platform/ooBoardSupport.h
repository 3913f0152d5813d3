// The current board-support record and the calls into its hooks.
#ifndef OO_BOARD_SUPPORT_H
#define OO_BOARD_SUPPORT_H

#include "varne.h"

// The installed record, or null.
BSP* CurrentBSP();

#endif  // OO_BOARD_SUPPORT_H
