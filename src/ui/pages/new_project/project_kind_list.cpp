/*
 * Builds one checkable, full-width button per kind in a QButtonGroup, which is exclusive by
 * default, with each button's id set to its Kind value. Because of this, selected and select
 * convert between buttons and kinds by a plain cast. Only clicks, including those that select
 * makes, become selectionChanged.
 */
#include "project_kind_list.h"

#include "look/look_roles.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QVBoxLayout>

ProjectKindList::ProjectKindList(QWidget* parent) : QWidget(parent), _rows(new QButtonGroup(this))
{
    look_roles::setSurface(this, Surface::background);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const std::pair<Kind, QString> kinds[] = {{Kind::newProject, tr("New project")}, {Kind::emptyProject, tr("Empty project")}};
    for (const auto& [kind, label] : kinds) {
        auto* row = new QPushButton(label);
        row->setCheckable(true);
        row->setFixedHeight(50);
        row->setCursor(Qt::PointingHandCursor);
        QFont font = row->font();
        font.setPixelSize(16);
        row->setFont(font);
        look_roles::setButtonRole(row, ButtonRole::kind);
        // The id is the enum's int value, which selected and select cast back and forth.
        _rows->addButton(row, static_cast<int>(kind));
        layout->addWidget(row);
    }
    layout->addStretch(1);
    // The list starts on New project; setChecked does not emit idClicked, so no selectionChanged
    // is sent here.
    _rows->button(static_cast<int>(Kind::newProject))->setChecked(true);
    connect(_rows, &QButtonGroup::idClicked, this, [this](int id) { emit selectionChanged(static_cast<Kind>(id)); });
}

ProjectKindList::Kind ProjectKindList::selected() const
{
    return static_cast<Kind>(_rows->checkedId());
}

void ProjectKindList::select(Kind kind)
{
    // Uses click rather than setChecked so idClicked fires and listeners hear selectionChanged
    // just as for a mouse press.
    _rows->button(static_cast<int>(kind))->click();
}
