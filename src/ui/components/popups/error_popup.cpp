#include "error_popup.h"

#include "look/look_roles.h"

#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {

// A path is one word to the line breaker; a break allowed after each of its slashes lets a long
// one wrap instead of being cut at the dialog's edge.
QString breakableAtSlashes(const QString& text)
{
    QString breakable = text;
    return breakable.replace(u'/', QStringLiteral("/\u200B"));
}

} // namespace

void showErrorPopup(QWidget* parent, const QString& title, const QString& reason)
{
    auto* box = new QMessageBox(QMessageBox::Warning, title, reason, QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("errorPopup"));
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // The box keeps the reason as given (text()); the label shown in its place may break inside
    // paths.
    auto* given = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box->layout());
    if (given && grid) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(given), &row, &column, &rowSpan, &columnSpan);
        auto* shown = new QLabel(breakableAtSlashes(reason), box);
        shown->setObjectName(QStringLiteral("errorReason"));
        shown->setTextFormat(Qt::PlainText);
        shown->setWordWrap(true);
        shown->setMinimumWidth(380);
        shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
        given->hide();
        grid->addWidget(shown, row, column, rowSpan, columnSpan);
    }
    look_roles::setButtonRole(box->button(QMessageBox::Ok), ButtonRole::elevated);
    box->open();
}
