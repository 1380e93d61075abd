/*
 * Runs the real mvn on a copy of the java-hello fixture and expects the program's output "Hello,
 * World!". HOME and Java's user.home point at a temporary folder. That folder's settings.xml makes
 * Debian's packaged repository take the place of central, and plexus-utils 1.1 is added to its
 * local repository. The test skips when mvn, the exec plugin or the plexus jar is missing.
 */
#include "env_guard.h"
#include "fake_tools.h"
#include "features/feature_catalogues.h"
#include "model/project_service.h"
#include "output/file_utils.h"
#include "test_settings.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Root of the repository that settingsXml points "central" at.
const QString debianRepository = QStringLiteral("/usr/share/maven-repo");
const QString plexusUtilsJar = QStringLiteral("/usr/share/java/plexus-utils2.jar");

// Points Maven at Debian's packaged repository instead of the network: an active profile
// redefines "central" as that folder (offline mode would refuse a file:// repository).
const char settingsXml[] = R"(<settings>
  <profiles>
    <profile>
      <id>debian-repository</id>
      <repositories>
        <repository>
          <id>central</id>
          <url>file:///usr/share/maven-repo</url>
          <releases><enabled>true</enabled><checksumPolicy>ignore</checksumPolicy></releases>
          <snapshots><enabled>false</enabled></snapshots>
        </repository>
      </repositories>
      <pluginRepositories>
        <pluginRepository>
          <id>central</id>
          <url>file:///usr/share/maven-repo</url>
          <releases><enabled>true</enabled><checksumPolicy>ignore</checksumPolicy></releases>
          <snapshots><enabled>false</enabled></snapshots>
        </pluginRepository>
      </pluginRepositories>
    </profile>
  </profiles>
  <activeProfiles><activeProfile>debian-repository</activeProfile></activeProfiles>
</settings>
)";

// Maven 3.8 adds plexus-utils 1.1 to every plugin's class path; Debian ships only a newer one.
bool addPlexusUtils11(const QString& localRepository)
{
    const QString folder = localRepository + "/org/codehaus/plexus/plexus-utils/1.1";
    if (!QDir().mkpath(folder))
        return false;
    writeText(folder + "/plexus-utils-1.1.pom",
              "<project><modelVersion>4.0.0</modelVersion><groupId>org.codehaus.plexus</groupId>"
              "<artifactId>plexus-utils</artifactId><version>1.1</version></project>\n");
    // Fails if the jar is missing or the target already exists, since QFile::copy does not
    // overwrite.
    return QFile::copy(plexusUtilsJar, folder + "/plexus-utils-1.1.jar");
}

// Copies a folder tree recursively and stops with false at the first folder or file that cannot be
// created.
bool copyTree(const QString& from, const QString& to)
{
    QDir source(from);
    if (!QDir().mkpath(to))
        return false;
    // Hidden is included so dot-files of the fixture are copied too.
    for (const QFileInfo& entry : source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = to + "/" + entry.fileName();
        if (entry.isDir() ? !copyTree(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

} // namespace

class RealMavenTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { test_settings::isolate(); }

private slots:
    void execRunsTheJavaTemplate()
    {
        if (QStandardPaths::findExecutable("mvn").isEmpty())
            QSKIP("mvn is not installed (scripts/install-deps.sh installs it)");
        if (!QFileInfo::exists(debianRepository + "/org/codehaus/mojo/exec-maven-plugin/3.1.0"))
            QSKIP("Debian's exec-maven-plugin 3.1.0 is not installed (libexec-maven-plugin-java)");
        if (!QFileInfo::exists(plexusUtilsJar))
            QSKIP("Debian's plexus-utils2.jar is not installed (libplexus-utils2-java)");
        // Clears stored settings, so the exec feature uses its default options.
        test_settings::clear();

        QTemporaryDir home;
        // Local repository that addPlexusUtils11 fills below.
        QVERIFY(QDir(home.path()).mkpath(".m2/repository"));
        writeText(home.filePath(".m2/settings.xml"), settingsXml);
        QVERIFY(addPlexusUtils11(home.filePath(".m2/repository")));
        EnvGuard env;
        env.set("HOME", QFile::encodeName(home.path()));
        // Java takes the home folder from the password database, not from HOME.
        env.set("MAVEN_OPTS", "-Duser.home=" + QFile::encodeName(home.path()));

        QTemporaryDir projectDir;
        QVERIFY(copyTree(QUILLON_TEST_FIXTURES "/java-hello", projectDir.path()));
        // The loaded project's first aspect is expected to hold exec as its third feature, as the
        // next check confirms.
        const auto project = ProjectService().load(projectDir.path());
        const auto& features = project->getAspects()[0].getFeatures();
        const Feature& exec = *features[2];
        QCOMPARE(exec.getType(), FeatureType{MavenFeature::exec});

        // QCoro::waitFor runs an event loop until the coroutine finishes.
        const RunResult result = QCoro::waitFor(exec.execute(project->getRootNode().getPath()));

        const QString output = readText(file_utils::outputFilePath(project->getRootNode().getPath()));
        // On failure, prints both the run's error and the output file.
        QVERIFY2(result.succeeded, qPrintable(result.error + "\n" + output));
        QCOMPARE(output, QString("Hello, World!\n"));
    }
};

QTEST_GUILESS_MAIN(RealMavenTest)
#include "tst_maven_real.moc"
