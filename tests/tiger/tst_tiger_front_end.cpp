/*
 * Tests the Tiger front end by feeding source text through in-memory, custom and disk file
 * loaders, then checking the diagnostics and the annotated tree that come back. The helpers check
 * text as a main file plus extra files, render diagnostics as strings, walk every expression of a
 * tree, and find a declaration by its own name site. Data-driven slots pair each rejected program
 * with the exact reported range and part of its message. Other slots check types, scopes, escapes,
 * nesting levels, loop links, imports, file reading and location formatting. Each test checks a
 * fresh program, so no state is shared between tests.
 */
#include "front_end.h"
#include "memory_file_loader.h"

#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <functional>
#include <thread>

#include <sys/stat.h>

using namespace tiger;

namespace {

// Checks text as the file "main.tig"; each entry of others adds a further path and its contents,
// so imports in the text can find them.
std::unique_ptr<Program> checkText(const std::string& text, std::map<std::string, std::string> others = {})
{
    MemoryFileLoader loader{{"main.tig", text}};
    for (const auto& [path, other] : others)
        loader.add(path, other);
    // Going through checkFile and a loader means tests exercise the same loading, import and
    // file-problem handling as real files.
    return checkFile("main.tig", loader);
}

// Gives one string per diagnostic, in the program's order, in the "file:place: error: text" form
// the expected strings use.
QStringList messages(const Program& program)
{
    QStringList lines;
    for (const Diagnostic& diagnostic : program.getDiagnostics())
        lines << QString::fromStdString(formatDiagnostic(program, diagnostic));
    return lines;
}

// Calls visit on every expression of the program, children after parents.
void walk(const Expr* expr, const std::function<void(const Expr&)>& visit);

// Only variable initializers and function bodies hold expressions here; every other declaration,
// and a function without a body such as a primitive, contributes nothing.
void walkDecls(NodeList<Decl> decls, const std::function<void(const Expr&)>& visit)
{
    for (const Decl* decl : decls) {
        if (decl->kind == DeclKind::variable)
            walk(decl->as<VarDecl>().init, visit);
        else if (decl->kind == DeclKind::function && decl->as<FunctionDecl>().body)
            walk(decl->as<FunctionDecl>().body, visit);
    }
}

// A null child, such as a missing else branch, is ignored, so callers can pass optional parts
// without checking them.
void walk(const Expr* expr, const std::function<void(const Expr&)>& visit)
{
    if (!expr)
        return;
    visit(*expr);
    // Only a call's arguments are walked, not its callee name; a let walks its declarations before
    // its body.
    switch (expr->kind) {
    case ExprKind::field: walk(expr->as<FieldExpr>().record, visit); break;
    case ExprKind::subscript:
        walk(expr->as<SubscriptExpr>().array, visit);
        walk(expr->as<SubscriptExpr>().index, visit);
        break;
    case ExprKind::call:
        for (const Expr* argument : expr->as<CallExpr>().arguments)
            walk(argument, visit);
        break;
    case ExprKind::binary:
        walk(expr->as<BinaryExpr>().left, visit);
        walk(expr->as<BinaryExpr>().right, visit);
        break;
    case ExprKind::negate: walk(expr->as<NegateExpr>().operand, visit); break;
    case ExprKind::record:
        for (const FieldInit& field : expr->as<RecordExpr>().fields)
            walk(field.value, visit);
        break;
    case ExprKind::array:
        walk(expr->as<ArrayExpr>().size, visit);
        walk(expr->as<ArrayExpr>().init, visit);
        break;
    case ExprKind::sequence:
        for (const Expr* item : expr->as<SequenceExpr>().exprs)
            walk(item, visit);
        break;
    case ExprKind::assign:
        walk(expr->as<AssignExpr>().target, visit);
        walk(expr->as<AssignExpr>().value, visit);
        break;
    case ExprKind::conditional:
        walk(expr->as<IfExpr>().condition, visit);
        walk(expr->as<IfExpr>().thenBranch, visit);
        walk(expr->as<IfExpr>().elseBranch, visit);
        break;
    case ExprKind::whileLoop:
        walk(expr->as<WhileExpr>().condition, visit);
        walk(expr->as<WhileExpr>().body, visit);
        break;
    case ExprKind::forLoop:
        walk(expr->as<ForExpr>().low, visit);
        walk(expr->as<ForExpr>().high, visit);
        walk(expr->as<ForExpr>().body, visit);
        break;
    case ExprKind::let:
        walkDecls(expr->as<LetExpr>().decls, visit);
        walk(expr->as<LetExpr>().body, visit);
        break;
    // Every kind not listed is treated as a leaf, so none of its children are visited.
    default: break;
    }
}

// Among all recorded name uses, the one whose range equals the declaration's own name range is the
// declaration site itself, so this returns the declaration spelled name rather than a later use;
// it returns the first match, or null when there is none.
const Decl* declNamed(const Program& program, std::string_view name)
{
    for (const NameUse& use : program.getNameUses()) {
        if (use.decl->name.getName() == name && use.range == use.decl->nameRange)
            return use.decl;
    }
    return nullptr;
}

} // namespace

// Each private slot is one test; a slot ending in _data fills the table of rows that QFETCH reads
// in its partner slot.
class TigerFrontEndTest : public QObject {
    Q_OBJECT

private slots:
    void rejectedProgramsSayWhereAndWhat_data()
    {
        // The place is line.column, line.column-column or line.column-line.column of the reported
        // range; for "1 + \"a\"" it is 1.5-7, the string literal including its quotes. The message
        // only has to be contained in the diagnostic.
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("message");

        // type mismatches
        QTest::newRow("arithmetic on a string") << "1 + \"a\"" << "1.5-7" << "expected int, found string";
        // The 3 stands at column 22, so the mismatch is blamed on the initializer rather than on
        // the declared type.
        QTest::newRow("declared variable type") << "let var s: string := 3 in end" << "1.22" << "expected string, found int";
        QTest::newRow("condition") << "if \"a\" then ()" << "1.4-6" << "expected int, found string";
        QTest::newRow("branches differ") << "if 1 then 2 else \"b\"" << "1.18-20" << "expected int, found string";
        // Without an else the then branch must yield no value, so the 2 at column 11 is reported.
        QTest::newRow("if without else has a value") << "if 1 then 2" << "1.11" << "expected no value, found int";
        QTest::newRow("loop body has a value") << "while 1 do 3" << "1.12" << "expected no value, found int";
        QTest::newRow("argument") << "print(1)" << "1.7" << "expected string, found int";
        // A wrong argument count is reported on the whole call, columns 1 through 17.
        QTest::newRow("argument count") << "substring(\"a\", 1)" << "1.1-17" << "expects 3 arguments, found 2";
        QTest::newRow("equality across types") << "1 = \"a\"" << "1.5-7" << "expected int, found string";
        QTest::newRow("order on records")
            << "let type r = {} var a := r {} in a < a end" << "1.34" << "expected int or string, found r";
        QTest::newRow("distinct record types")
            << "let type a = {} type b = {} var x: a := b {} in end" << "1.41-44" << "expected a, found b";
        // Two types spelled alike are told apart by where each was declared; the record assigned
        // at 1.51-54 has the second r, while x has the first.
        QTest::newRow("same name, different types")
            << "let type r = {} var x := r {} type r = {} in x := r {} end" << "1.51-54"
            << "expected r (declared at 1.10), found r (declared at 1.36)";
        QTest::newRow("field of an int") << "let var x := 1 in x.f end" << "1.19" << "expected a record, found int";
        QTest::newRow("unknown field") << "let type r = {a: int} var x := r {a = 1} in x.b end" << "1.47"
                                       << "r has no field 'b'";
        QTest::newRow("index into an int") << "let var x := 1 in x[0] end" << "1.19" << "expected an array, found int";
        QTest::newRow("fields out of order")
            << "let type r = {a: int, b: int} in r {b = 1, a = 2} end" << "1.37" << "expected field 'a', found 'b'";
        QTest::newRow("missing field") << "let type r = {a: int, b: int} in r {a = 1} end" << "1.34-42"
                                       << "missing field 'b'";
        QTest::newRow("array element") << "let type a = array of int in a [3] of \"x\" end" << "1.39-41"
                                       << "expected int, found string";
        QTest::newRow("function result") << "let function f(): int = \"x\" in end" << "1.25-27"
                                         << "expected int, found string";
        QTest::newRow("procedure with a value") << "let function p() = 3 in end" << "1.20" << "expected no value, found int";
        QTest::newRow("variable without a value") << "let var x := () in end" << "1.14-15" << "expected a value";
        QTest::newRow("assignment") << "let var x := 1 in x := \"s\" end" << "1.24-26" << "expected int, found string";
        // names
        QTest::newRow("undeclared variable") << "y + 1" << "1.1" << "undeclared variable 'y'";
        QTest::newRow("undeclared function") << "f(1)" << "1.1" << "undeclared function 'f'";
        QTest::newRow("undeclared type") << "let var x: t := 1 in end" << "1.12" << "undeclared type 't'";
        QTest::newRow("variable called") << "let var x := 1 in x() end" << "1.19" << "is a variable, not a function";
        // The second x hides the first, so x is a string and the addition fails at the x in column
        // 32.
        QTest::newRow("hidden by a later declaration")
            << "let var x := 1 var x := \"s\" in x + 1 end" << "1.32" << "expected int, found string";
        QTest::newRow("parameter out of its function")
            << "let function f(a: int) = () in a end" << "1.32" << "undeclared variable 'a'";
        // the language's rules
        QTest::newRow("assign to the loop variable") << "for i := 0 to 3 do i := 1" << "1.20" << "loop variable 'i'";
        QTest::newRow("break outside a loop") << "break" << "1.1-5" << "break outside a loop";
        // A function body starts its own loop context, so the break in f does not bind to the
        // surrounding while.
        QTest::newRow("break in a function in a loop")
            << "while 1 do let function f() = break in f() end" << "1.31-35" << "outside a loop of this function";
        QTest::newRow("nil without a record type") << "let var x := nil in end" << "1.14-16" << "nil needs a known record type";
        QTest::newRow("nil compared with nil") << "nil = nil" << "1.1-9" << "cannot compare nil with nil";
        QTest::newRow("nil for an int") << "let var x: int := nil in end" << "1.19-21" << "expected int, found nil";
        // The duplicate is reported at the second name, column 23, not at the first.
        QTest::newRow("duplicate type in a batch")
            << "let type a = int type a = string in end" << "1.23" << "declared twice in this batch";
        QTest::newRow("duplicate function in a batch")
            << "let function f() = () function f() = () in end" << "1.32" << "declared twice in this batch";
        QTest::newRow("type cycle without a record") << "let type a = b type b = a in end" << "1.10"
                                                     << "cycle must pass through a record or array";
        QTest::newRow("type defined as itself") << "let type a = a in end" << "1.10" << "defined through itself";
        QTest::newRow("chained comparison") << "1 < 2 < 3" << "1.7" << "cannot be chained";
        QTest::newRow("assign to a value") << "1 := 2" << "1.3-4" << "expected a variable, field or element";
        // lexical
        QTest::newRow("unterminated comment") << "1 /* a /* b */" << "1.3-4" << "unterminated comment";
        // An unterminated string is reported at its opening quote only.
        QTest::newRow("unterminated string") << "print(\"abc)\n" << "1.7" << "unterminated string";
        QTest::newRow("bad escape") << "print(\"a\\qb\")" << "1.9-10" << "bad escape";
        QTest::newRow("escape code above 255") << "print(\"\\256\")" << "1.8-11" << "above 255";
        // 2147483648 is one more than the largest 32-bit signed int; 2147483647 is accepted in the
        // clean programs below.
        QTest::newRow("literal too large") << "2147483648" << "1.1-10" << "too large";
        QTest::newRow("stray character") << "1 # 2" << "1.3" << "unexpected character '#'";
        // Columns count characters, not bytes: the quote, two characters and the quote span
        // columns 1-4 even though their UTF-8 encoding is longer.
        QTest::newRow("columns count characters") << "\"é€\" + 1" << "1.1-4" << "expected int, found string";
        // A range that crosses lines is given with both line numbers: the parenthesized sequence
        // runs from 2.1 to 3.4.
        QTest::newRow("range over lines") << "1 +\n(\"a\";\n\"b\")" << "2.1-3.4" << "expected int, found string";
        // syntax
        QTest::newRow("missing then") << "if 1 print(\"a\")" << "1.6-10" << "expected 'then'";
        // The text ends after column 19, so the missing 'end' is reported just past the last
        // character.
        QTest::newRow("missing end") << "let var x := 1 in x" << "1.20" << "expected 'end'";
        QTest::newRow("garbage after the program") << "1 2" << "1.3" << "expected the end of the program";
    }

    // Each rejected program must yield exactly one diagnostic; when not, all of them are printed.
    void rejectedProgramsSayWhereAndWhat()
    {
        QFETCH(QString, program);
        QFETCH(QString, place);
        QFETCH(QString, message);

        const auto checked = checkText(program.toStdString());
        const QStringList found = messages(*checked);
        QVERIFY2(found.size() == 1, qPrintable(found.join('\n')));
        // The range must come right after the file name, and the severity right after the range.
        const QString expected = "main.tig:" + place + ": error: ";
        QVERIFY2(found.front().startsWith(expected) && found.front().contains(message), qPrintable(found.front()));
    }

    void acceptedProgramsCheckCleanly_data()
    {
        QTest::addColumn<QString>("program");

        // Each program must check with no diagnostic at all and leave a valid type on every
        // expression.
        QTest::newRow("literals and operators")
            << "(-1 + 2 * 3 / 4 - 5; \"a\" < \"b\"; 1 <> 2; 1 >= 2 | 1 <= 2 & 0 > 1; 2147483647; nil; ())";
        // Covers simple, decimal and control escapes, and a backslash-whitespace-backslash gap
        // that spans a line break.
        QTest::newRow("string escapes") << "print(\"\\n\\t\\\"\\\\\\065\\^A\\^?\\   \n    \\end\")";
        QTest::newRow("nested comments") << "/* a /* b */ c */ 1";
        QTest::newRow("records and nil")
            << "let type list = {head: int, tail: list} var l: list := nil "
               "in l := list {head = 1, tail = nil}; l.tail := nil; if l <> nil then l.head else 0; "
               "if 1 then nil else l; l = nil; nil <> l end";
        QTest::newRow("empty record") << "let type unit = {} var u := unit {} in u = u end";
        QTest::newRow("arrays") << "let type row = array of int type grid = array of row "
                                   "var g := grid [3] of row [3] of 0 in g[1][2] := g[0][0] + 1; g[2] end";
        QTest::newRow("aliases name the same type")
            << "let type a = b type b = int type r = {x: a} var v: b := 1 in r {x = v} end";
        // Types may refer to each other through records, and nil can be compared with a record
        // value.
        QTest::newRow("mutually recursive types")
            << "let type tree = {children: forest} type forest = {head: tree, tail: forest} in nil = tree {children = nil} end";
        QTest::newRow("mutually recursive functions")
            << "let function even(n: int): int = if n = 0 then 1 else odd(n - 1) "
               "function odd(n: int): int = if n = 0 then 0 else even(n - 1) in even(10) end";
        QTest::newRow("nested functions assign outer variables")
            << "let var count := 0 function a(x: int) = let function b() = (count := count + x) in b() end "
               "in a(2); count end";
        QTest::newRow("loops and break")
            << "(for i := 0 to 10 do (while 1 do break; if i = 3 then break); while 0 do ())";
        // The loop variable i is an int only in the body; print(i) after the loop sees the outer
        // string again.
        QTest::newRow("for variable hides and is read") << "let var i := \"s\" in for i := 1 to 2 do print_int(i); print(i) end";
        QTest::newRow("library")
            << "(print(\"a\"); print_err(\"b\"); print_int(1); printi(2); flush(); "
               "ord(getchar()) + size(substring(concat(\"a\", \"b\"), 0, 1)) + not(0) + ord(chr(65)); exit(0))";
        QTest::newRow("primitive") << "let primitive twice(x: int): int primitive shout(s: string) in shout(\"a\"); twice(2) end";
        // The function x hides the variable x, so x() is a call; the second t makes y a string.
        QTest::newRow("later declarations hide earlier ones")
            << "let type t = int var x: t := 1 type t = string var y: t := \"s\" function x() = () in x() end";
        QTest::newRow("value of any type is discarded") << "let type r = {} in r {} end";
        QTest::newRow("if then else yields a value") << "let var x := if 1 then 2 else 3 in x end";
        QTest::newRow("assignment in a branch") << "let var x := 0 in if x then x := 1 else x := 2 end";
        QTest::newRow("unary minus binds tightest") << "let var x := - 2 * 3 in x end";
    }

    void acceptedProgramsCheckCleanly()
    {
        QFETCH(QString, program);
        const auto checked = checkText(program.toStdString());
        // When a program is rejected, its messages become the failure text.
        QVERIFY2(checked->isAccepted(), qPrintable(messages(*checked).join('\n')));
        // A QVERIFY failing inside the lambda returns only from the lambda, so the walk still
        // visits the remaining expressions.
        walk(checked->getMain().body, [](const Expr& expr) {
            QVERIFY(expr.type && expr.type->kind != TypeKind::invalid);
        });
    }

    void oneMistakeGivesOneMessageAndParsingGoesOn()
    {
        // Each mistake gives exactly one message and checking continues: the '+' lacking a right
        // operand makes 'var' at 3.3-5 the error, yet b is still declared, so in (b; c) only c is
        // undeclared.
        const auto checked = checkText("let\n"
                                       "  var a := 1 +\n"
                                       "  var b := \"x\" - 1\n"
                                       "  function f( = 3\n"
                                       "in\n"
                                       "  a := ;\n"
                                       "  (b; c)\n"
                                       "end\n");
        QCOMPARE(messages(*checked),
                 (QStringList{"main.tig:3.3-5: error: expected an expression, found 'var'",
                              "main.tig:3.12-14: error: expected int, found string",
                              "main.tig:4.15: error: expected a name, found '='",
                              "main.tig:6.8: error: expected an expression, found ';'",
                              "main.tig:7.7: error: undeclared variable 'c'"}));
    }

    void backEndFactsAreOnTheTree()
    {
        // Checks the facts later stages need: each function's nesting level and parent, each
        // variable's owner, escape flag and parameter index, each call's resolved origin, each
        // break's loop and each field's index.
        const auto checked = checkText("let\n"
                                       "  type list = {head: int, tail: list}\n"
                                       "  var total := 0\n"
                                       "  function outer(n: int): int =\n"
                                       "    let var local := n\n"
                                       "        function inner(): int = (total := total + local; local)\n"
                                       "    in inner() end\n"
                                       "  var l := list {head = 1, tail = nil}\n"
                                       "in\n"
                                       "  for i := 1 to 3 do (if i = 2 then break; print_int(outer(i) + l.tail.head));\n"
                                       "  while 1 do break\n"
                                       "end\n");
        QVERIFY2(checked->isAccepted(), qPrintable(messages(*checked).join('\n')));
        const FunctionDecl& main = checked->getMain();
        QCOMPARE(main.level, 0);
        // getFunctions holds only the two program functions, outer then inner; print_int is called
        // but is not among them.
        QCOMPARE(checked->getFunctions().size(), std::size_t(2));
        const FunctionDecl& outer = checked->getFunctions()[0]->as<FunctionDecl>();
        const FunctionDecl& inner = checked->getFunctions()[1]->as<FunctionDecl>();
        QCOMPARE(outer.level, 1);
        QCOMPARE(outer.parent, &main);
        QCOMPARE(inner.level, 2);
        QCOMPARE(inner.parent, &outer);
        QCOMPARE(inner.result, &checked->getIntType());

        const auto& total = declNamed(*checked, "total")->as<VarDecl>();
        const auto& local = declNamed(*checked, "local")->as<VarDecl>();
        const auto& n = declNamed(*checked, "n")->as<VarDecl>();
        const auto& l = declNamed(*checked, "l")->as<VarDecl>();
        // total escapes because inner, two levels below main, assigns it; local escapes because
        // inner reads it from outer; n and l are used only inside their own function, so they do
        // not.
        QCOMPARE(total.owner, &main);
        QVERIFY(total.escapes);
        QCOMPARE(local.owner, &outer);
        QVERIFY(local.escapes);
        QCOMPARE(n.owner, &outer);
        QCOMPARE(n.parameterIndex, 0);
        QVERIFY(!n.escapes);
        QVERIFY(!l.escapes);
        // l has no declared type, so this checks that the type taken from the record expression is
        // the very object of the list declaration.
        QCOMPARE(l.type, declNamed(*checked, "list")->as<TypeDecl>().type);

        // Expected: calls inner(), outer(i) and print_int(...); breaks in the for and in the
        // while; fields .tail and .head in l.tail.head.
        int calls = 0, breaks = 0, fields = 0;
        walk(main.body, [&](const Expr& expr) {
            QVERIFY(expr.type);
            if (expr.kind == ExprKind::call) {
                const CallExpr& call = expr.as<CallExpr>();
                const FunctionOrigin expected =
                    call.callee.getName() == "print_int" ? FunctionOrigin::library : FunctionOrigin::program;
                QCOMPARE(call.function->origin, expected);
                ++calls;
            } else if (expr.kind == ExprKind::breakLoop) {
                QVERIFY(expr.as<BreakExpr>().loop);
                const ExprKind loop = expr.as<BreakExpr>().loop->kind;
                QVERIFY(loop == ExprKind::forLoop || loop == ExprKind::whileLoop);
                ++breaks;
            } else if (expr.kind == ExprKind::field) {
                // head is field 0 and tail field 1 of list, in declaration order.
                QCOMPARE(expr.as<FieldExpr>().fieldIndex, expr.as<FieldExpr>().field.getName() == "head" ? 0 : 1);
                ++fields;
            } else if (expr.kind == ExprKind::forLoop) {
                QCOMPARE(expr.as<ForExpr>().variable->role, VarRole::loopVariable);
                // A loop variable is owned by the function that contains the loop, here main.
                QCOMPARE(expr.as<ForExpr>().variable->owner, &main);
            }
        });
        QCOMPARE(calls, 3);
        QCOMPARE(breaks, 2);
        QCOMPARE(fields, 2);
    }

    void stringEscapesAreDecoded()
    {
        // The gap drops backslash, spaces, line break, spaces and backslash, so a and b end up
        // adjacent in the value.
        const auto checked = checkText("\"\\n\\t\\\"\\\\\\065\\^A\\^?a\\  \n   \\b\"");
        QVERIFY2(checked->isAccepted(), qPrintable(messages(*checked).join('\n')));
        // The expected literal is split after \x7f because a C++ hex escape would otherwise
        // swallow the following letters a and b.
        QCOMPARE(checked->getMain().body->as<StringExpr>().value, std::string_view("\n\t\"\\A\x01\x7f" "ab"));
    }

    // Both "a [2] of 7" and "x [1]" start with a name and a bracket; only the following "of" marks
    // the first as array creation. decls[1] is the var after the type.
    void arrayCreationAndSubscriptShareTheirStart()
    {
        const auto checked = checkText("let type a = array of int var x := a [2] of 7 in x [1] end");
        QVERIFY2(checked->isAccepted(), qPrintable(messages(*checked).join('\n')));
        const auto& let = checked->getMain().body->as<LetExpr>();
        QCOMPARE(let.decls[1]->as<VarDecl>().init->kind, ExprKind::array);
        QCOMPARE(let.body->exprs[0]->kind, ExprKind::subscript);
    }

    void manyNamesEachFindTheirOwnDeclaration()
    {
        // Enough names to outgrow the symbol table several times; every use must still reach the
        // declaration of its own spelling, and an inner declaration must hide an outer one.
        constexpr int count = 3000;
        std::string text = "let ";
        for (int index = 0; index < count; ++index)
            text += "var v" + std::to_string(index) + " := " + std::to_string(index) + "\n";
        // The string parameter v7 hides the outer int v7 inside f, so print(v7) type-checks only
        // if the inner declaration wins.
        text += "function f(v7: string) = print(v7)\nin f(\"x\")";
        for (int index = 0; index < count; ++index)
            text += "; v" + std::to_string(index);
        text += " end";
        const auto checked = checkText(text);
        QVERIFY2(checked->isAccepted(), qPrintable(messages(*checked).join('\n')));
        int reads = 0;
        walk(checked->getMain().body, [&](const Expr& expr) {
            if (expr.kind != ExprKind::variable)
                return;
            const VarDecl& decl = *expr.as<VariableExpr>().decl;
            QCOMPARE(decl.name, expr.as<VariableExpr>().name);
            if (decl.role == VarRole::parameter)
                return;
            // Each outer variable is initialized to its own index, so the number must spell the
            // name of the declaration the use reached.
            QCOMPARE("v" + std::to_string(decl.init->as<IntegerExpr>().value), std::string(decl.name.getName()));
            ++reads;
        });
        // The body reads each of the count variables once; the read inside f is of a parameter and
        // is not counted.
        QCOMPARE(reads, count);
    }

    void longListsOutgrowTheArenaBlocks()
    {
        // A list longer than the tree's memory blocks so far needs a block of its own.
        constexpr int count = 300000;
        std::string text = "(";
        for (int index = 0; index < count; ++index)
            text += std::to_string(index % 10) + ";";
        text += "\"last\")";
        const auto checked = checkText(text);
        QVERIFY2(checked->isAccepted(), qPrintable(messages(*checked).join('\n')));
        const NodeList<Expr> items = checked->getMain().body->as<SequenceExpr>().exprs;
        QCOMPARE(items.size(), std::size_t(count + 1));
        // For example, the item at index 299999 holds 299999 % 10, which is 9.
        QCOMPARE(items[count - 1]->as<IntegerExpr>().value, (count - 1) % 10);
        QCOMPARE(items[count]->as<StringExpr>().value, std::string_view("last"));
    }

    void importsAreDeclarationsOfAnotherFile()
    {
        // "types.tig" named inside lib/list.tig resolves beside the importing file, to
        // lib/types.tig; with main that makes three files.
        const auto checked = checkText("let import \"lib/list.tig\" in print_int(sum(l)) end",
                                       {{"lib/list.tig", "import \"types.tig\"\n"
                                                         "function sum(l: list): int = if l = nil then 0 else l.head + sum(l.tail)\n"
                                                         "var l := list {head = 1, tail = nil}\n"},
                                        {"lib/types.tig", "type list = {head: int, tail: list}\n"}});
        QVERIFY2(checked->isAccepted(), qPrintable(messages(*checked).join('\n')));
        QCOMPARE(checked->getFileCount(), std::size_t(3));
        const Decl* sum = declNamed(*checked, "sum");
        QCOMPARE(checked->getFile(sum->nameRange.file).getPath(), std::string("lib/list.tig"));
        // The location is in the imported file's own coordinates: sum starts at column 10 of that
        // file's second line.
        QCOMPARE(formatLocation(sum->nameRange), std::string("2.10-12"));
    }

    // Each problem is reported inside lib.tig, at the import statement itself when the import
    // fails; the expected lists are complete, so main's import adds no further message.
    void importProblemsAreErrorsAtTheImport_data()
    {
        QTest::addColumn<QString>("lib");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("missing file") << "import \"gone.tig\""
                                      << QStringList{"lib.tig:1.1-17: error: cannot import gone.tig: No such file or directory"};
        QTest::newRow("cycle") << "import \"main.tig\""
                               << QStringList{"lib.tig:1.1-17: error: import cycle: main.tig -> lib.tig -> main.tig"};
        QTest::newRow("error inside") << "var x: int := \"s\""
                                      << QStringList{"lib.tig:1.15-17: error: expected int, found string"};
        QTest::newRow("an expression is no declaration") << "1"
                                                          << QStringList{"lib.tig:1.1: error: expected a declaration, found an integer"};
    }

    void importProblemsAreErrorsAtTheImport()
    {
        QFETCH(QString, lib);
        QFETCH(QStringList, expected);
        const auto checked = checkText("let import \"lib.tig\" in end", {{"lib.tig", lib.toStdString()}});
        QCOMPARE(messages(*checked), expected);
    }

    void importsThroughEverNewPathsStop()
    {
        // Every file imports one a folder deeper, so no path repeats and only the limit ends it.
        class DeeperEveryTime : public FileLoader {
        public:
            // The reason is never set, because every path yields text.
            std::optional<std::string> load(const std::string& path, std::string&) override
            {
                return std::string(path == "main.tig" ? "let import \"d/x.tig\" in end" : "import \"d/x.tig\"");
            }
        } loader;
        const auto checked = checkFile("main.tig", loader);
        const QStringList found = messages(*checked);
        // The chain is stopped once, with a single message.
        QCOMPARE(found.size(), 1);
        QVERIFY2(found.front().contains("more than 1000 imports"), qPrintable(found.front()));
    }

    // An unreadable file gets a message with no location, and bytes that are not UTF-8 get the
    // line and column where they stand; both mark a file problem rather than a program error.
    void fileProblemsAreNotProgramErrors()
    {
        MemoryFileLoader loader{{"bad.tig", "1 +\n \"\xff\""}};
        const auto unreadable = checkFile("absent.tig", loader);
        QVERIFY(unreadable->hasFileProblem());
        QCOMPARE(messages(*unreadable), QStringList{"quillon-tigerc: error: cannot read absent.tig: No such file or directory"});
        const auto notUtf8 = checkFile("bad.tig", loader);
        QVERIFY(notUtf8->hasFileProblem());
        QCOMPARE(messages(*notUtf8), QStringList{"bad.tig:2.3: error: the file is not UTF-8 text"});
    }

    void diskFilesAreReadWhole_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("pipe");
        QTest::newRow("empty") << 0 << false;
        QTest::newRow("no final line break") << 5 << false;
        QTest::newRow("large") << 300000 << false;
        // A pipe has no size to read up to, so the text grows as the data comes.
        QTest::newRow("pipe") << 300000 << true;
    }

    void diskFilesAreReadWhole()
    {
        QFETCH(int, size);
        QFETCH(bool, pipe);
        QTemporaryDir dir;
        const std::string path = dir.filePath("main.tig").toStdString();
        // The bytes cycle through an 8-byte pattern that includes a line break and a zero byte, so
        // a reader that stops at either or alters line endings fails the comparison.
        std::string bytes(static_cast<std::size_t>(size), ' ');
        for (std::size_t index = 0; index < bytes.size(); ++index)
            bytes[index] = "let\n\0x\xc3\xa9"[index % 8];
        auto write = [&] { std::ofstream(path, std::ios::binary) << bytes; };
        std::thread writer;
        if (pipe) {
            // A named pipe replaces the regular file, so the loader cannot learn the size in
            // advance.
            QCOMPARE(::mkfifo(path.c_str(), 0600), 0);
            writer = std::thread(write); // opening blocks until the loader opens the other end
        } else {
            write();
        }
        std::string reason;
        const std::optional<std::string> text = DiskFileLoader().load(path, reason);
        // The join comes before any check: a failing QVERIFY returns from the test, and destroying
        // a joinable std::thread calls std::terminate.
        if (writer.joinable())
            writer.join();
        QVERIFY2(text, reason.c_str());
        // Comparing sizes first reports a short read as a count; the full comparison then catches
        // any changed byte.
        QCOMPARE(text->size(), bytes.size());
        QVERIFY(*text == bytes);
    }

    void locationsUseTheShortestForm_data()
    {
        QTest::addColumn<int>("line1");
        QTest::addColumn<int>("column1");
        QTest::addColumn<int>("line2");
        QTest::addColumn<int>("column2");
        QTest::addColumn<QString>("text");
        QTest::newRow("one character") << 4 << 9 << 4 << 9 << "4.9";
        QTest::newRow("within a line") << 4 << 9 << 4 << 12 << "4.9-12";
        QTest::newRow("across lines") << 4 << 9 << 6 << 3 << "4.9-6.3";
    }

    void locationsUseTheShortestForm()
    {
        QFETCH(int, line1);
        QFETCH(int, column1);
        QFETCH(int, line2);
        QFETCH(int, column2);
        QFETCH(QString, text);
        // The location is file index 0 with start and end line/column pairs; the end is inclusive,
        // so equal pairs mean one character.
        QCOMPARE(QString::fromStdString(formatLocation({0, {line1, column1}, {line2, column2}})), text);
    }
};

// Runs the slots without creating an application object, since no event loop is needed.
QTEST_APPLESS_MAIN(TigerFrontEndTest)
#include "tst_tiger_front_end.moc"
