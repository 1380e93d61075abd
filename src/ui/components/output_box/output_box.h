#pragma once

#include <QWidget>

class OutputFileWatch;
class OutputView;
class QLabel;
class ThemeSwitcher;

// The pull-up sheet over the bottom of its parent that shows the project's output file. It starts
// as a sliver (3% of the parent's height, never less than its header) and the user drags its
// header to any height up to the whole parent. It follows its parent's size by itself. Beside its
// title it says what became of the last place clicked in the output, when it could not be opened.
class OutputBox : public QWidget {
    Q_OBJECT
public:
    static constexpr double minimumFraction = 0.03;
    static constexpr double runFraction = 1.0 / 3;

    OutputBox(const QString& rootPath, const QString& outputFilePath, ThemeSwitcher& themeSwitcher,
              QWidget* parent);

    double heightFraction() const { return _heightFraction; }
    // The sheet's height at its smallest, for the parent's current height: what lies above it
    // stays uncovered.
    int collapsedHeight() const;
    void setHeightFraction(double fraction);
    // Raises the sheet to a readable height for a run that prints or fails, unless the user has
    // dragged it to a height of their own or it is that high already.
    void openForRun();
    OutputView* view() const { return _view; }
    // Says why a clicked place was not opened; an empty text clears it.
    void showStatus(const QString& text);
    QString statusText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void _applyTheme();
    int _heightAt(double fraction) const;
    void _placeInParent();

    ThemeSwitcher& _themeSwitcher;
    OutputFileWatch* _watch;
    QLabel* _header;
    QLabel* _status;
    OutputView* _view;
    double _heightFraction = minimumFraction;
    int _dragOffset = 0;
    bool _draggedByUser = false;
};
