/*
 * Tests maven_artifact_id::fromProjectName. Each space, tabs excepted, becomes a hyphen; the name
 * is trimmed; and any character outside ASCII letters, digits, "_", "-" and "." is dropped. Every
 * result is also checked against Maven's artifactId pattern, which must match exactly when the
 * result is non-empty.
 */
#include "features/maven/maven_artifact_id.h"

#include <QRegularExpression>
#include <QTest>

class MavenArtifactIdTest : public QObject {
    Q_OBJECT

private slots:
    void derivedFromTheProjectName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("artifactId");
        QTest::newRow("valid as it is") << "shop_2.0-beta" << "shop_2.0-beta";
        QTest::newRow("space") << "my project" << "my-project";
        // Spaces are not merged: two spaces give two hyphens.
        QTest::newRow("each space counts") << "a  b" << "a--b";
        QTest::newRow("spaces around are trimmed") << "  demo \t" << "demo";
        QTest::newRow("ampersand dropped") << "R&D" << "RD";
        QTest::newRow("markup and quotes dropped") << "<a\"b'>" << "ab";
        // "Café Ω" loses é and Ω, and its inner space becomes "-", giving "Caf-".
        QTest::newRow("letters outside ASCII dropped") << "Café Ω" << "Caf-";
        QTest::newRow("path characters dropped") << "a/b\\c:d" << "abcd";
        QTest::newRow("nothing valid left") << "«&?»" << "";
        QTest::newRow("only spaces") << "   " << "";
    }

    void derivedFromTheProjectName()
    {
        QFETCH(QString, name);
        QFETCH(QString, artifactId);
        const QString derived = maven_artifact_id::fromProjectName(name);
        QCOMPARE(derived, artifactId);
        // What Maven checks an artifactId against.
        static const QRegularExpression mavenId(QStringLiteral("^[A-Za-z0-9_\\-.]+$"));
        // An empty result never matches, because the pattern needs one character or more.
        QCOMPARE(mavenId.match(derived).hasMatch(), !derived.isEmpty());
    }
};

QTEST_GUILESS_MAIN(MavenArtifactIdTest)
#include "tst_maven_artifact_id.moc"
