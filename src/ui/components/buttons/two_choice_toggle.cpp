/*
 * Builds two checkable buttons in a framed row and puts them in one QButtonGroup, which is
 * exclusive by default, so checking one unchecks the other. The first starts checked. choiceMade
 * comes from clicked, so setChoice, which only calls setChecked, emits nothing.
 */
#include "two_choice_toggle.h"

#include "look/look_roles.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

namespace {

QPushButton* makeChoiceButton(const QString& label)
{
    auto* button = new QPushButton(label);
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    look_roles::setButtonRole(button, ButtonRole::choice);
    return button;
}

} // namespace

TwoChoiceToggle::TwoChoiceToggle(const QString& firstLabel, const QString& secondLabel, QWidget* parent)
    : QFrame(parent), _first(makeChoiceButton(firstLabel)), _second(makeChoiceButton(secondLabel))
{
    look_roles::setFrameRole(this, FrameRole::choiceBox);
    auto* group = new QButtonGroup(this);
    group->addButton(_first);
    group->addButton(_second);
    // Starting with one button checked keeps choice() meaningful before any press.
    _first->setChecked(true);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addWidget(_first);
    layout->addWidget(_second);

    // clicked rather than toggled, so a press on the button already chosen still fires.
    connect(_first, &QPushButton::clicked, this, [this] { emit choiceMade(Choice::first); });
    connect(_second, &QPushButton::clicked, this, [this] { emit choiceMade(Choice::second); });
}

TwoChoiceToggle::Choice TwoChoiceToggle::choice() const
{
    // Relies on the group keeping exactly one button checked; with the first unchecked the answer
    // is second.
    return _first->isChecked() ? Choice::first : Choice::second;
}

void TwoChoiceToggle::setChoice(Choice choice)
{
    button(choice)->setChecked(true);
}

QPushButton* TwoChoiceToggle::button(Choice choice) const
{
    return choice == Choice::first ? _first : _second;
}
