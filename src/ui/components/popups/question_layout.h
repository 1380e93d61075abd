#pragma once

#include <QList>

class QDialog;
class QLabel;
class QPushButton;
class QString;

// The look the popups that ask something share: a bold title over the message, and the answers in
// a row at the right, in the order given.
namespace question_layout {

QLabel* makeTitle(const QString& text, QDialog* dialog);
void arrange(QDialog* dialog, QLabel* title, QLabel* message, const QList<QPushButton*>& answers);

} // namespace question_layout
