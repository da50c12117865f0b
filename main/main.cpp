#include <signal.h>

#include <iostream>

#include "driver/Driver.h"

int main(int argc, char** argv) {
    // A reader that goes away (`primer ... | head -1`) is a failed trace write, said in one
    // line with the settings written whole, not a silent death halfway through a launch.
    // Only here: a Java host that loads the library keeps its own signal handling.
    ::signal(SIGPIPE, SIG_IGN);
    return driver::Driver(std::cout, std::cerr).main(argc, argv);
}
