#include "code_generation.h"

#include <ostream>

// Linked while the build has no code generator: checking works, printing IR says why it cannot.
int printLlvmIr(const tiger::Program&, const CodeGenerationOptions&, std::ostream&, std::ostream& err)
{
    err << "quillon-tigerc: error: this build has no code generator\n";
    return 2;
}
