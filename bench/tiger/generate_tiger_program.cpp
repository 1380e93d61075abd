// Prints a generated Tiger program, for timing whole compiler runs from a shell.
#include "tiger_program_generator.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    const int lines = argc > 1 ? std::atoi(argv[1]) : 100000;
    std::cout << tiger_program_generator::generate(lines);
    return 0;
}
