/*
 * Builds the parts the question popups share: a title label, and a vertical layout of title,
 * message and a right-aligned row of answer buttons.
 */
#include "question_layout.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace question_layout {

QLabel* makeTitle(const QString& text, QDialog* dialog)
{
    auto* title = new QLabel(text, dialog);
    title->setTextFormat(Qt::PlainText);
    QFont font = title->font();
    font.setBold(true);
    // The title is 1.3 times the default point size; for example, 10pt becomes 13pt.
    font.setPointSizeF(font.pointSizeF() * 1.3);
    title->setFont(font);
    return title;
}

void arrange(QDialog* dialog, QLabel* title, QLabel* message, const QList<QPushButton*>& answers)
{
    auto* row = new QHBoxLayout;
    // The stretch comes first, so it pushes the buttons to the right edge.
    row->addStretch();
    for (QPushButton* answer : answers)
        row->addWidget(answer);

    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(16);
    layout->addWidget(title);
    layout->addWidget(message);
    layout->addLayout(row);
}

} // namespace question_layout
