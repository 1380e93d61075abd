/*
 * Turns the service's command line into ServiceOptions. It starts from defaults (one job per core,
 * the compiler beside the executable), then hands each option's value to a setter from a table;
 * the setter parses it and stores it into the options. parse stops at the first error, or at a
 * help or version request. After the loop it picks the listen address from the mode when --listen
 * was not given, and checks that HTTPS has both a certificate and a key and plain HTTP has
 * neither.
 */
#include "service_options.h"

#include <charconv>
#include <functional>
#include <limits>
#include <map>
#include <thread>

namespace service_options {

namespace {

bool parseNumber(const std::string& text, std::uint64_t& number)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // The whole text must be digits: from_chars takes no sign or spaces, "12x" fails because stop
    // is not end, and an empty text or a value beyond 64 bits fails too.
    return error == std::errc() && stop == end && !text.empty();
}

// "HOST:PORT", "[V6]:PORT" or ":PORT" (every address).
bool parseListen(const std::string& text, ServiceOptions& options)
{
    // The last colon splits off the port, so a bracketed IPv6 address keeps its own colons:
    // "[::1]:8443" gives host "[::1]", then "::1" once the brackets are stripped, and port 8443.
    const auto colon = text.rfind(':');
    std::uint64_t port = 0;
    if (colon == std::string::npos || !parseNumber(text.substr(colon + 1), port) || port > 65535)
        return false;
    std::string host = text.substr(0, colon);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    // ":8080" leaves the host empty, which becomes 0.0.0.0.
    options.host = host.empty() ? "0.0.0.0" : host;
    options.port = static_cast<int>(port);
    return true;
}

} // namespace

std::string usage()
{
    return "Usage: quillon-compile-service --cert FILE --key FILE [--listen ADDRESS:PORT] [options]\n"
           "       quillon-compile-service --plain-http [--listen ADDRESS:PORT] [options]\n"
           "\n"
           "Compiles, builds and runs Tiger programs posted to /compile, each in a bubblewrap sandbox.\n"
           "\n"
           "  --cert FILE                 PEM certificate chain for HTTPS\n"
           "  --key FILE                  PEM private key for HTTPS\n"
           "  --listen ADDRESS:PORT       where to listen (HTTPS: 0.0.0.0:8443; plain HTTP: 127.0.0.1:8080)\n"
           "  --plain-http                serve plain HTTP, for running behind a TLS-terminating proxy\n"
           "  --jobs N                    programs compiled and run at once (default: the number of cores)\n"
           "  --queue N                   requests waiting for a job slot before 503 (default 64)\n"
           "  --max-body BYTES            largest request body (default 1048576)\n"
           "  --read-timeout SECONDS      longest pause while a client sends (default 5)\n"
           "  --request-timeout SECONDS   longest time a client may take to send its request (default 15)\n"
           "  --cpu-limit SECONDS         CPU time of a program (default 5)\n"
           "  --wall-limit SECONDS        wall time of a program (default 10)\n"
           "  --memory-limit MB           address space of a program (default 256)\n"
           "  --process-limit N           processes of a program (default 64)\n"
           "  --output-limit BYTES        output kept of a program (default 1048576)\n"
           "  --compile-time-limit SECONDS  time of the compiler and of clang, each (default 20)\n"
           "  --compile-memory-limit MB   address space of the compiler and of clang (default 2048)\n"
           "  --compiler PATH             Tiger compiler (default: quillon-tigerc beside this program)\n"
           "  --clang PATH                clang, which must lie under /usr (default /usr/bin/clang)\n"
           "  --help, --version\n";
}

ParsedOptions parse(int argc, const char* const* argv, const std::string& executableDir)
{
    ParsedOptions parsed;
    ServiceOptions& options = parsed.options;
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency returns 0 when the count is unknown, in which case one job is run.
    options.jobs = cores == 0 ? 1 : cores;
    options.compilerPath = executableDir + "/quillon-tigerc";
    bool listenGiven = false;

    // Returns a setter bound to one duration field; zero seconds is refused, so no timeout or
    // limit can be set to nothing.
    const auto seconds = [](std::chrono::seconds& field) {
        return [&field](const std::string& text) {
            std::uint64_t value = 0;
            if (!parseNumber(text, value) || value == 0)
                return false;
            field = std::chrono::seconds(value);
            return true;
        };
    };
    // Returns a setter bound to a numeric field whose type is deduced. scale converts units, as
    // megabytes to bytes. Zero is refused unless zeroAllowed, which only --queue passes.
    const auto count = [](auto& field, std::uint64_t scale = 1, bool zeroAllowed = false) {
        return [&field, scale, zeroAllowed](const std::string& text) {
            using Field = std::remove_reference_t<decltype(field)>;
            std::uint64_t value = 0;
            // Dividing the field's maximum by scale before multiplying keeps the product in range:
            // for a 64-bit field with scale 1<<20, values up to about 2^44 pass, and
            // --memory-limit 256 stores 268435456.
            if (!parseNumber(text, value) || (value == 0 && !zeroAllowed) || value > std::numeric_limits<Field>::max() / scale)
                return false;
            field = static_cast<Field>(value * scale);
            return true;
        };
    };
    // The value is stored even when empty, but the setter then reports failure, so an empty path
    // ends parsing with an error.
    const auto text = [](std::string& field) {
        return [&field](const std::string& value) {
            field = value;
            return !value.empty();
        };
    };
    // Each setter holds references into parsed.options, so the table is only usable while parse
    // runs; lookups use the option name with any "=VALUE" already cut off.
    const std::map<std::string, std::function<bool(const std::string&)>> valued = {
        {"--cert", text(options.certificatePath)},
        {"--key", text(options.keyPath)},
        {"--listen", [&](const std::string& value) { return listenGiven = parseListen(value, options); }},
        {"--jobs", count(options.jobs)},
        {"--queue", count(options.queue, 1, true)},
        {"--max-body", count(options.bodyLimit)},
        {"--read-timeout", seconds(options.readTimeout)},
        {"--request-timeout", seconds(options.requestTimeout)},
        {"--cpu-limit", seconds(options.program.cpu)},
        {"--wall-limit", seconds(options.program.wall)},
        {"--memory-limit", count(options.program.memoryBytes, 1u << 20)},
        {"--process-limit", count(options.program.processes)},
        {"--output-limit", count(options.program.outputBytes)},
        {"--compile-time-limit", seconds(options.compile.time)},
        {"--compile-memory-limit", count(options.compile.memoryBytes, 1u << 20)},
        {"--compiler", text(options.compilerPath)},
        {"--clang", text(options.clangPath)},
    };

    for (int index = 1; index < argc; ++index) {
        std::string argument = argv[index];
        std::string value;
        bool hasValue = false;
        // Only arguments starting with "--" are split, at the first '=': "--cert=a=b" gives value
        // "a=b".
        if (const auto equals = argument.find('='); argument.starts_with("--") && equals != std::string::npos) {
            value = argument.substr(equals + 1);
            argument.resize(equals);
            hasValue = true;
        }
        // Help and version return at once, skipping the remaining arguments and the certificate
        // checks below; errors in earlier arguments have already returned.
        if (argument == "--help" || argument == "-h") {
            parsed.helpAsked = true;
            return parsed;
        }
        if (argument == "--version") {
            parsed.versionAsked = true;
            return parsed;
        }
        // "--plain-http=yes" does not match here and falls through to the table, where it is
        // reported as an unknown option.
        if (argument == "--plain-http" && !hasValue) {
            options.plainHttp = true;
            continue;
        }
        const auto option = valued.find(argument);
        if (option == valued.end()) {
            parsed.error = "unknown option " + argument;
            return parsed;
        }
        if (!hasValue) {
            if (index + 1 >= argc) {
                parsed.error = argument + " needs a value";
                return parsed;
            }
            // The next argument is taken whatever it looks like: "--cert --key" sets the
            // certificate path to "--key".
            value = argv[++index];
        }
        if (!option->second(value)) {
            parsed.error = "invalid value for " + argument + ": " + value;
            return parsed;
        }
    }

    // The address also depends on the mode, so the default is only chosen after every argument,
    // including --plain-http, has been read.
    if (!listenGiven) {
        // Plain HTTP is for a proxy on the same machine: never reachable from outside by default.
        options.host = options.plainHttp ? "127.0.0.1" : "0.0.0.0";
        options.port = options.plainHttp ? 8080 : 8443;
    }
    // The parsed options stay filled in even when this final check sets an error.
    if (options.plainHttp && (!options.certificatePath.empty() || !options.keyPath.empty()))
        parsed.error = "--plain-http does not take --cert or --key";
    else if (!options.plainHttp && (options.certificatePath.empty() || options.keyPath.empty()))
        parsed.error = "HTTPS needs both --cert and --key (or --plain-http behind a TLS-terminating proxy)";
    return parsed;
}

} // namespace service_options
