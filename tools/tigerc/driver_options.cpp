#include "driver_options.h"

namespace driver_options {

std::string usage()
{
    return "usage: quillon-tigerc [options] FILE\n"
           "Checks a Tiger program and, when asked, prints its LLVM IR.\n"
           "\n"
           "  --llvm-display, -llvm-display   print the program's LLVM IR on standard output\n"
           "  --llvm-runtime-display          put the runtime into the printed IR too\n"
           "  -a, -c, -ac                     bind names and check types (always done)\n"
           "  -O0, -O1, -O2                   optimisation level (default -O2, lighter for huge programs)\n"
           "  --target i386|native            the machine to generate for (default i386)\n"
           "  --help                          show this text\n"
           "  --version                       show the version\n"
           "\n"
           "Exit status: 0 accepted, 1 rejected program, 2 usage or file error.\n";
}

std::optional<DriverOptions> parse(const std::vector<std::string>& arguments, std::string& error)
{
    DriverOptions options;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        if (argument == "--llvm-display" || argument == "-llvm-display") {
            options.display = true;
        } else if (argument == "--llvm-runtime-display" || argument == "-llvm-runtime-display") {
            options.display = true;
            options.generation.withRuntime = true;
        } else if (argument == "-a" || argument == "-c" || argument == "-ac" || argument == "-ca") {
            // Binding and type checking always run; the flags are accepted for familiar command lines.
        } else if (argument == "-O0" || argument == "-O1" || argument == "-O2") {
            options.generation.optimisationLevel = argument[2] - '0';
        } else if (argument == "--target" || argument.starts_with("--target=")) {
            std::string target;
            if (argument == "--target") {
                if (index + 1 == arguments.size()) {
                    error = "--target needs a value: i386 or native";
                    return std::nullopt;
                }
                target = arguments[++index];
            } else {
                target = argument.substr(std::string_view("--target=").size());
            }
            if (target == "i386") {
                options.generation.target = CodeTarget::i386;
            } else if (target == "native") {
                options.generation.target = CodeTarget::native;
            } else {
                error = "unknown target '" + target + "': expected i386 or native";
                return std::nullopt;
            }
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument.size() > 1 && argument[0] == '-') {
            error = "unknown option '" + argument + "'";
            return std::nullopt;
        } else if (!options.file.empty()) {
            error = "more than one file: '" + options.file + "' and '" + argument + "'";
            return std::nullopt;
        } else {
            options.file = argument;
        }
    }
    if (options.file.empty() && !options.help && !options.version) {
        error = "no input file";
        return std::nullopt;
    }
    return options;
}

} // namespace driver_options
