#include "app/startup.h"

int main(int argc, char* argv[]) {
    return quillon::Run(argc, argv);
}
