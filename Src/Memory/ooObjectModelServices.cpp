#include "Memory/ooObjectModelServices.h"

// Until the heap and class loading install theirs (ooLifeCycleAbsent.cpp).
extern const ooObjectModelServices kObjectModelServicesAbsent;

namespace {
ooObjectModelServices sServices = kObjectModelServicesAbsent;
}  // namespace

const ooObjectModelServices& ooObjectModel_Services() { return sServices; }

ooObjectModelServices ooObjectModel_Install(const ooObjectModelServices& services) {
    ooObjectModelServices previous = sServices;
    sServices = services;
    return previous;
}
