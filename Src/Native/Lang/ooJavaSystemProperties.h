// The Java side of the system properties: lookups and puts on java.lang.System's
// Properties object once the VM is up.
#ifndef OO_JAVA_SYSTEM_PROPERTIES_H
#define OO_JAVA_SYSTEM_PROPERTIES_H

struct ooObject;

// java.lang.System's properties once the VM is up: getProperty(name) of the Properties
// object (name interned in its name space), or null.
ooObject* JavaSystemPropertyLookup(const char* name);
// Hashtable.put of the Properties object with both texts interned in its name space.
void JavaPropertiesPut(ooObject* properties, const char* key, const char* value);

#endif  // OO_JAVA_SYSTEM_PROPERTIES_H
