#include "unsaved_file_popup.h"

#include "look/look_roles.h"
#include "question_layout.h"

#include <QLabel>
#include <QPushButton>

UnsavedFilePopup::UnsavedFilePopup(Reason reason, QWidget* parent) : QDialog(parent)
{
    const bool leaving = reason == Reason::leavingWorkspace;
    setModal(true);
    setWindowTitle(leaving ? QStringLiteral("Unsaved files!") : QStringLiteral("Unsaved file!"));

    QLabel* title = question_layout::makeTitle(windowTitle(), this);
    auto* message = new QLabel(leaving ? QStringLiteral("Some open files have unsaved edits. Do you want to save them?")
                                       : QStringLiteral("Do you want to save the file?"),
                               this);
    message->setTextFormat(Qt::PlainText);

    auto* save = new QPushButton(leaving ? QStringLiteral("Save all") : QStringLiteral("Save it"), this);
    look_roles::setButtonRole(save, ButtonRole::quiet);
    auto* discard = new QPushButton(leaving ? QStringLiteral("Leave without saving") : QStringLiteral("Close without saving"),
                                    this);
    look_roles::setButtonRole(discard, ButtonRole::save);
    connect(save, &QPushButton::clicked, this, [this] { _choose(UnsavedChoice::save); });
    connect(discard, &QPushButton::clicked, this, [this] { _choose(UnsavedChoice::discard); });

    // Escape stays too, but a user who doesn't know that needs a button to see.
    auto* stay = new QPushButton(leaving ? QStringLiteral("Stay") : QStringLiteral("Cancel"), this);
    look_roles::setButtonRole(stay, ButtonRole::secondary);
    connect(stay, &QPushButton::clicked, this, [this] { _choose(UnsavedChoice::stay); });
    question_layout::arrange(this, title, message, {save, discard, stay});

    connect(this, &QDialog::rejected, this, [this] { emit chosen(UnsavedChoice::stay); });
}

void UnsavedFilePopup::_choose(UnsavedChoice choice)
{
    _choice = choice;
    // Closed first: what the answer starts (a folder picker, another page) must not open over,
    // or belong to, a prompt on its way out.
    done(QDialog::Accepted);
    emit chosen(choice);
}
