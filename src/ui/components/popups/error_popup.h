#pragma once

#include <QString>

class QWidget;

// Tells the user that something they asked for failed, and why. The reason is shown as it is,
// never read as markup. The popup does not block the caller.
void showErrorPopup(QWidget* parent, const QString& title, const QString& reason);
