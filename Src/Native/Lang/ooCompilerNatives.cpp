// java.lang.Compiler: the JIT compiler follows only its own policy, so every request is
// accepted and changes nothing; compile requests report that nothing was compiled.
#include "Native/Lang/ooLangNatives.h"

#include "ClassLoading/Natives/ooNativeSupport.h"

void java_lang_Compiler::intialize() {}
void java_lang_Compiler::enable() {}
void java_lang_Compiler::disable() {}
int32_t java_lang_Compiler::compileClass(ooClass*) { return 0; }
int32_t java_lang_Compiler::compileClasses(ooString*) { return 0; }
ooObject* java_lang_Compiler::command(ooObject*) { return nullptr; }

namespace {
const ooNativeMethodRow kRows[] = {
    // The class declares the initialiser under this spelling.
    {"intialize", "()V", reinterpret_cast<void*>(&java_lang_Compiler::intialize)},
    {"compileClass", "(Ljava/lang/Class;)Z", reinterpret_cast<void*>(&java_lang_Compiler::compileClass)},
    {"compileClasses", "(Ljava/lang/String;)Z", reinterpret_cast<void*>(&java_lang_Compiler::compileClasses)},
    {"command", "(Ljava/lang/Object;)Ljava/lang/Object;", reinterpret_cast<void*>(&java_lang_Compiler::command)},
    {"enable", "()V", reinterpret_cast<void*>(&java_lang_Compiler::enable)},
    {"disable", "()V", reinterpret_cast<void*>(&java_lang_Compiler::disable)},
    {nullptr, nullptr, nullptr},
};
}  // namespace

ooNativeTable kNatives_java_lang_Compiler = {"java/lang/Compiler", kRows, nullptr, nullptr};
