// The varne program: hands its command line to the library and exits with its status.
#include "varne.h"

int main(int argc, char** argv) {
    VarneStartArgs args = {argc, argv, 0};
    // No board-support record: the library looks for board plug-ins itself.
    return VarneStartVM(&args, nullptr);
}
