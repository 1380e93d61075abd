#pragma once

#include <QWidget>

class QButtonGroup;

// The kinds of project the page can make, one full-width row each; exactly one is selected.
class ProjectKindList : public QWidget {
    Q_OBJECT
public:
    enum class Kind { newProject, emptyProject };

    explicit ProjectKindList(QWidget* parent = nullptr);

    Kind selected() const;
    void select(Kind kind);

signals:
    void selectionChanged(ProjectKindList::Kind kind);

private:
    QButtonGroup* _rows;
};
