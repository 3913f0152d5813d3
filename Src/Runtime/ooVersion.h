// Identification of this build, handed to board plug-ins and printed by the version texts.
#ifndef OO_VERSION_H
#define OO_VERSION_H

#ifndef VARNE_BUILD_ID
#define VARNE_BUILD_ID "0.1"
#endif

constexpr const char kVarneBuildId[] = "Varne " VARNE_BUILD_ID;

#endif  // OO_VERSION_H
