#pragma once

#include "editing/text_search.h"

#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class CodeView;

// Find and replace in the active tab. Every hit is boxed in the text; the current one is the
// selection, and framed. Enter and F3 go to the next hit, Shift with either to the one before, both going
// round the ends; Escape closes the bar. "Replace all" is one step of the tab's undo. The hits
// follow edits made while the bar is open, a moment after typing stops, so a keystroke never
// waits for a search through the whole file.
class FindBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int hitIndicator = 30;
    static constexpr int currentHitIndicator = 31;

    explicit FindBar(QWidget* parent = nullptr);

    // The active tab's text area, or none; the hits move with it.
    void setView(CodeView* view);
    // hit: the fill of every hit's box; current: the frame of the current one.
    void setHitColours(const QColor& hit, const QColor& current);

    // Opens the bar on the selected text, if it is on one line, with the pattern selected.
    void openFind();
    // As openFind, with the replace row shown.
    void openReplace();
    void close();

    void findNext();
    void findPrevious();
    // Replaces the selected hit and selects the next one; selects the next hit when none is
    // selected.
    void replaceCurrent();
    // Returns how many hits were replaced.
    int replaceAll();

    int hitCount() const { return int(_hits.size()); }
    QLineEdit* findField() const { return _find; }
    QLineEdit* replaceField() const { return _replace; }
    QAbstractButton* matchCaseButton() const { return _matchCase; }
    QAbstractButton* wholeWordButton() const { return _wholeWord; }
    QAbstractButton* regularExpressionButton() const { return _regularExpression; }
    QLabel* countLabel() const { return _count; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _open(bool withReplace);
    SearchQuery _query() const;
    // Searches the view's text again, boxes the hits and tells how many there are.
    void _search();
    void _searchIfStale();
    void _select(int index);
    int _selectedHit() const;
    // selected: the index of the selected hit, or -1.
    void _showCount(int selected);
    // Frames the hit that is selected, if any, and tells which of the hits it is.
    void _followSelection();
    void _clearBoxes(CodeView* view);
    void _colourBoxes();

    QPointer<CodeView> _view;
    QColor _hitColour;
    QColor _currentHitColour;
    QLineEdit* _find;
    QAbstractButton* _matchCase;
    QAbstractButton* _wholeWord;
    QAbstractButton* _regularExpression;
    QLabel* _count;
    QWidget* _replaceRow;
    QLineEdit* _replace;
    QTimer* _afterEdits;
    // Where the last search found the pattern: in the view's UTF-8 positions, and in the text as
    // searched, which a regular expression's replacement is worked out on.
    QList<SearchHit> _hits;
    QList<SearchHit> _foundInText;
    QString _problem;
};
