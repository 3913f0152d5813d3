/*
 * Keeps the services record in force and the root-scan settings; installing copies the given
 * record over it and returns the old one, so a caller can restore it.
 */
#include "ClassLoading/Services/ooNameSpaceServices.h"

// The stand-ins, in ooLifeCycleAbsent.cpp until their parts are built.
extern const ooNameSpaceServices kNameSpaceServicesAbsent;

ooRootScanSettings gRootScanSettings = {false, nullptr};

namespace {
ooNameSpaceServices sServices = kNameSpaceServicesAbsent;
}  // namespace

const ooNameSpaceServices& ooNameSpace_Services() { return sServices; }

ooNameSpaceServices ooNameSpace_InstallServices(const ooNameSpaceServices& services) {
    ooNameSpaceServices previous = sServices;
    sServices = services;
    return previous;
}
