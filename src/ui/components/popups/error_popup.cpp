#include "error_popup.h"

#include <QMessageBox>

void showErrorPopup(QWidget* parent, const QString& title, const QString& reason)
{
    auto* box = new QMessageBox(QMessageBox::Warning, title, reason, QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("errorPopup"));
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
