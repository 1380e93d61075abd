// Opening a 100,000-line Java file from the tree until its first highlighted paint, and a
// keystroke in it until the edited line is re-styled and drawn (also with the find bar boxing
// 1,000 hits, and the search that follows an edit then); in a 20 MB file, the jump to its end
// until the end is painted, and keystrokes there while the text above is still being styled;
// keystrokes in a 5,000-line Tiger file with errors, whose checks run while typing goes on.
#include "bench_main.h"
#include "tiger_program_generator.h"

#include "look/theme_switcher.h"
#include "components/editor/code_editor.h"
#include "components/editor/code_view.h"
#include "components/editor/find_bar.h"
#include "editing/editor_model.h"
#include "components/file_detail/file_detail.h"
#include "model/project_service.h"

#include <QElapsedTimer>
#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray javaSource(int lineCount)
{
    QByteArray text = "package bench;\n\nimport java.util.List;\n\n/** A generated class. */\npublic class Big {\n";
    int line = 6;
    for (int method = 0; line < lineCount - 1; ++method) {
        text += "    // Method number " + QByteArray::number(method) + ", TODO: nothing\n";
        text += "    public static int compute" + QByteArray::number(method) + "(int value, String name) {\n";
        text += "        int total = value * " + QByteArray::number(method) + " + 0x1F;\n";
        text += "        if (name != null && total > 10) { return total - 1; }\n";
        text += "        return \"text\".length() + total;\n";
        text += "    }\n";
        line += 6;
    }
    text += "}\n";
    return text;
}

// The generated program with a type error in every 40th function.
QByteArray tigerSourceWithErrors(int lineCount)
{
    QByteArray text = QByteArray::fromStdString(tiger_program_generator::generate(lineCount));
    const QByteArray call = "print(concat(s, chr(65)))";
    int found = 0;
    for (qsizetype at = text.indexOf(call); at >= 0; at = text.indexOf(call, at + 1)) {
        if (found++ % 40 == 0)
            text.replace(at, call.size(), "print(concat(s, 65))     ");
    }
    return text;
}

struct Workspace {
    QTemporaryDir root;
    QString javaPath;
    std::shared_ptr<Project> project;
    ThemeSwitcher themes;
    std::unique_ptr<FileDetail> detail;

    // A Maven project holding the generated Java, or, given a Tiger text, a Tiger project holding
    // it at javaPath's place.
    explicit Workspace(int lineCount = 100'000, const QByteArray& tiger = {})
    {
        if (tiger.isEmpty())
            QFile(root.filePath("pom.xml")).open(QIODevice::WriteOnly);
        javaPath = root.filePath(tiger.isEmpty() ? "Big.java" : "main.tig");
        QFile java(javaPath);
        java.open(QIODevice::WriteOnly);
        java.write(tiger.isEmpty() ? javaSource(lineCount) : tiger);
        java.close();
        project = ProjectService().load(root.path());
        themes.switchTheme(AppTheme::java);
        detail = std::make_unique<FileDetail>(project, themes);
        detail->resize(1100, 850);
        detail->show();
    }

    // Styles Scintilla has put on the first visible lines; 0 everywhere means nothing was coloured.
    bool isHighlighted(CodeView* view) const
    {
        for (int position = 0; position < 400; ++position) {
            if (view->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, position) != 0)
                return true;
        }
        return false;
    }
};

void pickLargeJavaFile(benchmark::State& state)
{
    Workspace workspace;
    QSignalSpy opened(workspace.detail.get(), &FileDetail::entryOpened);
    EditorModel& model = workspace.detail->editorModel();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        workspace.detail->showEntry(workspace.javaPath);
        opened.wait(10'000);
        CodeView* view = workspace.detail->codeEditor()->currentView();
        view->viewport()->repaint();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (!workspace.isHighlighted(view))
            state.SkipWithError("the first paint was not highlighted");
        state.PauseTiming();
        model.closeFile(model.getFileWithIndex(0));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

// With the find bar open on "compute" followed by one to three digits: 1,000 hits boxed.
void openFindBarOnAThousandHits(CodeEditor* editor, benchmark::State& state)
{
    FindBar* bar = editor->findBar();
    bar->openFind();
    bar->regularExpressionButton()->setChecked(true);
    bar->wholeWordButton()->setChecked(true);
    bar->findField()->setText(QStringLiteral("compute\\d{1,3}"));
    emit bar->findField()->textEdited(bar->findField()->text());
    state.counters["hits"] = bar->hitCount();
}

void typeInto(Workspace& workspace, benchmark::State& state, bool withFindBarOpen)
{
    QSignalSpy opened(workspace.detail.get(), &FileDetail::entryOpened);
    workspace.detail->showEntry(workspace.javaPath);
    opened.wait(10'000);
    if (withFindBarOpen)
        openFindBarOnAThousandHits(workspace.detail->codeEditor(), state);
    CodeView* view = workspace.detail->codeEditor()->currentView();
    view->setFocus();
    view->setCursorPosition(40, 8);
    view->ensureLineVisible(40);
    view->viewport()->repaint();
    int typed = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // Alternating an opening comment mark and its removal re-styles the rest of the screen.
        if (typed++ % 2 == 0)
            QTest::keyClicks(view, "/");
        else
            QTest::keyClick(view, Qt::Key_Backspace);
        view->viewport()->repaint();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        // Now and then the user pauses long enough for whatever waits for a pause (a check of
        // the text) to finish and be shown; the keystrokes after it type over its marks.
        if (typed % 25 == 0) {
            state.PauseTiming();
            QTest::qWait(500);
            state.ResumeTiming();
        }
    }
}

void keystrokeRestyle(benchmark::State& state)
{
    Workspace workspace;
    typeInto(workspace, state, state.range(0) == 1);
}

void keystrokeInTigerWithErrors(benchmark::State& state)
{
    Workspace workspace(0, tigerSourceWithErrors(5'000));
    typeInto(workspace, state, false);
}

// About 20 MB of the generated Java.
constexpr int twentyMegabytesOfLines = 480'000;

CodeView* openAtTheTop(Workspace& workspace, benchmark::State& state)
{
    QSignalSpy opened(workspace.detail.get(), &FileDetail::entryOpened);
    workspace.detail->showEntry(workspace.javaPath);
    opened.wait(60'000);
    CodeView* view = workspace.detail->codeEditor()->currentView();
    view->setFocus();
    view->viewport()->repaint();
    state.counters["megabytes"] = double(view->SendScintilla(QsciScintillaBase::SCI_GETLENGTH)) / 1e6;
    return view;
}

void jumpToTheEndOfAHugeFile(benchmark::State& state)
{
    Workspace workspace(twentyMegabytesOfLines);
    EditorModel& model = workspace.detail->editorModel();
    for (auto _ : state) {
        state.PauseTiming();
        CodeView* view = openAtTheTop(workspace, state);
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        view->viewport()->repaint();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        model.closeFile(model.getFileWithIndex(0));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

// A keystroke waits for the styling step that runs when it arrives, so each one is timed from
// letting that step run to the repaint of the typed character.
void typingWhileTheRestIsStyled(benchmark::State& state)
{
    Workspace workspace(twentyMegabytesOfLines);
    CodeView* view = openAtTheTop(workspace, state);
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    view->viewport()->repaint();
    double slowest = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QCoreApplication::processEvents();
        QTest::keyClicks(view, "x");
        view->viewport()->repaint();
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        slowest = std::max(slowest, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["slowest_ms"] = slowest * 1e3;
    state.counters["styled_share"] = double(view->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED))
        / double(view->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
}

} // namespace

BENCHMARK(jumpToTheEndOfAHugeFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(typingWhileTheRestIsStyled)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(pickLargeJavaFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
// 0: as usual; 1: with the find bar open and its hits boxed.
BENCHMARK(keystrokeRestyle)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(keystrokeInTigerWithErrors)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

// The search that follows edits while the find bar is open, once typing pauses: the whole
// 100,000-line file searched again and its 1,000 hits boxed.
void researchAfterAnEdit(benchmark::State& state)
{
    Workspace workspace;
    QSignalSpy opened(workspace.detail.get(), &FileDetail::entryOpened);
    workspace.detail->showEntry(workspace.javaPath);
    opened.wait(10'000);
    CodeEditor* editor = workspace.detail->codeEditor();
    openFindBarOnAThousandHits(editor, state);
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        editor->findBar()->matchCaseButton()->toggle();
        editor->findBar()->matchCaseButton()->toggle();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 2e9);
    }
}
BENCHMARK(researchAfterAnEdit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

QUILLON_WIDGET_BENCHMARK_MAIN()
