#pragma once

#include <QPointer>
#include <QWidget>

class CodeView;
class QLabel;
class QLineEdit;

// "Go to line" for the active tab: the user types a line, or line:column, and Enter puts the
// caret there (a place past the end goes to the end of the line or of the file). Escape closes it.
class GoToLineBar : public QWidget {
    Q_OBJECT
public:
    explicit GoToLineBar(QWidget* parent = nullptr);

    void setView(CodeView* view);
    void open();
    void close();
    // Goes to what is typed; false, with the reason shown, when it is no line.
    bool go();

    QLineEdit* field() const { return _field; }
    QLabel* hint() const { return _hint; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<CodeView> _view;
    QLineEdit* _field;
    QLabel* _hint;
};
