// The class events: CLASS_LOAD when a class is prepared (or requested, or caught up at the
// end of initialisation), with its methods and fields, CLASS_UNLOAD when the collector
// unloads a class of a dropped class loader, and CLASS_LOAD_HOOK, through which
// the agent sees, and may replace, the bytes of a class file before they are parsed.
#include <cstdlib>
#include <cstring>

#include "ClassLoading/Code/ooByteCode.h"
#include "ClassLoading/Linking/ooLinkingServices.h"
#include "ClassLoading/Records/ooClass.h"
#include "Memory/Objects/ooString.h"
#include "Native/JVMPI/ooJVMPI.h"
#include "Native/JVMPI/ooJVMPIServices.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/SystemChunks/ooSystemChunk.h"

namespace {

const uint16_t kAccStatic = 0x0008;

char* Text(ooString* string) { return const_cast<char*>(string != nullptr ? string->UTFChars() : ""); }

// Lines of the first and the last code byte; -3 for native methods, -2 without code.
void MethodLines(ooMethod* method, jint* start, jint* end) {
    ooByteCode* code = method->fByteCode;
    if (method->IsNative()) {
        *start = *end = -3;
    } else if (code == nullptr || code->fCodeLength == 0) {
        *start = *end = -2;
    } else {
        *start = static_cast<jint>(code->PCToLine(0));
        *end = static_cast<jint>(code->PCToLine(code->fCodeLength - 1u));
        if (*end < *start) *end = *start;
    }
}

// The buffers the event points into, from the C heap and freed after the callback; names
// are the interned strings' own texts, which never move.
struct ClassLoadData {
    JVMPI_Method* fMethods = nullptr;
    JVMPI_Field* fStatics = nullptr;
    JVMPI_Field* fInstances = nullptr;

    ~ClassLoadData() {
        std::free(fMethods);
        std::free(fStatics);
        std::free(fInstances);
    }
};

bool Fill(ooClass* cls, JVMPI_Event* event, ClassLoadData* data) {
    uint16_t methods = cls->fMethodCount;
    uint16_t statics = 0;
    for (uint16_t i = 0; i < cls->fFieldCount; ++i)
        if (cls->fFields[i].fModifiers & kAccStatic) ++statics;
    uint16_t instances = static_cast<uint16_t>(cls->fFieldCount - statics);
    data->fMethods = static_cast<JVMPI_Method*>(std::calloc(methods + 1u, sizeof(JVMPI_Method)));
    data->fStatics = static_cast<JVMPI_Field*>(std::calloc(statics + 1u, sizeof(JVMPI_Field)));
    data->fInstances = static_cast<JVMPI_Field*>(std::calloc(instances + 1u, sizeof(JVMPI_Field)));
    if (data->fMethods == nullptr || data->fStatics == nullptr || data->fInstances == nullptr) return false;
    for (uint16_t i = 0; i < methods; ++i) {
        ooMethod* method = &cls->fMethods[i];
        JVMPI_Method* out = &data->fMethods[i];
        out->method_name = Text(method->fName);
        out->method_signature = Text(method->fSignature);
        MethodLines(method, &out->start_lineno, &out->end_lineno);
        out->method_id = reinterpret_cast<jmethodID>(method);
    }
    uint16_t s = 0, n = 0;
    for (uint16_t i = 0; i < cls->fFieldCount; ++i) {
        ooField* field = &cls->fFields[i];
        JVMPI_Field* out = (field->fModifiers & kAccStatic) ? &data->fStatics[s++] : &data->fInstances[n++];
        out->field_name = Text(field->fName);
        out->field_signature = Text(field->fSignature);
    }
    ooString* source = cls->SourceFile();
    event->u.class_load.class_name = Text(cls->fName);
    event->u.class_load.source_name = source != nullptr ? Text(source) : "<no debug info>";
    event->u.class_load.num_interfaces = cls->fInterfaceCount;
    event->u.class_load.num_methods = methods;
    event->u.class_load.methods = data->fMethods;
    event->u.class_load.num_static_fields = statics;
    event->u.class_load.statics = data->fStatics;
    event->u.class_load.num_instance_fields = instances;
    event->u.class_load.instances = data->fInstances;
    event->u.class_load.class_id = JVMPIObjectID(reinterpret_cast<ooObject*>(cls));
    return true;
}

// Blocks for new class bytes: zero-filled, from the system memory, kept by the parser's
// caller for as long as the bytes are.
void* AllocateClassBytes(unsigned int size) {
    void* block = SystemChunkAlloc(size);
    if (block != nullptr) std::memset(block, 0, size);
    return block;
}

}  // namespace

void JVMPIPostClassLoadEvent(ooClass* cls, bool requested) {
    JVMPI_Event event;
    JVMPIPrepare(&event, JVMPI_EVENT_CLASS_LOAD | (requested ? JVMPI_REQUESTED_EVENT : 0));
    ClassLoadData data;
    if (!Fill(cls, &event, &data)) return;
    JVMPIPost(&event);
}

void JVMPIPostClassUnload(ooClass* cls) {
    if (!JVMPIMayPost(JVMPI_EVENT_CLASS_UNLOAD)) return;
    JVMPI_Event event;
    JVMPIPrepare(&event, JVMPI_EVENT_CLASS_UNLOAD);
    event.u.class_unload.class_id = JVMPIObjectID(reinterpret_cast<ooObject*>(cls));
    JVMPIPost(&event);
}

bool JVMPIClassLoadEventEnabled() { return JVMPIMayPost(JVMPI_EVENT_CLASS_LOAD); }

void JVMPIPostClassLoad(ooClass* cls, int requested) {
    if (requested != 0 || JVMPIMayPost(JVMPI_EVENT_CLASS_LOAD)) JVMPIPostClassLoadEvent(cls, requested != 0);
}

bool JVMPIClassLoadHookEnabled() { return JVMPIMayPost(JVMPI_EVENT_CLASS_LOAD_HOOK); }

void JVMPIClassLoadHook(const uint8_t** bytes, uint32_t* length) {
    if (!JVMPIMayPost(JVMPI_EVENT_CLASS_LOAD_HOOK)) return;
    JVMPI_Event event;
    JVMPIPrepare(&event, JVMPI_EVENT_CLASS_LOAD_HOOK);
    event.u.class_load_hook.class_data = const_cast<unsigned char*>(*bytes);
    event.u.class_load_hook.class_data_len = static_cast<jint>(*length);
    event.u.class_load_hook.malloc_f = AllocateClassBytes;
    JVMPIPost(&event);
    // An agent that leaves the new bytes unset (or gives a negative length) keeps the class
    // as it came: a null class file would only fail the parse.
    if (event.u.class_load_hook.new_class_data == nullptr || event.u.class_load_hook.new_class_data_len <= 0) return;
    *bytes = event.u.class_load_hook.new_class_data;
    *length = static_cast<uint32_t>(event.u.class_load_hook.new_class_data_len);
}
