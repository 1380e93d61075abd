#pragma once

#include <QWidget>

class QPushButton;

// The question put to the user when another program changed the file of a tab with unsaved
// edits: take the version on disk, or keep the tab's text (a later save then writes over the
// file).
class ChangedOnDiskBar : public QWidget {
    Q_OBJECT
public:
    explicit ChangedOnDiskBar(QWidget* parent = nullptr);

    QPushButton* reloadButton() const { return _reload; }
    QPushButton* keepButton() const { return _keep; }

private:
    QPushButton* _reload;
    QPushButton* _keep;
};
