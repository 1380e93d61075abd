#include "grammars.h"
#include "highlighted_text.h"
#include "token_dump.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Whole sample files per grammar against their token dumps. A deliberate change of the engine or a
// grammar is recorded with: cmake --build build --target update_highlight_references
class TestGrammarReferences : public QObject {
    Q_OBJECT

private slots:
    void matchesReference_data();
    void matchesReference();
};

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s: %s", qPrintable(path), qPrintable(file.errorString()));
    return file.readAll();
}

} // namespace

void TestGrammarReferences::matchesReference_data()
{
    QTest::addColumn<QString>("grammar");
    QTest::addColumn<QString>("input");

    // An empty table would pass without comparing anything, so a missing folder or an empty one
    // stops the test before it starts.
    const QDir references(QStringLiteral(HIGHLIGHT_REFERENCES));
    if (!references.exists())
        qFatal("the references folder %s is missing", HIGHLIGHT_REFERENCES);
    int inputs = 0;
    for (const QString& grammar : references.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir folder(references.filePath(grammar));
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
            if (!name.endsWith(u".tokens")) {
                QTest::newRow(qPrintable(grammar + u'/' + name)) << grammar << folder.filePath(name);
                ++inputs;
            }
        }
    }
    if (inputs == 0)
        qFatal("the references folder %s holds no inputs", HIGHLIGHT_REFERENCES);
}

void TestGrammarReferences::matchesReference()
{
    QFETCH(QString, grammar);
    QFETCH(QString, input);

    const QString text = QString::fromUtf8(readAll(input));
    const QString expected = QString::fromUtf8(readAll(input + QStringLiteral(".tokens")));
    QCOMPARE(token_dump::format(highlightText(*grammarNamed(grammar), text), text), expected);
}

QTEST_GUILESS_MAIN(TestGrammarReferences)
#include "test_grammar_references.moc"
