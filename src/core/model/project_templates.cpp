/*
 * Builds the starter files that createProject writes: a Maven pom with a Main class for Java
 * projects, and a one-line program for Tiger projects. The pom is the only template that takes an
 * argument.
 */
#include "project_templates.h"

namespace project_templates {

QByteArray pomXml(const QString& artifactId)
{
    // The text is built as a QString so that arg can put the artifactId in place of %1, and only
    // then encoded as UTF-8. The pom sets Java 17 as both source and target and names Main as the
    // exec plugin's main class, which matches the class that mainJava declares in the default
    // package.
    return QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<project xmlns=\"http://maven.apache.org/POM/4.0.0\"\n"
        "         xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
        "         xsi:schemaLocation=\"http://maven.apache.org/POM/4.0.0 https://maven.apache.org/xsd/maven-4.0.0.xsd\">\n"
        "    <modelVersion>4.0.0</modelVersion>\n"
        "    <groupId>com.example</groupId>\n"
        "    <artifactId>%1</artifactId>\n"
        "    <version>1.0.0</version>\n"
        "    \n"
        "    <properties>\n"
        "        <maven.compiler.source>17</maven.compiler.source>\n"
        "        <maven.compiler.target>17</maven.compiler.target>\n"
        "        <project.build.sourceEncoding>UTF-8</project.build.sourceEncoding>\n"
        "    </properties>\n"
        "    \n"
        "    <build>\n"
        "        <plugins>\n"
        "            <!-- ... Existing plugins ... -->\n"
        "            <plugin>\n"
        "                <groupId>org.codehaus.mojo</groupId>\n"
        "                <artifactId>exec-maven-plugin</artifactId>\n"
        "                <version>3.1.0</version>\n"
        "                <configuration>\n"
        "                    <mainClass>Main</mainClass>\n"
        "                </configuration>\n"
        "            </plugin>\n"
        "        </plugins>\n"
        "    </build>\n"
        "</project>\n")
        .arg(artifactId)
        .toUtf8();
}

QByteArray mainJava()
{
    // The bytes are returned as they stand, with no encoding step, since the text is plain ASCII.
    return QByteArrayLiteral(
        "public class Main {\n"
        "    public static void main(String[] args) {\n"
        "        System.out.println(\"Hello, World!\");\n"
        "    }\n"
        "}\n");
}

QByteArray mainTig()
{
    return QByteArrayLiteral("print(\"Hello, World!\")");
}

} // namespace project_templates
