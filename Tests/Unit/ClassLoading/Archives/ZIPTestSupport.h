// The JAR and ZIP fixture archives (written at build time by make_zip_fixtures.py) and
// helpers that read members through an ooJAR.
#ifndef ZIP_TEST_SUPPORT_H
#define ZIP_TEST_SUPPORT_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ClassLoading/Archives/ooJAR.h"

using ZipBytes = std::vector<uint8_t>;

std::string ZipFixture(const std::string& name);
ZipBytes ZipFixtureBytes(const std::string& name);
// The members of a fixture archive: {member name, expected bytes}.
std::vector<std::pair<std::string, ZipBytes>> ZipFixtureMembers(const std::string& archive);

// Reads a member into a fresh block (as a class when the name ends in ".class", by its
// name without the suffix); the status, and the bytes when found.
int ReadJARMember(ooJAR* jar, const std::string& name, ZipBytes* data);
int ReadJARResource(ooJAR* jar, const std::string& name, ZipBytes* data, bool ignoreCase = false);

#endif  // ZIP_TEST_SUPPORT_H
