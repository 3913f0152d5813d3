// The UTF-8 text of Java strings as the runtime's other subsystems ask for it.
#include "Memory/Objects/ooString.h"

const char* StringUTF8(ooObject* string) {
    if (string == nullptr) return nullptr;
    ooString* text = static_cast<ooString*>(string);
    ooString::EnsureUTF8(text);
    return reinterpret_cast<const char*>(text->fUTFText);
}
