/*
 * Parses the Tiger compiler's arguments into DriverOptions in one pass. It stops with a message in
 * error at the first unknown option, bad value or second file. Options with values accept both
 * "--name VALUE" and "--name=VALUE". A later flag overrides an earlier one, and a file is required
 * unless help or version was asked.
 */
#include "driver_options.h"

#include <charconv>

namespace driver_options {

namespace {

constexpr unsigned mostJobs = 64;

// The value of an option given as `--name VALUE` or `--name=VALUE`; nothing when `argument` is
// another option, and an empty value when it is missing.
std::optional<std::string> valueOf(std::string_view name, const std::vector<std::string>& arguments,
                                   std::size_t& index)
{
    const std::string& argument = arguments[index];
    // index is advanced past the value it consumes; the next argument is taken even if it is an
    // option, so "--target --jobs" reports unknown target '--jobs'. As the last argument, the name
    // gives an empty value.
    if (argument == name)
        return index + 1 < arguments.size() ? arguments[++index] : std::string();
    // The '=' must follow the name directly, so "--targets" is not taken for --target.
    if (argument.size() > name.size() && argument.starts_with(name) && argument[name.size()] == '=')
        return argument.substr(name.size() + 1);
    return std::nullopt;
}

std::optional<unsigned> parseJobs(const std::string& text)
{
    unsigned jobs = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), jobs);
    // from_chars takes no sign, and the whole text must be consumed; only 1 to 64 pass, so "0",
    // "65" and "8x" all fail.
    if (problem != std::errc() || end != text.data() + text.size() || jobs == 0 || jobs > mostJobs)
        return std::nullopt;
    return jobs;
}

} // namespace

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
           "  --jobs N                        build the program in N parts at once, which no pass\n"
           "                                  optimises (default: as many as the machine has cores\n"
           "                                  for programs of 64 KiB and more at the default level)\n"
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
            // argument[2] is the digit character: "-O1" gives level 1.
            options.generation.optimisationLevel = argument[2] - '0';
        } else if (std::optional<std::string> target = valueOf("--target", arguments, index)) {
            if (*target == "i386") {
                options.generation.target = CodeTarget::i386;
            } else if (*target == "native") {
                options.generation.target = CodeTarget::native;
            } else {
                error = target->empty() ? "--target needs a value: i386 or native"
                                        : "unknown target '" + *target + "': expected i386 or native";
                return std::nullopt;
            }
        } else if (std::optional<std::string> jobs = valueOf("--jobs", arguments, index)) {
            options.generation.parts = parseJobs(*jobs);
            if (!options.generation.parts) {
                error = "--jobs needs a number from 1 to " + std::to_string(mostJobs);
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
    // Help or version alone needs no file, so "quillon-tigerc --help" parses.
    if (options.file.empty() && !options.help && !options.version) {
        error = "no input file";
        return std::nullopt;
    }
    return options;
}

} // namespace driver_options
