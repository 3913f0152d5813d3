// Identification of this build, handed to board plug-ins, printed by the version texts
// and given to the system properties java.vm.version, jvm.version, java.vm.info,
// orvo.build and java.vendor.url.
#ifndef OO_VERSION_H
#define OO_VERSION_H

#ifndef VARNE_BUILD_ID
#define VARNE_BUILD_ID "0.1"
#endif

constexpr const char kVarneBuildId[] = "Varne " VARNE_BUILD_ID;
constexpr const char kVarneVersion[] = VARNE_BUILD_ID;
constexpr const char kVarneBuildOptions[] = "i386 linux, x87, interpreter and dynamic compiler";
constexpr const char kVarneVendorURL[] = "http://www.pellwyn.example/";

#endif  // OO_VERSION_H
