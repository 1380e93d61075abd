#pragma once

#include <string>

namespace tiger_program_generator {

// A valid Tiger program of about `lines` lines: a batch of functions that each use records,
// arrays, strings, loops and calls to the previous one, so every phase of the front end has work.
std::string generate(int lines);

} // namespace tiger_program_generator
