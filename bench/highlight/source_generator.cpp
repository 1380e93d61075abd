/*
 * Builds long synthetic Java or Tiger source by repeating one function template until the text
 * reaches a requested length. Each generator makes a fresh Picker, which draws words from a fixed
 * list and numbers below 100000 from a fixed-seed Mersenne Twister, so each call yields the same
 * text. Each template puts two words in %1 and %2, the function index in %3 and two numbers in %4
 * and %5.
 */
#include "source_generator.h"

#include <QStringList>

#include <random>

namespace {

const QStringList words = {"count", "total", "value", "index", "buffer", "result", "node", "item", "size", "name"};

class Picker {
public:
    // Reduces a raw 32-bit draw modulo the word count: a draw of 23 picks index 3, "index".
    const QString& word() { return words[static_cast<qsizetype>(_random() % words.size())]; }
    int number() { return static_cast<int>(_random() % 100000); }

private:
    // With a fixed seed, every Picker starts the same sequence, so java() and tiger() return
    // identical text on every call.
    std::mt19937 _random{20261217};
};

QString javaMethod(Picker& pick, int index)
{
    // The two words are drawn independently, so a and b may be the same word.
    const QString a = pick.word();
    const QString b = pick.word();
    // Each chained .arg replaces the lowest remaining marker: after %1 and %2, the index fills %3,
    // then the two numbers fill %4 and %5.
    return QStringLiteral(
               "    /**\n"
               "     * Computes the %1 of a %2. TODO: cache it\n"
               "     * @param %2 the input, never null\n"
               "     * @return the %1\n"
               "     */\n"
               "    @Override\n"
               "    public static long %1%3(final int %2, String label) throws IOException {\n"
               "        int %1 = %4; // start from the seed\n"
               "        double ratio = %5.25e3d * %2;\n"
               "        for (int i = 0; i < %2; i++) {\n"
               "            %1 += helper.apply(i, \"%2 \\\"%3\\\"\\n\", 'x');\n"
               "            if (%1 > 0x7F_FF_FFL && label != null) { break; }\n"
               "        }\n"
               "        /* keep the ratio in range */\n"
               "        return new Result<>(%1, ratio).%2();\n"
               "    }\n\n")
        .arg(a, b)
        .arg(index)
        .arg(pick.number())
        .arg(pick.number());
}

QString tigerFunction(Picker& pick, int index)
{
    const QString a = pick.word();
    const QString b = pick.word();
    return QStringLiteral(
               "/* %1 of %2 /* nested note */ kept short */\n"
               "function %1%3(%2 : int, label : string) : int =\n"
               "  let\n"
               "    var %1 := %4\n"
               "    var text := \"%2 \\\"%3\\\"\\n\"\n"
               "    type %2s = array of int\n"
               "  in\n"
               "    for i := 0 to %2 do\n"
               "      (if %1 > %5 & i <> 0 then %1 := %1 - i else %1 := %1 + i * 2;\n"
               "       print(concat(text, label)));\n"
               "    while %1 >= 0 do %1 := %1 / 2;\n"
               "    %1\n"
               "  end\n\n")
        .arg(a, b)
        .arg(index)
        .arg(pick.number())
        .arg(pick.number());
}

} // namespace

namespace source_generator {

QString java(qsizetype minimumLength)
{
    Picker pick;
    QString text = QStringLiteral("package bench;\n\nimport java.io.IOException;\n\npublic class Generated extends Base "
                                  "implements Runnable {\n");
    // Whole methods are appended until the length is reached, so the result overshoots
    // minimumLength by up to one method plus the closing brace. Lengths are counted in UTF-16
    // units.
    for (int index = 0; text.size() < minimumLength; ++index)
        text += javaMethod(pick, index);
    return text + QStringLiteral("}\n");
}

QString tiger(qsizetype minimumLength)
{
    Picker pick;
    QString text = QStringLiteral("let\n");
    for (int index = 0; text.size() < minimumLength; ++index)
        text += tigerFunction(pick, index);
    return text + QStringLiteral("in\n  print(\"done\\n\")\nend\n");
}

} // namespace source_generator
