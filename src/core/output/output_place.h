#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// A source place named in a line of tool output: the compilers' `main.tig:4.9-12:` and
// `main.tig:4:`, the Tiger runtime's `main.tig:4.9: runtime error`, javac's `Main.java:[5,9]`.
// Lines and columns count from 1; a place without a column has column 1.
struct OutputPlace {
    QString path; // as printed: absolute, or relative to the project root
    int line = 1;
    int column = 1;
    qsizetype start = 0; // where the place's text begins in the line
    qsizetype length = 0;
};

// Where a clicked place leads: the file to open, or why there is none.
struct PlaceTarget {
    QString filePath; // absolute and clean; empty when problem says why
    QString problem;
};

namespace output_place {

// Every place in the line, left to right.
QList<OutputPlace> findAll(QStringView line);

// The place whose text covers the column, if any.
std::optional<OutputPlace> findAt(QStringView line, qsizetype column);

// The file a place names, read from the project root when relative. A file that does not exist
// or lies outside the project is refused with the reason.
PlaceTarget resolve(const OutputPlace& place, const QString& projectRoot);

} // namespace output_place
