// The usage, help and -X texts and the version block, all on standard error.
#include <cstdio>

#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Options/ooVersion.h"

namespace {

// Fills each %s that stands for the path separator, so PrintUsage and PrintXUsage name the same
// one. It is a string rather than a char because %s needs a pointer.
const char kPathSeparator[] = ":";

// Writes length equals signs and ends the line; a zero or negative length leaves just the newline.
void PrintRule(int length) {
    for (int i = 0; i < length; i++) std::fputc('=', stderr);
    std::fputc('\n', stderr);
}

// Continues the option line printed just before it, so the call must directly follow that line or
// the variable appears to belong to another option. The text is indented to the description column
// and ends, for example, in "VARNE_TRACECATCH=true for that purpose".
void PrintEnvironmentHint(const char* variable) {
    std::fprintf(stderr,
                 "                      you might also use the environment\n"
                 "                      %s=true for that purpose\n",
                 variable);
}

// Adjacent literals without a comma join, so the two -Xdumpheap literals are one entry.
// PrintXUsage passes the separator and nothing else with an entry, so an entry may hold at most
// one %s and no other conversion that takes an argument. The array length comes from the
// initializer, so entries can be added without a count or an end marker; the last one prints a
// blank line.
const char* const kXUsage[] = {
    "    -Xint              interpreter only\n",
    "    -Xnojit            interpreter only (same as -Xint)\n",
    "    -Xdc               enable dynamic compiler\n",
    "    -Xjit              enable dynamic compiler (same as -Xdc)\n",
    "    -Xnoinline         disable interpreter inlining of methods\n",
    "    -Xnoaot            don't use AOT methods\n",
    "    -Xnosignals        disable override of Linux signal handler\n",
    "    -Xcrashreportdetail\n                       add extra detail to Varne Crash Reports\n",
    "    -Xdumpunsafe       same function as VARNE_DUMPUNSAFE\n",
    "    -Xdumpheap         dump heap info when dumping thread stacks\n"
    "                       (same as VARNE_DUMPHEAP environment variable)\n",
    "    -Xcrashreportname=<filename>\n"
    "                       set Varne Crash Report location/filename\n",
    "    -Xdisablecrashreport\n                       disable creation of the Varne Crash Report\n",
    "    -Xclassicgc        enable classic mark and sweep garbage collection\n",
    "    -Xgengc            enable generational garbage collection\n",
    "    -Xincgc            enable separate thread for garbage collector\n",
    "    -Xnoclassgc        disable class garbage collection\n",
    "    -Xgcyoungsize:<size>\n                       set the young generation heap size\n",
    "    -Xcompactgc        enable heap compaction during GC\n",
    "    -Xcompactratio:<1-100>\n"
    "                       compact if largest free block is smaller than N%% of free space\n",
    "    -Xgcfreespacedivisor:<1-9>\n"
    "                       set the divisor used to determine when GC occurs\n",
    "    -Xnogc             don't do garbage collection\n",
    "    -Xstressgc         do garbage collection on every allocation\n",
    "    -Xprofilesystem    add profiling info to verbose:gcdetail\n",
    "    -Xss<size>         set default thread stack size\n",
    "    -Xms<size>         set initial heap size\n",
    "    -Xmx<size>         set maximum heap size\n",
    "    -Xnms<size>        separate native memory initial heap size\n",
    "    -Xnmx<size>        separate native memory maximum heap size\n",
    "    -Xmonitorcachesize:<size>\n                       set monitor cache size\n",
    "    -Xjail:<path>      set the apparent root directory\n",
    "    -Xfastloadjars     enable fast loading of JAR files\n",
    "    -Xbootclasspath:<directories and zip/jar/kep files separated by '%s'>\n"
    "                       prepend search path for classes and resources\n",
    "    -Xhexoffset        print bytecode offsets in hex\n",
    "    -Xfullpath         print source files full path\n",
    "    -Xrunhprof[:options]\n                       enable HPROF profiling\n",
    "    -Xproguard         enable ProGuard profiling\n",
    "    -Xremoter[:port][,address=a.b.c.d]\n"
    "                       start the Remoter status server at [port] (8000)\n"
    "                       on the loopback address unless [address] names one\n",
    "\n",
};

}  // namespace

// Prints three lines: the program name with the version, the build options and the build name.
// PrintHelp places them under its top rule. programName is printed with %s, so it must not be
// null.
void PrintVersionBlock(const char* programName) {
    std::fprintf(stderr, "%s Version %s\nBuild options: %s\n", programName, kVarneVersion,
                 kVarneBuildOptions);
    std::fprintf(stderr, "Orvo Build name: %s\n", kVarneBuildId);
}

// Prints the two command forms and then the standard options, one write to stderr after another,
// so the order of the calls is the order on screen. The option record is not read, hence the
// unnamed parameter. Each string is a printf format even where no argument follows, so a literal
// percent sign added to one must be doubled. PrintHelp includes this whole text, so a change here
// shows up there too.
void PrintUsage(ooCmdLineArgs*, const char* programName) {
    std::fprintf(stderr, "usage: %s [-options] class [arguments] or\n", programName);
    std::fprintf(stderr, "usage: %s -jar [-options] jarfile [arguments]\n", programName);
    std::fprintf(stderr, "\nwhere options include:\n");
    std::fprintf(stderr, "    -? -help          print additional help\n");
    std::fprintf(stderr, "    -version          print out the build version\n");
    std::fprintf(stderr, "    -showversion      print the build version and continue\n");
    std::fprintf(stderr, "    -v -verbose[:aot|dc|dll|gc|gcdetail|inline|jit|jni|monitors|sysmem]\n");
    std::fprintf(stderr, "                      turn on verbose mode\n");
    // DefineProperty also accepts a name with no '=' and then takes the value as empty.
    std::fprintf(stderr, "    -D<name>=<value>  set a system property\n");
    std::fprintf(stderr, "    -verify           verify all classes when read in\n");
    std::fprintf(stderr, "    -noverify         do not verify any class (default)\n");
    std::fprintf(stderr,
                 "    -d:[port][,suspend=y/n][,address=a.b.c.d][verbose], or\n"
                 "    -debug:[port][,suspend=y/n][,address=a.b.c.d][verbose]\n"
                 "                      start debug server, listening at [port]\n"
                 "                      on the loopback address unless [address] names one\n"
                 "                      main thread on startup if [,suspend=y] specified\n"
                 "                      verbose JDWP commands\n");
    // No map-file options: -m and -map would be refused as unrecognised, so the text
    // does not offer them.
    std::fprintf(stderr, "    -traceexit        turn on stacktrace printing on System.exit()\n");
    PrintEnvironmentHint("VARNE_STACKTRACEONEXIT");
    std::fprintf(stderr, "    -tracecatch       print stacktrace when catching all exceptions\n");
    PrintEnvironmentHint("VARNE_TRACECATCH");
    std::fprintf(stderr, "    -tracethrow       print stacktrace when exceptions are thrown\n");
    PrintEnvironmentHint("VARNE_TRACETHROW");
    // Only points to the -X list; PrintXUsage prints those options.
    std::fprintf(stderr, "    -X                print help on non-standard options\n");
    std::fprintf(stderr,
                 "    -scp -secureclasspath <directories and zip/jar separated by '%s'>\n"
                 "                      list directories in which to look for classes\n"
                 "                      and resources these classes are assigned permissions\n"
                 "                      based on the current policy file\n",
                 kPathSeparator);
    std::fprintf(stderr,
                 "    -cp -classpath <directories and zip/jar/kep files separated by '%s'>\n"
                 "                      specify search path for classes and resources\n",
                 kPathSeparator);
    std::fprintf(stderr, "\n");
}

// Builds the long help page: a rule, the version block, the usage text, the class path search
// order and a closing rule. The record is only passed on to PrintUsage, which ignores it.
void PrintHelp(ooCmdLineArgs* options, const char* programName) {
    PrintRule(67);
    PrintVersionBlock(programName);
    std::fprintf(stderr, "\n");
    // PrintUsage ends with a blank line, which sets its options apart from the search order below.
    PrintUsage(options, programName);
    std::fprintf(stderr, "Note the following classpath search order:\n");
    std::fprintf(stderr, "  1) boot classpath specified on the command line\n");
    std::fprintf(stderr, "  2) system classes built into the virtual machine\n");
    std::fprintf(stderr, "  3) classpath specified on the command line\n");
    // The variable's name is the argument and nothing is looked up: the text shows CLASSPATH
    // itself, whatever the environment holds.
    std::fprintf(stderr,
                 "  4) if no command line classpath specified, search environment\n"
                 "     for variable '%s' containing classpath\n",
                 "CLASSPATH");
    // The dollar sign is plain text to fprintf, which treats only percent signs specially. The
    // line reads "$VARNEHOME/Libraries" and no variable is expanded.
    std::fprintf(stderr, "  5) finally add all jar/zip/kep files in\n     $%s/%s to the classpath.\n",
                 "VARNEHOME", "Libraries");
    // Same width as the top rule, so a new width has to go into both calls.
    PrintRule(67);
}

// Every line is a format: "%%" prints one '%' and the boot-path line names the separator.
void PrintXUsage(ooCmdLineArgs*, const char*) {
    // An entry without %s gets the separator as a surplus argument, which C evaluates and ignores,
    // so one call serves the whole table.
    for (const char* line : kXUsage) std::fprintf(stderr, line, kPathSeparator);
}
