#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// The output file's text cut at line feeds only, without copying it line by line: a 200,000-line
// file must be ready to draw at once. A final line feed leaves an empty last line, and an empty
// text is one empty line.
class OutputLines {
public:
    OutputLines() : OutputLines(QString()) {}
    explicit OutputLines(QString text);

    qsizetype count() const { return _starts.size(); }
    QStringView line(qsizetype index) const;
    // The line as the pane shows it: without the carriage return of a CR LF pair.
    QStringView shownLine(qsizetype index) const;
    // The length of the longest line, in characters.
    qsizetype longestLine() const { return _longestLine; }
    const QString& text() const { return _text; }

private:
    QString _text;
    QList<qsizetype> _starts;
    qsizetype _longestLine = 0;
};
