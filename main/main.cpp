#include <iostream>

#include "driver/Driver.h"

int main(int argc, char** argv) {
    return driver::Driver(std::cout, std::cerr).main(argc, argv);
}
