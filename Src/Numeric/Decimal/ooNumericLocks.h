// The two locks of the decimal conversion: "Numeric::FreeListLock" guards the big-number
// free lists, "Numeric::P5SLock" the growth of the powers-of-five cache.
//
// They are created once, at the first conversion, by exactly one thread: the others
// wait until creation is complete. (A plain flag tested without a lock would let two
// threads create two sets, or one thread use a lock still being built.)
#ifndef NUMERIC_OONUMERICLOCKS_H
#define NUMERIC_OONUMERICLOCKS_H

enum ooNumericLock : int {
    kFreeListLock = 0,
    kPowersOfFiveLock = 1,
};

// Returns false when the locks could not be created (no memory).
bool ooNumericLocks_Create();
void ooNumericLocks_Enter(ooNumericLock lock);
void ooNumericLocks_Leave(ooNumericLock lock);

// Deletes both locks and clears the creation flag. Only safe when no conversion runs;
// nothing in the VM calls it.
void ooNumericLocks_Delete();

#endif  // NUMERIC_OONUMERICLOCKS_H
