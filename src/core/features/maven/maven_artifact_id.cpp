/*
 * Derives a Maven artifactId from a free-text project name by scanning the trimmed name once.
 * Spaces become hyphens, and anything that is not an ASCII letter, digit, "_", "-" or "." is
 * dropped, so " My App! " gives "My-App".
 */
#include "features/maven/maven_artifact_id.h"

namespace maven_artifact_id {

namespace {

bool isAllowed(QChar character)
{
    const char16_t code = character.unicode();
    // This compares UTF-16 code units, so a non-ASCII letter such as "é" fails the test and is
    // dropped.
    return (code >= u'a' && code <= u'z') || (code >= u'A' && code <= u'Z') || (code >= u'0' && code <= u'9')
           || code == u'_' || code == u'-' || code == u'.';
}

} // namespace

QString fromProjectName(const QString& name)
{
    QString id;
    for (const QChar character : name.trimmed()) {
        // Inner runs of spaces are kept one for one: "a  b" gives "a--b".
        if (character == u' ')
            id += u'-';
        else if (isAllowed(character))
            id += character;
    }
    return id;
}

} // namespace maven_artifact_id
