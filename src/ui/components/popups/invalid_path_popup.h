#pragma once

#include <QDialog>

// Tells the user that a project folder is not there any more.
class InvalidPathPopup : public QDialog {
    Q_OBJECT
public:
    InvalidPathPopup(const QString& path, QWidget* parent = nullptr);

    QString message() const;

private:
    QString _message;
};

// Shows the popup window-modal over parent without blocking the caller; it deletes itself on "OK".
void showInvalidPathPopup(QWidget* parent, const QString& path);
