#include "file_bytes.h"
#include "button_lookup.h"
#include "app/theme_switcher.h"
#include "components/editor/code_editor.h"
#include "components/editor/code_view.h"
#include "components/editor/editor_model.h"
#include "components/editor/tab_strip.h"
#include "components/popups/unsaved_file_popup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QAbstractButton>

class CodeEditorTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir _dir;
    ThemeSwitcher _themes;
    std::unique_ptr<EditorModel> _model;
    std::unique_ptr<CodeEditor> _editor;

    FileEditor& open(const QString& name, const QByteArray& bytes)
    {
        const QString path = _dir.filePath(name);
        writeBytes(path, bytes);
        SourceFile file = source_file::read(path);
        _model->openFile(std::make_unique<FileEditor>(FileEditor{
            .name = name, .code = file.text, .path = path, .lineFormat = file.format, .readOnly = file.readOnly}));
        return _model->getFileWithIndex(0);
    }

    void type(FileEditor& entry, const QString& text)
    {
        _model->changeIndexTo(_model->indexOf(entry));
        CodeView* view = _editor->viewOf(entry);
        view->setFocus();
        view->setCursorPosition(0, 0);
        QTest::keyClicks(view, text);
    }

    QStringList tabLabels() const
    {
        QStringList labels;
        for (int index = 0; index < _model->numberOfFiles(); ++index)
            labels << _editor->tabStrip()->tabLabel(index);
        return labels;
    }

    QString currentName() const { return _model->getFileWithIndex(_model->currentIndex()).name; }

    UnsavedFilePopup* popup() const { return _editor->findChild<UnsavedFilePopup*>(); }

    void pressCloseOf(const FileEditor& entry)
    {
        QTest::mouseClick(_editor->tabStrip()->closeButton(_model->indexOf(entry)), Qt::LeftButton);
    }

private slots:
    void init()
    {
        _model = std::make_unique<EditorModel>();
        _editor = std::make_unique<CodeEditor>(*_model, ProjectType::tiger, _themes);
        _editor->resize(800, 600);
        _editor->show();
        QApplication::setActiveWindow(_editor.get());
        QVERIFY(QTest::qWaitForWindowActive(_editor.get()));
    }

    void cleanup()
    {
        _editor.reset();
        _model.reset();
    }

    void editsSurviveEverythingButAClose()
    {
        FileEditor& a = open("a.tig", "let in end\n");
        FileEditor& b = open("b.tig", "print(1)\n");
        type(b, "xyz");
        QCOMPARE(tabLabels(), (QStringList{"b.tig" + TabStrip::unsavedMarker.toString(), "a.tig"}));

        QTest::mouseClick(_editor->tabStrip()->labelButton(_model->indexOf(a)), Qt::LeftButton);
        QCOMPARE(_editor->currentView(), _editor->viewOf(a));
        _themes.switchTheme(AppTheme::fusion);
        EditorModelStyle taller = _model->style();
        taller.editorHeight = 900;
        _model->setStyle(taller);
        _editor->resize(500, 400);
        type(a, "q");
        QVERIFY(_editor->saveCurrent());
        FileEditor& c = open("c.tig", "c");
        QCOMPARE(currentName(), QString("c.tig"));

        QCOMPARE(_editor->viewOf(b)->text(), QString("xyzprint(1)"));
        QVERIFY(b.hasUnsavedEdits);
        QCOMPARE(bytesOf(b.path), QByteArray("print(1)\n"));
        QCOMPARE(bytesOf(a.path), QByteArray("qlet in end\n"));
        Q_UNUSED(c);
    }

    void undoingBackToTheSavedTextClearsTheMarker()
    {
        FileEditor& a = open("a.tig", "x");
        type(a, "y");
        QVERIFY(a.hasUnsavedEdits);
        _editor->viewOf(a)->undo();
        QVERIFY(!a.hasUnsavedEdits);
        QCOMPARE(tabLabels(), QStringList{"a.tig"});
    }

    void closingATabWithoutEditsAsksNothing()
    {
        FileEditor& a = open("a.tig", "a");
        FileEditor& b = open("b.tig", "b");
        type(b, "edit");
        _model->changeIndexTo(_model->indexOf(a));
        // The other tab's edits are not this tab's business.
        pressCloseOf(a);
        QVERIFY(!popup());
        QCOMPARE(tabLabels(), QStringList{"b.tig" + TabStrip::unsavedMarker.toString()});
        QCOMPARE(_editor->viewOf(b)->text(), QString("editb"));
    }

    void closingATabWithEditsAsksAboutThatTab_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QByteArray>("onDisk");
        QTest::newRow("save it") << "Save it" << true << QByteArray("editb\r\n");
        QTest::newRow("close without saving") << "Close without saving" << true << QByteArray("b\r\n");
        QTest::newRow("escape") << "" << false << QByteArray("b\r\n");
    }

    void closingATabWithEditsAsksAboutThatTab()
    {
        QFETCH(QString, answer);
        QFETCH(bool, closed);
        QFETCH(QByteArray, onDisk);
        FileEditor& b = open("b.tig", "b\r\n");
        FileEditor& a = open("a.tig", "a");
        type(b, "edit");
        _model->changeIndexTo(_model->indexOf(a));
        const QString path = b.path;
        pressCloseOf(b);
        QTRY_VERIFY(popup() && popup()->isVisible());
        QCOMPARE(popup()->windowTitle(), QString("Unsaved file!"));
        if (answer.isEmpty())
            QTest::keyClick(popup(), Qt::Key_Escape);
        else
            QTest::mouseClick(buttonLabelled(popup(), answer), Qt::LeftButton);
        QTRY_VERIFY(!popup() || !popup()->isVisible());
        QCOMPARE(_model->indexOfPath(path) < 0, closed);
        QCOMPARE(bytesOf(path), onDisk);
    }

    void controlOrMetaSSavesTheActiveTab_data()
    {
        QTest::addColumn<Qt::KeyboardModifier>("modifier");
        QTest::newRow("control") << Qt::ControlModifier;
        QTest::newRow("meta") << Qt::MetaModifier;
    }

    void controlOrMetaSSavesTheActiveTab()
    {
        QFETCH(Qt::KeyboardModifier, modifier);
        FileEditor& a = open("a.java", "class A {}\r\n");
        type(a, "final ");
        QTest::keyClick(_editor->viewOf(a), Qt::Key_S, modifier);
        QCOMPARE(bytesOf(a.path), QByteArray("final class A {}\r\n"));
        QVERIFY(!a.hasUnsavedEdits);
        QCOMPARE(_editor->viewOf(a)->text(), QString("final class A {}"));
    }

    void unchangedSaveKeepsTheBytes()
    {
        const QByteArray bytes("a\r\n\r\nb\r\n");
        FileEditor& a = open("a.tig", bytes);
        QTest::keyClick(_editor->viewOf(a), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(bytesOf(a.path), bytes);
    }

    void failedSaveIsShownAndTheTabStaysUnsaved()
    {
        QTemporaryDir other;
        const QString path = other.filePath("gone.tig");
        writeBytes(path, "x");
        SourceFile file = source_file::read(path);
        _model->openFile(std::make_unique<FileEditor>(FileEditor{.name = "gone.tig", .code = file.text, .path = path, .lineFormat = file.format}));
        FileEditor& entry = _model->getFileWithIndex(0);
        type(entry, "y");
        QVERIFY(other.remove());
        QVERIFY(!_editor->saveCurrent());
        QVERIFY2(_editor->saveError().contains(path), qPrintable(_editor->saveError()));
        QVERIFY(entry.hasUnsavedEdits);
        QCOMPARE(_editor->viewOf(entry)->text(), QString("yx"));
    }

    void readErrorTabsAreReadOnly()
    {
        FileEditor& binary = open("binary.dat", QByteArray("\xff\xfe\x00", 3));
        QVERIFY(binary.readOnly);
        QVERIFY(_editor->viewOf(binary)->isReadOnly());
        QVERIFY(_editor->viewOf(binary)->text().startsWith("Error reading file: "));
        QVERIFY(_editor->saveCurrent());
        QCOMPARE(bytesOf(binary.path), QByteArray("\xff\xfe\x00", 3));
    }

    void noOpenFilesShowsNothing()
    {
        FileEditor& a = open("a.tig", "a");
        QVERIFY(_editor->tabStrip()->isVisible());
        _editor->requestClose(a);
        QVERIFY(!_editor->tabStrip()->isVisible());
        QVERIFY(!_editor->currentView());
    }
};

QTEST_MAIN(CodeEditorTest)
#include "tst_code_editor.moc"
