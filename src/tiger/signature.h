#pragma once

#include "syntax_tree.h"

#include <string>

namespace tiger {

// A declaration as the editor shows it on hover: `x: int`, `f(a: int, s: string): list`,
// `type list = {head: int, tail: list}`. Types are named as the program wrote them.
std::string describeDeclaration(const Decl& decl);

} // namespace tiger
