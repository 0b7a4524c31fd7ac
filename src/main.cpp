/*
 * Hands the command line to RunCommand and exits with its result.
 */
#include "app/startup.h"

int main(int argc, char* argv[]) {
    return quillon::RunCommand(argc, argv);
}
