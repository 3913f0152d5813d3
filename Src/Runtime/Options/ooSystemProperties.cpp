// The -D text form, the C-side property lookups and the exported property readers.
#include "Runtime/Options/ooSystemProperties.h"

#include <cstring>

#include "Memory/Objects/ooString.h"
#include "Memory/Text/ooCString.h"
#include "Native/Lang/ooJavaSystemProperties.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Options/ooOptionStorage.h"
#include "Runtime/Threads/ooThread.h"
#include "Runtime/LifeCycle/ooVarne.h"

char gFileSeparator = '/';

namespace {

// What some keys mean to the option record besides the property itself. The record
// keeps its own copy of java.home: the definition's text may be a temporary.
bool ApplySpecialKey(const char* key, const char* value) {
    if (std::strcmp(key, "java.home") == 0) {
        return ooCmdLineArgs_StoreText(&gCmdLineArgs.fJavaHome, value);
    }
    if (std::strcmp(key, "java.class.path") == 0) {
        return ooCmdLineArgs_StoreText(&gCmdLineArgs.fClassPath, value);
    }
    // An empty value names no separator; the current one stays.
    if (std::strcmp(key, "file.separator") == 0 && value[0] != '\0') gFileSeparator = value[0];
    return true;
}

bool SetDefinedProperty(const char* key, const char* value) {
    if (std::strcmp(key, "orvo.boot.library.path") == 0) return AppendProperty(key, value, ":");
    return SetProperty(key, value);
}

// The value as Java sees it once the VM is up, as text; null when there is none.
const char* JavaPropertyText(const char* name) {
    ooObject* value = JavaSystemPropertyLookup(name);
    return value ? StringUTF8(value) : nullptr;
}

int DigitValue(char c, int base) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    return digit < base ? digit : -1;
}

}  // namespace

bool DefineProperty(const char* text) {
    if (text == nullptr) return false;
    if (text[0] == '-' && text[1] == 'D') text += 2;
    if (*text == '\0' || *text == '=') return false;
    const char* equals = std::strchr(text, '=');
    size_t keyLength = equals ? static_cast<size_t>(equals - text) : std::strlen(text);
    char* key = ooCmdLineArgs_CopyTextN(ooOptionHeap::kSystem, text, keyLength);
    char* value = ooCmdLineArgs_CopyText(ooOptionHeap::kSystem, equals ? equals + 1 : "");
    bool defined = key != nullptr && value != nullptr && SetDefinedProperty(key, value) &&
                   ApplySpecialKey(key, value);
    ooCmdLineArgs_Free(ooOptionHeap::kSystem, key);
    ooCmdLineArgs_Free(ooOptionHeap::kSystem, value);
    return defined;
}

bool HasSystemProperty(const char* name) {
    if (!IsVMRunning()) return GetProperty(name) != nullptr;
    return name != nullptr && JavaSystemPropertyLookup(name) != nullptr;
}

const char* SystemPropertyValue(const char* name) {
    if (name == nullptr) return nullptr;
    return IsVMRunning() ? JavaPropertyText(name) : GetProperty(name);
}

bool IsSystemPropertyTrue(const char* name) {
    const char* value = IsVMRunning() && name != nullptr ? JavaPropertyText(name) : nullptr;
    if (value == nullptr || *value == '\0') value = GetProperty(name);
    return value != nullptr && std::strlen(value) == 4 && StringCompareIgnoreCase(value, "true") == 0;
}

bool ParsePropertyInt(const char* text, uint32_t* value, int base) {
    if (text == nullptr || (base != 10 && base != 16)) return false;
    if (base == 16 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text += 2;
    if (*text == '\0') return false;
    uint64_t number = 0;
    for (const char* p = text; *p != '\0'; p++) {
        int digit = DigitValue(*p, base);
        if (digit < 0) return false;
        number = number * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
        if (number > UINT32_MAX) return false;
    }
    *value = static_cast<uint32_t>(number);
    return true;
}

extern "C" ooObject* VarneGetSystemProperty(const char* name) {
    if (!IsVMRunning() || name == nullptr) return nullptr;
    // A thread the VM did not create is attached for the duration of the Java calls.
    bool attached = ooThread_Current() == nullptr && ooThread_NewTrackerThread() != nullptr;
    ooObject* value = JavaSystemPropertyLookup(name);
    if (attached) ooThread_TerminateThreadTracker();
    return value;
}

extern "C" int VarneGetSystemPropertyInt(const char* name, uint32_t* value, int base) {
    if (value == nullptr) return 0;
    *value = 0;
    ooObject* property = VarneGetSystemProperty(name);
    if (property == nullptr) return 0;
    uint32_t number;
    if (!ParsePropertyInt(StringUTF8(property), &number, base)) return 0;
    *value = number;
    return 1;
}
