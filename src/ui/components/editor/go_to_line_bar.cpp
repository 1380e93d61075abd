/*
 * Moves the caret of the attached CodeView to a typed line or line:column. open fills in the
 * caret's current line and shows the range of lines. go parses the text with line_target::parse,
 * clamps the place to the text, moves the caret there and closes the bar, which gives the focus
 * back to the view.
 */
#include "go_to_line_bar.h"

#include "code_view.h"
#include "editing/line_target.h"
#include "look/look_roles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>

#include <algorithm>

GoToLineBar::GoToLineBar(QWidget* parent) : QWidget(parent), _field(new QLineEdit(this)), _hint(new QLabel(this))
{
    setObjectName(QStringLiteral("goToLineBar"));
    look_roles::setSurface(this, Surface::onBackground);
    _field->setObjectName(QStringLiteral("goToLineField"));
    _field->setPlaceholderText(tr("line or line:column"));
    _field->setMaximumWidth(220);
    _hint->setTextFormat(Qt::PlainText);
    auto* closeButton = new QPushButton(tr("Close"), this);
    closeButton->setAutoDefault(false);
    closeButton->setToolTip(tr("Close (Escape)"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->setSpacing(6);
    layout->addWidget(new QLabel(tr("Go to line"), this));
    layout->addWidget(_field);
    layout->addWidget(_hint, 1);
    layout->addWidget(closeButton);

    connect(_field, &QLineEdit::returnPressed, this, &GoToLineBar::go);
    // Editing clears the hint, so an old error message does not stay on screen while the user
    // fixes the input.
    connect(_field, &QLineEdit::textEdited, _hint, &QLabel::clear);
    connect(closeButton, &QPushButton::clicked, this, &GoToLineBar::close);
    hide();
}

void GoToLineBar::setView(CodeView* view)
{
    _view = view;
}

void GoToLineBar::open()
{
    _hint->clear();
    if (_view) {
        int line = 0;
        int index = 0;
        _view->getCursorPosition(&line, &index);
        // getCursorPosition counts from 0, while the field counts from 1, so a caret on index 9
        // shows "10".
        _field->setText(QStringLiteral("%1").arg(line + 1));
        _hint->setText(tr("Lines 1 to %1").arg(_view->lines()));
    }
    show();
    _field->setFocus(Qt::ShortcutFocusReason);
    _field->selectAll();
}

void GoToLineBar::close()
{
    hide();
    if (_view)
        _view->setFocus(Qt::ShortcutFocusReason);
}

bool GoToLineBar::go()
{
    const std::optional<LineTarget> target = line_target::parse(_field->text());
    if (!target) {
        // The reason is shown even when no view is attached.
        _hint->setText(tr("Type a line number, or line:column"));
        return false;
    }
    if (!_view)
        return false;
    // A line past the end goes to the last line; for example, 500 in a 120-line file becomes index
    // 119.
    const int line = std::min(target->line, _view->lines()) - 1;
    // Line terminators are stripped so the column can reach the end of the line but not past it.
    const int lineLength = int(_view->text(line).remove(u'\n').remove(u'\r').size());
    _view->setCursorPosition(line, std::min(target->column - 1, lineLength));
    _view->ensureLineVisible(line);
    close();
    return true;
}

void GoToLineBar::keyPressEvent(QKeyEvent* event)
{
    // The fields leave Escape to whatever holds them.
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}
