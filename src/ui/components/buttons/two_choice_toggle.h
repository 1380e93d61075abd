#pragma once

#include <QFrame>

class QPushButton;

// Two buttons side by side in a thin frame; the chosen one is filled with the primary colour.
// choiceMade fires on every press, also on the button already chosen.
class TwoChoiceToggle : public QFrame {
    Q_OBJECT
public:
    enum class Choice { first, second };

    TwoChoiceToggle(const QString& firstLabel, const QString& secondLabel, QWidget* parent = nullptr);

    Choice choice() const;
    void setChoice(Choice choice);

    QPushButton* button(Choice choice) const;

signals:
    void choiceMade(TwoChoiceToggle::Choice choice);

private:
    QPushButton* _first;
    QPushButton* _second;
};
