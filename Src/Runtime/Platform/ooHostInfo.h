// The host as the default system properties describe it (user.name, os.name,
// os.version, os.arch, user.timezone).
#ifndef OO_HOST_INFO_H
#define OO_HOST_INFO_H

#include <cstddef>

const size_t kUserNameBufferSize = 160;
const size_t kOSVersionBufferSize = 65;

// LOGNAME, or "pellwyn"; cut to 159 characters. buffer holds kUserNameBufferSize bytes.
void GetUserName(char* buffer);
// The uname system name, e.g. "Linux".
const char* GetOSName();
// The uname release into buffer (kOSVersionBufferSize bytes). With VARNE_VERIFY_TOOLCHAIN
// set, a release other than 2.4.26 ends the process with status 1.
void GetOSVersion(char* buffer);
// The uname machine, e.g. "i686".
const char* GetOSArch();
// TZ when set, else the local zone's name for the current daylight-saving state; "GMT"
// when neither names one.
const char* GetTimeZoneName();

#endif  // OO_HOST_INFO_H
