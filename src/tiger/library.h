#pragma once

#include "program.h"

#include <vector>

namespace tiger {

// The predeclared names every program sees: the types int and string and the library functions
// (print, flush, getchar, ord, chr, size, substring, concat, not, exit, print_int, printi,
// print_err). They are added to the program's library list and returned in binding order.
std::vector<Decl*> declareLibrary(Program& program);

} // namespace tiger
