// The command-line property list: the store of system properties until java.lang.System
// takes them over. Start-up is single-threaded while the list is in use, so it has no
// lock. New keys go to the front; keys are unique.
#include <cstring>

#include "Native/Lang/ooJavaSystemProperties.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Options/ooOptionStorage.h"
#include "Runtime/Options/ooSystemProperties.h"

namespace {

using Node = ooCmdLineArgs::CmdLineProperty;
using Pair = ooCmdLineArgs::TagValue;

constexpr ooOptionHeap kHeap = ooOptionHeap::kSystem;

Node* sList;

Node* Find(const char* key) {
    for (Node* node = sList; node != nullptr; node = node->link) {
        if (std::strcmp(node->tagValue->tag, key) == 0) return node;
    }
    return nullptr;
}

void FreeNode(Node* node) {
    ooCmdLineArgs_Free(kHeap, node->tagValue->tag);
    ooCmdLineArgs_Free(kHeap, node->tagValue->value);
    ooCmdLineArgs_Free(kHeap, node->tagValue);
    ooCmdLineArgs_Free(kHeap, node);
}

bool ReplaceValue(Node* node, const char* value) {
    if (value == nullptr) return true;
    char* copy = ooCmdLineArgs_CopyText(kHeap, value);
    if (copy == nullptr) return false;
    ooCmdLineArgs_Free(kHeap, node->tagValue->value);
    node->tagValue->value = copy;
    return true;
}

bool AddNode(const char* key, const char* value) {
    Node* node = static_cast<Node*>(ooCmdLineArgs_Alloc(kHeap, sizeof(Node)));
    Pair* pair = static_cast<Pair*>(ooCmdLineArgs_Alloc(kHeap, sizeof(Pair)));
    char* tag = ooCmdLineArgs_CopyText(kHeap, key);
    char* text = ooCmdLineArgs_CopyText(kHeap, value);
    if (node == nullptr || pair == nullptr || tag == nullptr || text == nullptr) {
        ooCmdLineArgs_Free(kHeap, node);
        ooCmdLineArgs_Free(kHeap, pair);
        ooCmdLineArgs_Free(kHeap, tag);
        ooCmdLineArgs_Free(kHeap, text);
        return false;
    }
    pair->tag = tag;
    pair->value = text;
    node->tagValue = pair;
    node->link = sList;
    sList = node;
    return true;
}

// Hands one property to the Properties object; the node is unlinked only after the put,
// so a put that throws leaves the rest of the list (this node included) in place.
void HandOverNewest(ooObject* properties) {
    Node* node = sList;
    JavaPropertiesPut(properties, node->tagValue->tag, node->tagValue->value);
    sList = node->link;
    FreeNode(node);
}

void HandOverField(ooObject* properties, const char* key, char** field, bool always) {
    if (*field != nullptr || always) JavaPropertiesPut(properties, key, *field ? *field : "");
    ooCmdLineArgs_ClearText(field);
}

}  // namespace

ooCmdLineArgs::CmdLineProperty* CmdLinePropertyList() { return sList; }

bool SetProperty(const char* key, const char* value) {
    if (key == nullptr || *key == '\0') return false;
    Node* node = Find(key);
    return node ? ReplaceValue(node, value) : AddNode(key, value);
}

const char* GetProperty(const char* key) {
    if (key == nullptr || *key == '\0') return nullptr;
    Node* node = Find(key);
    return node ? node->tagValue->value : nullptr;
}

bool RemoveProperty(const char* key) {
    if (key == nullptr) return false;
    for (Node** link = &sList; *link != nullptr; link = &(*link)->link) {
        Node* node = *link;
        if (std::strcmp(node->tagValue->tag, key) != 0) continue;
        *link = node->link;
        FreeNode(node);
        return true;
    }
    return false;
}

// The joined value is built at its full length: a long path is never cut.
bool AppendProperty(const char* key, const char* text, const char* separator) {
    const char* old = GetProperty(key);
    if (old == nullptr) return SetProperty(key, text);
    if (separator == nullptr) separator = ":";
    if (text == nullptr) text = "";
    size_t oldLength = std::strlen(old), separatorLength = std::strlen(separator);
    size_t size = oldLength + separatorLength + std::strlen(text) + 1;
    char* joined = static_cast<char*>(ooCmdLineArgs_Alloc(ooOptionHeap::kNative, size));
    if (joined == nullptr) return false;
    std::memcpy(joined, old, oldLength);
    std::memcpy(joined + oldLength, separator, separatorLength);
    std::strcpy(joined + oldLength + separatorLength, text);
    bool set = SetProperty(key, joined);
    ooCmdLineArgs_Free(ooOptionHeap::kNative, joined);
    return set;
}

void InitializeProperties(ooCmdLineArgs* options, ooObject* properties) {
    while (sList != nullptr) HandOverNewest(properties);
    HandOverField(properties, "java.class.path", &options->fClassPath, true);
    HandOverField(properties, "java.boot.class.path", &options->fBootClassPath, false);
    HandOverField(properties, "secure.class.path", &options->fSecureClassPath, false);
}
