// The main thread of unit_Native is the VM's main thread.
#include "../VMThreadEnvironment.h"
