/*
 * Paints the rows that tree_rows builds and turns clicks and keys into expansion changes or into
 * signals for its owner to act on. setRoot and toggleExpansion both go through _rebuildRows.
 * _rebuildRows recomputes _rows, fixes the widget's height and moves an open rename editor to its
 * entry's new row. Painting and hit tests then find rows by y divided by rowHeight. The expanded,
 * current and selected entries are kept as paths and matched against the rows each time they are
 * used. Folders read on demand are cached in _readFolders until the next setRoot.
 */
#include "tree_view.h"

#include "look/theme_switcher.h"
#include "model/node.h"
#include "model/node_service.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <utility>

namespace {

// The gap between a row's indent and its arrow box. Folder and file names both start after this
// gap plus arrowSize.
constexpr int arrowInset = 5;

// Fills a triangle reaching 0.2 of the box width from the centre: pointing down when the folder is
// open, right when it is closed. With arrowSize 20 that is 4 either way, so the down arrow is 8
// wide.
void drawArrow(QPainter& painter, const QRectF& box, bool pointsDown, const QColor& colour)
{
    const QPointF centre = box.center();
    const qreal half = box.width() * 0.2;
    QPainterPath arrow;
    if (pointsDown) {
        arrow.moveTo(centre.x() - half, centre.y() - half / 2);
        arrow.lineTo(centre.x() + half, centre.y() - half / 2);
        arrow.lineTo(centre.x(), centre.y() + half / 1.5);
    } else {
        arrow.moveTo(centre.x() - half / 2, centre.y() - half);
        arrow.lineTo(centre.x() - half / 2, centre.y() + half);
        arrow.lineTo(centre.x() + half / 1.5, centre.y());
    }
    arrow.closeSubpath();
    painter.fillPath(arrow, colour);
}

// Path first, then the problem. The same text goes out with fileRefused and appears in the row's
// tooltip.
QString problemMessage(const TreeRow& row)
{
    return QStringLiteral("%1 %2").arg(row.node->getPath(), row.problem);
}

} // namespace

TreeView::TreeView(ThemeSwitcher& themeSwitcher, QWidget* parent) : QWidget(parent), _themeSwitcher(themeSwitcher)
{
    // Mouse tracking delivers moves with no button held, which the hover shading needs. Strong
    // focus lets the keyboard navigate the rows.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    connect(&_themeSwitcher, &ThemeSwitcher::changed, this, qOverload<>(&QWidget::update));
}

TreeView::~TreeView() = default;

void TreeView::setRoot(const Node* root)
{
    _root = root;
    // The cached folder reads belong to the old tree. Dropping them makes links be read again
    // after a reload.
    _readFolders.clear();
    _rebuildRows();
}

void TreeView::setSelectedPath(const QString& path)
{
    _selectedPath = path;
    update();
}

void TreeView::toggleExpansion(const Node& node)
{
    // QSet::remove reports whether the path was there, so one lookup decides between closing and
    // opening.
    if (!_expandedPaths.remove(node.getPath()))
        _expandedPaths.insert(node.getPath());
    _rebuildRows();
}

void TreeView::_rebuildRows()
{
    // Wrapped in a lambda so tree_rows can reach this private reader. The contents it returns stay
    // owned by _readFolders, so the row pointers into them live until the next setRoot.
    const auto readOnDemand = [this](const Node& unread) -> const Node& { return _readOnDemand(unread); };
    _rows = _root ? tree_rows::build(*_root, _expandedPaths, readOnDemand) : std::vector<TreeRow>{};
    // A hovered index would point into the old rows, so there is no hover until the next mouse
    // move.
    _hoveredRow = -1;
    // The height is fixed to the rows so the scroll area around the view scrolls them. It is at
    // least 1, so an empty tree still has a height.
    setFixedHeight(std::max(1, int(_rows.size()) * rowHeight));
    // The editor follows its entry, whose row can move when a folder above it opens or closes.
    if (_renameEditor) {
        const int index = [this] {
            for (size_t row = 0; row < _rows.size(); ++row) {
                if (_rows[row].node->getPath() == _renamedPath)
                    return int(row);
            }
            return -1;
        }();
        if (index < 0)
            endRename(); // the entry went away while its name was being edited
        else
            _renameEditor->setGeometry(_rowArea(index).adjusted(_textLeft(index) - 3, 1, -2, -1));
    }
    update();
    emit rowsChanged();
}

// Searches the rows by path. It gives -1 when no path is set or when the entry is not shown, for
// example inside a closed folder.
int TreeView::currentRow() const
{
    if (_currentPath.isEmpty())
        return -1;
    for (size_t index = 0; index < _rows.size(); ++index) {
        if (_rows[index].node->getPath() == _currentPath)
            return int(index);
    }
    return -1;
}

void TreeView::setCurrentPath(const QString& path)
{
    _currentPath = path;
    const int index = currentRow();
    // Emitted only while the row is shown, so the owner can scroll it into view.
    if (index >= 0)
        emit currentRowMoved(_rowArea(index));
    update();
}

QRect TreeView::_rowArea(int index) const
{
    return QRect(0, index * rowHeight, width(), rowHeight);
}

// For example, level 2 gives indentOf 15 + 5 + 20 = 40.
int TreeView::_textLeft(int index) const
{
    return tree_rows::indentOf(_rows[size_t(index)].level) + arrowInset + arrowSize;
}

const Node& TreeView::_readOnDemand(const Node& unread)
{
    // operator[] makes an empty slot the first time a path is asked for, so each unread folder is
    // read once per root. The map owns the node, so the returned reference stays valid while other
    // paths are added.
    std::unique_ptr<Node>& folder = _readFolders[unread.getPath()];
    if (!folder)
        folder = NodeService().readFolder(unread.getPath());
    return *folder;
}

QSize TreeView::sizeHint() const
{
    return QSize(tree_rows::minimumPanelWidth, int(_rows.size()) * rowHeight);
}

int TreeView::rowAt(const QPoint& point) const
{
    const int row = point.y() / rowHeight;
    // Integer division truncates toward zero, so a y of -10 also gives 0. The y >= 0 test keeps
    // points above the first row out.
    return point.y() >= 0 && row < int(_rows.size()) ? row : -1;
}

void TreeView::paintEvent(QPaintEvent* event)
{
    const Theme& theme = _themeSwitcher.currentTheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics(font());
    // Only the rows meeting the dirty rectangle are painted. For example, a rectangle from y 60 to
    // 100 paints rows 2 and 3.
    const int first = std::max(0, event->rect().top() / rowHeight);
    const int last = std::min(int(_rows.size()) - 1, event->rect().bottom() / rowHeight);
    for (int index = first; index <= last; ++index) {
        const TreeRow& row = _rows[size_t(index)];
        const QRect band = _rowArea(index);
        // Only file rows show as selected. A hovered row gets the stronger shade of 0.2 even when
        // it is also selected.
        const bool selected = !row.isFolder && row.node->getPath() == _selectedPath;
        if (index == _hoveredRow || selected) {
            QColor shade = theme.primary;
            shade.setAlphaF(index == _hoveredRow ? 0.2f : 0.12f);
            painter.fillRect(band, shade);
        }
        if (hasFocus() && row.node->getPath() == _currentPath) {
            painter.setPen(QPen(theme.primary, 1));
            painter.drawRoundedRect(QRectF(band).adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
        }
        const int x = _textLeft(index);
        if (row.isFolder) {
            drawArrow(painter, QRectF(x - arrowSize, band.top() + (rowHeight - arrowSize) / 2.0, arrowSize, arrowSize),
                      row.expanded, theme.primary);
            painter.setPen(theme.primary);
        } else {
            // File names line up with the names of the folders beside them, not with their arrows.
            painter.setPen(palette().color(QPalette::WindowText));
        }
        const QRect text(x, band.top(), width() - x, rowHeight);
        QRect drawn;
        // drawn receives the bounds of the label as actually drawn, so the problem text can start
        // one space after it.
        painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, row.label, &drawn);
        if (!row.problem.isEmpty()) {
            QColor muted = painter.pen().color();
            muted.setAlphaF(0.6f);
            painter.setPen(muted);
            painter.drawText(text.adjusted(drawn.width() + metrics.horizontalAdvance(u' '), 0, 0, 0),
                             Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, QStringLiteral("(%1)").arg(row.problem));
        }
    }
}

void TreeView::mouseMoveEvent(QMouseEvent* event)
{
    const int row = rowAt(event->position().toPoint());
    if (row != _hoveredRow) {
        _hoveredRow = row;
        update();
    }
}

void TreeView::leaveEvent(QEvent*)
{
    _hoveredRow = -1;
    update();
}

void TreeView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int index = rowAt(event->position().toPoint());
    if (index < 0)
        return;
    // A click also makes the row current, so keyboard navigation continues from it.
    _currentPath = _rows[size_t(index)].node->getPath();
    _open(_rows[size_t(index)]);
}

void TreeView::_open(const TreeRow& row)
{
    // Folders toggle. Files with a problem are refused with the message, and any other file is
    // reported as selected.
    if (row.isFolder)
        toggleExpansion(*row.node);
    else if (!row.problem.isEmpty())
        emit fileRefused(problemMessage(row));
    else
        emit fileSelected(row.node->getPath());
}

void TreeView::_moveCurrentTo(int index)
{
    if (index >= 0 && index < int(_rows.size()))
        setCurrentPath(_rows[size_t(index)].node->getPath());
}

// The rows are in depth-first order, so the nearest row above with a smaller level is the parent.
// A top-level row gets -1, which _moveCurrentTo ignores.
int TreeView::_parentRowOf(int index) const
{
    const int level = _rows[size_t(index)].level;
    for (int above = index - 1; above >= 0; --above) {
        if (_rows[size_t(above)].level < level)
            return above;
    }
    return -1;
}

void TreeView::_stepRight(int index)
{
    const TreeRow& row = _rows[size_t(index)];
    if (!row.isFolder)
        return;
    // A closed folder opens. An open one moves to its first child, if it has one; an open empty
    // folder does nothing.
    if (!row.expanded)
        toggleExpansion(*row.node);
    else if (index + 1 < int(_rows.size()) && _rows[size_t(index + 1)].level > row.level)
        _moveCurrentTo(index + 1);
}

void TreeView::_stepLeft(int index)
{
    const TreeRow& row = _rows[size_t(index)];
    // An open folder closes. Anything else moves to its parent row.
    if (row.isFolder && row.expanded)
        toggleExpansion(*row.node);
    else
        _moveCurrentTo(_parentRowOf(index));
}

void TreeView::keyPressEvent(QKeyEvent* event)
{
    // With no rows every key goes to the base class.
    if (_rows.empty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int index = currentRow();
    if (index < 0) {
        // The first key only shows where the keyboard is.
        if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down || event->key() == Qt::Key_Left
            || event->key() == Qt::Key_Right)
            _moveCurrentTo(0);
        else
            QWidget::keyPressEvent(event);
        return;
    }
    const TreeRow& row = _rows[size_t(index)];
    switch (event->key()) {
    case Qt::Key_Up:
        _moveCurrentTo(index - 1);
        break;
    case Qt::Key_Down:
        _moveCurrentTo(index + 1);
        break;
    case Qt::Key_Home:
        _moveCurrentTo(0);
        break;
    case Qt::Key_End:
        _moveCurrentTo(int(_rows.size()) - 1);
        break;
    case Qt::Key_Right:
        _stepRight(index);
        break;
    case Qt::Key_Left:
        _stepLeft(index);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        _open(row);
        break;
    case Qt::Key_F2:
        startRename(row.node->getPath());
        break;
    case Qt::Key_Delete:
        emit deleteRequested(row.node->getPath());
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // The keys handled above are accepted, so they don't travel on to the parent widget.
    event->accept();
}

void TreeView::contextMenuEvent(QContextMenuEvent* event)
{
    // A mouse event picks the row under the pointer. A keyboard menu key picks the current row.
    int index = event->reason() == QContextMenuEvent::Mouse ? rowAt(event->pos()) : currentRow();
    if (index < 0 && event->reason() == QContextMenuEvent::Mouse && !_rows.empty())
        index = 0; // below the last row: the project folder itself
    if (index < 0)
        return;
    setCurrentPath(_rows[size_t(index)].node->getPath());
    // A keyboard menu opens under the start of the row's name instead of at the pointer.
    const QPoint at = event->reason() == QContextMenuEvent::Mouse
                          ? event->globalPos()
                          : mapToGlobal(QPoint(_textLeft(index), _rowArea(index).bottom()));
    emit menuRequested(_currentPath, at);
}

void TreeView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
}

void TreeView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void TreeView::startRename(const QString& path)
{
    // Only one editor is open at a time, and an earlier rename is dropped.
    endRename();
    setCurrentPath(path);
    const int index = currentRow();
    if (index < 0)
        return;
    _renamedPath = path;
    _renameEditor = new QLineEdit(this);
    const QString name = _rows[size_t(index)].node->getName();
    _renameEditor->setText(name);
    // The name without its extension is what is usually renamed.
    const qsizetype dot = name.lastIndexOf(u'.');
    // For example, "main.cpp" has its dot at 4, so "main" is selected. ".gitignore" has its dot at
    // 0, so the whole name is selected. A folder named "a.b" also gets its whole name.
    _renameEditor->setSelection(0, dot > 0 && !_rows[size_t(index)].isFolder ? dot : name.size());
    _renameEditor->setGeometry(_rowArea(index).adjusted(_textLeft(index) - 3, 1, -2, -1));
    // The filter sees Enter, Escape and focus changes before the editor handles them.
    _renameEditor->installEventFilter(this);
    _renameEditor->show();
    _renameEditor->setFocus();
}

void TreeView::endRename()
{
    if (!_renameEditor)
        return;
    // The field is cleared and the filter removed before hiding. Events that hiding sends the
    // editor, such as losing focus, then can't run this method again. deleteLater waits until the
    // editor's own event handling has finished.
    QLineEdit* editor = std::exchange(_renameEditor, nullptr);
    editor->removeEventFilter(this);
    const bool hadFocus = editor->hasFocus();
    editor->hide();
    editor->deleteLater();
    _renamedPath.clear();
    // Focus comes back to the tree only if the editor held it, so the keyboard goes on in the
    // tree.
    if (hadFocus)
        setFocus();
}

bool TreeView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _renameEditor) {
        // Taken here: the editor passes both keys on, and they would reach the tree's own Enter
        // and Escape.
        const int key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
        if (key == Qt::Key_Escape) {
            endRename();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The editor stays open after the request. The owner calls endRename once the name is
            // accepted.
            emit renameRequested(_renamedPath, _renameEditor->text());
            return true;
        }
        if (event->type() == QEvent::FocusOut) {
            // A popup (the editor's own menu) takes the focus only for a moment.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
                endRename();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The panel may be too narrow for a row's problem; hovering shows it whole.
bool TreeView::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const int index = rowAt(help->pos());
    if (index >= 0 && !_rows[size_t(index)].problem.isEmpty()) {
        QToolTip::showText(help->globalPos(), problemMessage(_rows[size_t(index)]), this);
    } else {
        // Rows without a problem show no tooltip, and any tooltip already shown is hidden.
        QToolTip::hideText();
        event->ignore();
    }
    return true;
}
