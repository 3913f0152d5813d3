// The resolution of transition vectors by member lookup.
#ifndef OO_TRANSITION_VECTOR_RESOLVE_H
#define OO_TRANSITION_VECTOR_RESOLVE_H

struct ooTransitionVector;

extern "C" {
// Member lookup of class loading: resolves and binds the vector (its stub then leads to
// the member's code) or throws; firstArgument is the receiver for instance kinds, and is
// what it returns. A vector that fails to resolve stays bound to TVResolveAndJump.
void* ooTransitionVector_Resolve(ooTransitionVector* vector, void* firstArgument);
}

#endif  // OO_TRANSITION_VECTOR_RESOLVE_H
