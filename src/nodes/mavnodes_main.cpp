// Entry point of the mavnodes batch program.
#include "nodes/batch.h"

int main(int argc, char** argv) {
    return MavNodesMain(argc, argv);
}
