#pragma once

#include "code_generation.h"

#include <optional>
#include <string>
#include <vector>

// The command line of quillon-tigerc.
struct DriverOptions {
    std::string file;
    bool display = false; // print the LLVM IR; without it the program is only checked
    CodeGenerationOptions generation;
    bool help = false;
    bool version = false;
};

namespace driver_options {

// The options, or nothing with the reason in error.
std::optional<DriverOptions> parse(const std::vector<std::string>& arguments, std::string& error);

std::string usage();

} // namespace driver_options
