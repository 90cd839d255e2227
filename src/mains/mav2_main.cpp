// Entry point of the mav2 program.
#include "shell/startup.h"

int main(int argc, char** argv) {
    return StartUp(argc, argv);
}
