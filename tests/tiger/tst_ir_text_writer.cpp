/*
 * Checks ir_text_writer, which writes an llvm::Module as textual IR in pieces, against LLVM's own
 * printer. writtenByWriter joins a header with the writer's type, global and function pieces.
 * verifyReadsBackTheSame parses and verifies that text and LLVM's printing alike, prints both
 * reparsed modules with LLVM and reports only the first line where they part. Modules come from
 * the compiler's emitter for every program in the QUILLON_TIGER_PROGRAMS directory and from
 * hand-written IR; globals and types are also compared byte for byte. The last test checks that
 * constructs the writer cannot write throw CodeGenerationError and leave the output string as it
 * was.
 */
#include "front_end.h"
#include "llvm/code_generation_options.h"
#include "llvm/frame_layout.h"
#include "llvm/ir_text_writer.h"
#include "llvm/module_emitter.h"
#include "llvm/target_machine.h"

#include <QDir>
#include <QTest>

#include <llvm/AsmParser/Parser.h>
#include <llvm/IR/LLVMContext.h>
#include <llvm/IR/Module.h>
#include <llvm/IR/Verifier.h>
#include <llvm/Support/SourceMgr.h>
#include <llvm/Support/raw_ostream.h>
#include <llvm/Target/TargetMachine.h>

#include <memory>

// Lets tiger_llvm::Target be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(tiger_llvm::Target)

namespace {

// The context is declared before the module, so it is destroyed after it; a module must not
// outlive the context its types live in.
struct ParsedModule {
    std::unique_ptr<llvm::LLVMContext> context = std::make_unique<llvm::LLVMContext>();
    std::unique_ptr<llvm::Module> module;
    // Empty when the text parsed and verified; otherwise the parser's message or the verifier's
    // report.
    QString problem;
};

ParsedModule parse(const std::string& text)
{
    ParsedModule parsed;
    llvm::SMDiagnostic diagnostic;
    parsed.module = llvm::parseAssemblyString(text, diagnostic, *parsed.context);
    if (!parsed.module) {
        parsed.problem = QStringLiteral("line %1: %2: %3")
                             .arg(diagnostic.getLineNo())
                             .arg(QString::fromStdString(diagnostic.getMessage().str()),
                                  QString::fromStdString(diagnostic.getLineContents().str()));
        return parsed;
    }
    std::string report;
    llvm::raw_string_ostream stream(report);
    // verifyModule returns true when the module is broken, writing its reasons to the stream.
    if (llvm::verifyModule(*parsed.module, &stream))
        parsed.problem = QString::fromStdString(stream.str());
    return parsed;
}

std::string printedByLlvm(const llvm::Module& module)
{
    std::string text;
    llvm::raw_string_ostream stream(text);
    // A null annotation writer gives LLVM's plain printing, with no extra comments.
    module.print(stream, nullptr);
    return stream.str();
}

// Wraps text in double quotes using LLVM's escaping for quoted strings, as the header lines need.
std::string quotedText(llvm::StringRef text)
{
    std::string result;
    llvm::raw_string_ostream stream(result);
    stream << '"';
    llvm::printEscapedString(text, stream);
    stream << '"';
    return stream.str();
}

// The whole module as the compiler puts it together: its header, then the writer's pieces.
std::string writtenByWriter(const llvm::Module& module)
{
    // Without these three lines the reread module would lack the original's data layout and
    // triple, and its printing would differ from LLVM's.
    std::string text = "source_filename = " + quotedText(module.getSourceFileName()) + "\n" +
                       "target datalayout = " + quotedText(module.getDataLayoutStr()) + "\n" +
                       "target triple = " + quotedText(module.getTargetTriple()) + "\n";
    for (const llvm::StructType* type : module.getIdentifiedStructTypes())
        ir_text_writer::appendStructDefinition(*type, text);
    for (const llvm::GlobalVariable& global : module.globals())
        ir_text_writer::appendGlobal(global, text);
    for (const llvm::Function& function : module)
        ir_text_writer::appendFunction(function, text);
    return text;
}

// The first line where the texts part, so that a failure shows it rather than two whole modules.
std::pair<QString, QString> firstDifference(const std::string& actual, const std::string& expected)
{
    // A trailing newline yields a final empty string in both lists, so line counts stay
    // comparable.
    const QStringList actualLines = QString::fromStdString(actual).split('\n');
    const QStringList expectedLines = QString::fromStdString(expected).split('\n');
    // Runs to the longer list; past its end the shorter side reads "<end>", so with 3 actual and 4
    // expected lines the pair is "4: <end>" and "4: <fourth line>".
    for (qsizetype i = 0; i < std::max(actualLines.size(), expectedLines.size()); ++i) {
        const QString left = actualLines.value(i, QStringLiteral("<end>"));
        const QString right = expectedLines.value(i, QStringLiteral("<end>"));
        if (left != right)
            return {QStringLiteral("%1: %2").arg(i + 1).arg(left), QStringLiteral("%1: %2").arg(i + 1).arg(right)};
    }
    // Two empty strings when the texts agree, so QCOMPARE passes.
    return {};
}

// What a reader of the writer's text gets must be what it gets from LLVM's own text of the module.
// Both are compared as read back, since the order in which the reader meets a block's uses decides
// the order of its predecessors in LLVM's printing.
void verifyReadsBackTheSame(const llvm::Module& original)
{
    const ParsedModule fromWriter = parse(writtenByWriter(original));
    QVERIFY2(fromWriter.problem.isEmpty(), qPrintable(fromWriter.problem));
    const ParsedModule fromLlvm = parse(printedByLlvm(original));
    QVERIFY2(fromLlvm.problem.isEmpty(), qPrintable(fromLlvm.problem));
    // LLVM's printing starts with the module identifier, so both rereads get the original's one
    // and only the bodies can differ.
    fromWriter.module->setModuleIdentifier(original.getModuleIdentifier());
    fromLlvm.module->setModuleIdentifier(original.getModuleIdentifier());
    // Comparing the reparsed prints, not the raw texts, makes value numbering and predecessor
    // order come from the same reader on both sides.
    const auto [actual, expected] = firstDifference(printedByLlvm(*fromWriter.module), printedByLlvm(*fromLlvm.module));
    QCOMPARE(actual, expected);
}

// Directory of sample programs fixed at build time; every .tig file in it becomes a row.
const QString programs = QStringLiteral(QUILLON_TIGER_PROGRAMS);

} // namespace

class IrTextWriterTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Built as the compiler builds it before any pass, without the runtime.
    void emittedProgramReadsBackTheSame_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<tiger_llvm::Target>("target");
        QTest::addColumn<bool>("keepNames");

        // Sorted by name so row order is stable; an empty directory fails instead of running no
        // rows.
        const QStringList files = QDir(programs).entryList({"*.tig"}, QDir::Files, QDir::Name);
        QVERIFY(!files.isEmpty());
        for (const QString& file : files)
            QTest::newRow(qPrintable(file)) << file << tiger_llvm::Target::i386 << false;
        QTest::newRow("native target") << "records_and_arrays.tig" << tiger_llvm::Target::native << false;
        QTest::newRow("names kept") << "nested_functions.tig" << tiger_llvm::Target::i386 << true;
    }

    void emittedProgramReadsBackTheSame()
    {
        QFETCH(QString, program);
        QFETCH(tiger_llvm::Target, target);
        QFETCH(bool, keepNames);

        tiger::DiskFileLoader loader;
        const std::unique_ptr<tiger::Program> checked =
            tiger::checkFile(QDir(programs).filePath(program).toStdString(), loader);
        QVERIFY(checked->isAccepted());

        llvm::LLVMContext context;
        // With names discarded the emitter's values are numbered, as in the default rows; the
        // names-kept row makes the writer handle named values.
        context.setDiscardValueNames(!keepNames);
        const std::unique_ptr<llvm::TargetMachine> machine = target_machine::create(target);
        // Identified by the main file's path, which becomes the source_filename in the written
        // header.
        llvm::Module module(checked->getFile(0).getPath(), context);
        const target_machine::ModuleTarget described = target_machine::describe(*machine);
        // Sets the layout and triple from the described target; writtenByWriter copies both into
        // its header.
        target_machine::configure(module, described);
        const FrameLayout frames(*checked);
        ModuleEmitter(*checked, module, frames, described.cpu, 0).emit();
        // The emitted module must verify first, so a failure after this point lies with the writer
        // or the reread.
        QVERIFY(!llvm::verifyModule(module, &llvm::errs()));

        verifyReadsBackTheSame(module);
    }

    // What the programs never reach: names that need quotes, mixed named and numbered values,
    // attributes in every place, instructions the emitter has no use for yet, and a value used in a
    // block written before the one that defines it.
    void handWrittenModuleReadsBackTheSame()
    {
        const ParsedModule parsed = parse(R"(
%"odd type" = type { i32, %"odd type"* }
%packed = type <{ i8, i32 }>
%hidden = type opaque

@"a name" = global i32 -7
@"1st" = internal global %"odd type" { i32 1, %"odd type"* @"\01second" }, section "data", align 8
@"\01second" = internal global %"odd type" zeroinitializer
@bytes = private unnamed_addr constant [6 x i8] c"q\22b\5C\0A\FF"
@numbers = constant [3 x i32] [i32 -1, i32 0, i32 2147483647]
@table = constant [2 x i8*] [i8* getelementptr inbounds ([6 x i8], [6 x i8]* @bytes, i32 0, i32 1), i8* bitcast (i32* @"a name" to i8*)]
@packs = external global %packed
@opaque = external global %hidden

declare zeroext i8 @"take it"(i32 signext, i8* nocapture) nounwind "target-cpu"="i686"
declare i32 @printf(i8*, ...)

define internal fastcc i32 @f(i32 %"a b", i32 %0, i1 %1) nounwind {
entry:
  %2 = add nsw i32 %"a b", %0
  %"x y" = alloca %"odd type", align 4
  %3 = alloca i32, i32 %0, align 16
  br i1 %1, label %"loop top", label %4

"loop top":
  %i = phi i32 [ 0, %entry ], [ %next, %"loop top" ]
  %next = add i32 %i, 1
  %done = icmp sge i32 %next, %2
  br i1 %done, label %4, label %"loop top"

4:
  %5 = phi i32 [ %2, %entry ], [ %next, %"loop top" ]
  %6 = call zeroext i8 @"take it"(i32 signext %5, i8* nocapture null) nounwind
  %7 = tail call i32 (i8*, ...) @printf(i8* getelementptr inbounds ([6 x i8], [6 x i8]* @bytes, i32 0, i32 0), i32 %5)
  %8 = getelementptr inbounds %"odd type", %"odd type"* %"x y", i32 0, i32 1
  store volatile %"odd type"* null, %"odd type"** %8, align 4
  %9 = load volatile i32, i32* %3, align 16
  %10 = select i1 %1, i32 %9, i32 undef
  %11 = sdiv exact i32 %10, 2
  %12 = ptrtoint %"odd type"* %"x y" to i32
  switch i32 %11, label %13 [
    i32 0, label %14
    i32 -3, label %14
  ]

13:
  unreachable

14:
  ret i32 %12
}

define i32 @"defined after its use"(i32 %0) {
  br label %4

2:
  %3 = add i32 %5, 1
  ret i32 %3

4:
  %5 = mul i32 %0, 2
  br label %2
}
)");
        // The hand-written text must itself parse and verify, so a later failure is the writer's.
        QVERIFY2(parsed.problem.isEmpty(), qPrintable(parsed.problem));
        verifyReadsBackTheSame(*parsed.module);
    }

    // Globals and types stand alone in LLVM's printing too, so the writer must match it byte for byte:
    // the bytes of a string, a quoted name and a negative number are read back the same in more
    // than one spelling.
    void globalsAndTypesAreWrittenAsLlvmPrintsThem()
    {
        // Quoted names, string bytes, a negative number and an escaped section name each read back
        // the same in more than one spelling, so only byte comparison catches a different one.
        const ParsedModule parsed = parse(R"(
%"odd type" = type { i32, %"odd type"* }
%packed = type <{ i8, i32 }>
%hidden = type opaque
@"a name" = global i32 -7
@bytes = private unnamed_addr constant [6 x i8] c"q\22b\5C\0A\FF"
@"1st" = internal global %"odd type" { i32 1, %"odd type"* null }, section "da\09ta", align 8
@"\01second" = external thread_local global %packed
)");
        QVERIFY2(parsed.problem.isEmpty(), qPrintable(parsed.problem));
        // LLVM's print of one global has no line end while the writer's piece has one, so a
        // newline is added to the expected text.
        for (const llvm::GlobalVariable& global : parsed.module->globals()) {
            std::string expected;
            llvm::raw_string_ostream stream(expected);
            global.print(stream);
            stream << '\n';
            std::string written;
            ir_text_writer::appendGlobal(global, written);
            QCOMPARE(QString::fromStdString(written), QString::fromStdString(stream.str()));
        }
        // Covers the recursive, packed and opaque types in turn, each against its own printing.
        for (const llvm::StructType* type : parsed.module->getIdentifiedStructTypes()) {
            std::string expected;
            llvm::raw_string_ostream stream(expected);
            type->print(stream);
            stream << '\n';
            std::string written;
            ir_text_writer::appendStructDefinition(*type, written);
            QCOMPARE(QString::fromStdString(written), QString::fromStdString(stream.str()));
        }
    }

    void refusesWhatItCannotWrite_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("reason");

        // Each body parses and verifies but holds something the writer refuses; reason is the
        // phrase expected after "cannot write ".
        QTest::newRow("a floating-point type") << "%2 = sitofp i32 %0 to double\n  ret void" << "the type double";
        QTest::newRow("metadata") << "%2 = add i32 %0, 1, !note !0\n  ret void" << "metadata";
        QTest::newRow("an atomic load") << "%2 = load atomic i32, i32* null seq_cst, align 4\n  ret void"
                                        << "an atomic load";
        QTest::newRow("an unknown instruction") << "%2 = freeze i32 %0\n  ret void" << "the instruction freeze";
    }

    void refusesWhatItCannotWrite()
    {
        QFETCH(QString, body);
        QFETCH(QString, reason);

        // The parameter is %0 and the unnamed entry block takes %1, so every body's first value is
        // %2. The metadata node is appended for the metadata row and unused by the others.
        const ParsedModule parsed =
            parse("define void @f(i32 %0) {\n  " + body.toStdString() + "\n}\n!0 = !{!\"note\"}\n");
        QVERIFY2(parsed.problem.isEmpty(), qPrintable(parsed.problem));
        // Prefilled so the check at the end shows a refused function adds nothing to the text.
        std::string written = "kept";
        try {
            ir_text_writer::appendFunction(*parsed.module->getFunction("f"), written);
            // Reached only if appendFunction returns normally.
            QFAIL("written without complaint");
        } catch (const tiger_llvm::CodeGenerationError& error) {
            QVERIFY2(QString(error.what()).contains("cannot write " + reason), error.what());
            // The message must name the function in quotes, so a failure points at the function it
            // came from.
            QVERIFY2(QString(error.what()).contains("'f'"), error.what());
        }
        QCOMPARE(QString::fromStdString(written), QStringLiteral("kept"));
    }
};

QTEST_APPLESS_MAIN(IrTextWriterTest)
#include "tst_ir_text_writer.moc"
