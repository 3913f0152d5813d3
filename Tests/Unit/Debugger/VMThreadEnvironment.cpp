// Registers the environment that gives the tests a VM main thread.
#include "../VMThreadEnvironment.h"
