/*
 * Turns OutputLines into plain strings, one per line in order, for QCOMPARE.
 */
#pragma once

#include "output/output_lines.h"

#include <QStringList>

inline QStringList linesOf(const OutputLines& lines)
{
    QStringList result;
    for (qsizetype index = 0; index < lines.count(); ++index)
        result << lines.line(index).toString();
    return result;
}
