/*
 * Builds a Tiger program as one string. An eight-line frame holds the header, the shared
 * declarations and a final call. Inside it sits a chain of twelve-line functions, each after the
 * first calling the one before it, so the final call to the last one walks the whole chain.
 */
#include "tiger_program_generator.h"

#include <algorithm>

namespace tiger_program_generator {

namespace {
constexpr int linesPerFunction = 12;
}

std::string generate(int lines)
{
    // Eight lines go to the frame. For example, 100 lines give (100 - 8) / 12 = 7 functions, which
    // is 92 lines in all, and small or negative requests still give one function.
    const int functions = std::max(1, (lines - 8) / linesPerFunction);
    std::string text;
    text.reserve(static_cast<std::size_t>(lines) * 48);
    text += "/* generated: " + std::to_string(functions) + " functions */\n"
            "let\n"
            "  type list = {head: int, tail: list}\n"
            "  type ints = array of int\n"
            "  var total := 0\n";
    for (int index = 0; index < functions; ++index) {
        const std::string name = "f" + std::to_string(index);
        const std::string previous = index == 0 ? std::string() : "f" + std::to_string(index - 1);
        text += "  function " + name + "(n: int, l: list): int =\n"
                "    let\n"
                "      var a := ints [10] of n\n"
                "      var s := \"step " + std::to_string(index) + "\\n\"\n"
                "      var node := list {head = n, tail = l}\n"
                "    in\n"
                "      for i := 0 to 9 do a[i] := a[i] + i * 2;\n"
                "      while n > 0 & node <> nil do (total := total + node.head; n := n - 1; node := node.tail);\n"
                "      if size(s) > 3 | total < 0 then total := total + 1 else total := total - 1;\n"
                "      if n = 0 then print(concat(s, chr(65)));\n";
        // f0 ends the chain by returning a[0]; every other function recurses into the previous
        // one.
        text += index == 0 ? "      a[0]\n" : "      " + previous + "(n - 1, list {head = a[0], tail = l})\n";
        text += "    end\n";
    }
    text += "in\n"
            "  print_int(f" + std::to_string(functions - 1) + "(3, nil))\n"
            "end\n";
    return text;
}

} // namespace tiger_program_generator
