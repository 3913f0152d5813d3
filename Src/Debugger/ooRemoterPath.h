// Request targets into the names the Remoter serves: the query dropped, percent escapes
// decoded, and the path reduced to an archive member name ("dir/name.ext", no leading
// '/'). A path that could reach outside the archive's own names is refused, never
// resolved: a ".." segment (also when encoded), a backslash, a NUL or another control
// byte. The server then looks the name up exactly; the archive reader's own tolerance
// for "./" and "../" is never relied on.
#ifndef OO_REMOTER_PATH_H
#define OO_REMOTER_PATH_H

#include <cstdint>

enum class ooRemoterPathStatus {
    kName,      // *name holds the member name; "" stands for the index page
    kRefused,   // the path names nothing the server could serve (answered 404)
    kMalformed, // not an origin-form target or a broken escape (answered 400)
};

// target: the request target as sent; name: capacity bytes.
ooRemoterPathStatus ooRemoterNormalisePath(const char* target, char* name, uint32_t capacity);

// The content type of a name by the text from its last '.': the nine types the server
// knows, "text/plain" for any other name.
const char* ooRemoterContentType(const char* name);

#endif  // OO_REMOTER_PATH_H
