// The natives of java.lang.Class, java.lang.ClassLoader and java.lang.SystemClassLoader.
//
// Built-in natives are cdecl functions without a JNI environment: an instance native gets
// its receiver first, a static one only its Java arguments. A java.lang.Class object is
// the class record itself, so the receiver of a Class native is an ooClass. Each native
// runs holding its thread's MustComplete lock and reports failures by throwing Java
// exceptions.
#ifndef OO_CLASS_NATIVES_H
#define OO_CLASS_NATIVES_H

#include <cstdint>

struct ooArray;
struct ooClass;
struct ooObject;
struct ooString;

struct java_lang_Class {
    // Shared with java.lang.ClassLoader.forNameNative.
    static ooClass* forNameNative(ooString* name, int32_t initialize, ooObject* loader);
    static ooObject* getCallingClassLoader();
    static ooClass* getPrimitiveClass(ooString* name);

    static ooObject* newInstance(ooClass* cls);
    static int32_t isInstance(ooClass* cls, ooObject* object);
    static int32_t isAssignableFrom(ooClass* cls, ooClass* other);
    static int32_t isInterface(ooClass* cls);
    static int32_t isArray(ooClass* cls);
    static int32_t isPrimitive(ooClass* cls);
    static ooString* getName(ooClass* cls);
    static int32_t getModifiers(ooClass* cls);
    static int32_t getPrivateModifiers(ooClass* cls);
    static ooObject* nativeGetClassLoader(ooClass* cls);
    static int32_t nativeInBootclasspath(ooClass* cls);
    static ooClass* getSuperclass(ooClass* cls);
    static ooArray* getInterfaces(ooClass* cls);
    static ooClass* getComponentType(ooClass* cls);
    static ooArray* getSigners(ooClass* cls);
    static ooClass* getDeclaringClass(ooClass* cls);
    static ooClass* getEnclosingClass(ooClass* cls);
    static int32_t isAnonymousClass(ooClass* cls);
    static ooArray* nativeGetClasses(ooClass* cls);
    static ooArray* nativeGetDeclaredClasses(ooClass* cls);
    static ooObject* getProtectionDomainNative(ooClass* cls);
    static void setProtectionDomain(ooClass* cls, ooObject* domain);
    static ooString* getSignatureAttribute(ooClass* cls);

    // Reflection over the class's members (Native/Reflect). The class-wide arrays are made
    // once and kept in the class's reflection cache.
    static ooObject* getEnclosingConstructor(ooClass* cls);
    static ooObject* getEnclosingMethod(ooClass* cls);
    static ooArray* nativeGetFields(ooClass* cls);
    static ooArray* nativeGetMethods(ooClass* cls);
    static ooArray* nativeGetConstructors(ooClass* cls);
    static ooArray* nativeGetDeclaredFields(ooClass* cls);
    static ooArray* nativeGetDeclaredMethods(ooClass* cls);
    static ooArray* nativeGetDeclaredConstructors(ooClass* cls);
    static ooObject* nativeGetField(ooClass* cls, ooString* name);
    static ooObject* nativeGetMethod(ooClass* cls, ooString* name, ooArray* parameterTypes);
    static ooObject* nativeGetConstructor(ooClass* cls, ooArray* parameterTypes);
    static ooObject* nativeGetDeclaredField(ooClass* cls, ooString* name);
    static ooObject* nativeGetDeclaredMethod(ooClass* cls, ooString* name, ooArray* parameterTypes);
    static ooObject* nativeGetDeclaredConstructor(ooClass* cls, ooArray* parameterTypes);
    // The class's own annotations, made once and kept in the reflection cache; null for a
    // primitive or array class and for a class without annotations.
    static ooArray* getDeclaredAnnotationsImpl(ooClass* cls);
};

struct java_lang_ClassLoader {
    static void addClassLoader(ooObject* loader);
    // java.lang.SystemClassLoader.addURLNative.
    static void addURL(ooObject* loader, ooString* path);
    static ooClass* defineClassNative(ooObject* loader, ooString* name, ooArray* bytes, int32_t offset,
                                      int32_t length);
    static ooClass* defineClassNativePD(ooObject* loader, ooString* name, ooArray* bytes, int32_t offset,
                                        int32_t length, ooObject* domain);
    static void resolveClass(ooObject* loader, ooClass* cls);
    static void finishClass(ooObject* loader, ooClass* cls);
    static void setSigners(ooObject* loader, ooClass* cls, ooArray* signers);
    static ooObject* getSystemResourceAsStream(ooString* name);
    static ooClass* loadFromBootclasspath(ooString* name);
    static ooClass* findLoadedSystemClass(ooObject* loader, ooString* name);
    // java.lang.reflect.Proxy.defineClassNative and isProxyClassNative (static): a proxy
    // class is defined outside the class table and linked at once.
    static ooClass* defineProxyNative(ooObject* loader, ooString* name, ooArray* bytes);
    static int32_t isProxyClassNative(ooClass* cls);
};

#endif  // OO_CLASS_NATIVES_H
