#pragma once

#include <QPushButton>
#include <QWidget>

// Finds a button the way a user does: by the text on it.
inline QPushButton* buttonLabelled(QWidget* parent, const QString& text)
{
    for (QPushButton* button : parent->findChildren<QPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}
