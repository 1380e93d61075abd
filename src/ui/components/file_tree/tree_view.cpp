#include "tree_view.h"

#include "look/theme_switcher.h"
#include "model/node.h"
#include "model/node_service.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

namespace {

constexpr int arrowInset = 5;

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

QString problemMessage(const TreeRow& row)
{
    return QStringLiteral("%1 %2").arg(row.node->getPath(), row.problem);
}

} // namespace

TreeView::TreeView(ThemeSwitcher& themeSwitcher, QWidget* parent) : QWidget(parent), _themeSwitcher(themeSwitcher)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    connect(&_themeSwitcher, &ThemeSwitcher::changed, this, qOverload<>(&QWidget::update));
}

TreeView::~TreeView() = default;

void TreeView::setRoot(const Node* root)
{
    _root = root;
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
    if (!_expandedPaths.remove(node.getPath()))
        _expandedPaths.insert(node.getPath());
    _rebuildRows();
}

void TreeView::_rebuildRows()
{
    const auto readOnDemand = [this](const Node& unread) -> const Node& { return _readOnDemand(unread); };
    _rows = _root ? tree_rows::build(*_root, _expandedPaths, readOnDemand) : std::vector<TreeRow>{};
    _hoveredRow = -1;
    setFixedHeight(std::max(1, int(_rows.size()) * rowHeight));
    update();
}

const Node& TreeView::_readOnDemand(const Node& unread)
{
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
    return point.y() >= 0 && row < int(_rows.size()) ? row : -1;
}

void TreeView::paintEvent(QPaintEvent* event)
{
    const Theme& theme = _themeSwitcher.currentTheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics(font());
    const int first = std::max(0, event->rect().top() / rowHeight);
    const int last = std::min(int(_rows.size()) - 1, event->rect().bottom() / rowHeight);
    for (int index = first; index <= last; ++index) {
        const TreeRow& row = _rows[size_t(index)];
        const QRect band(0, index * rowHeight, width(), rowHeight);
        const bool selected = !row.isFolder && row.node->getPath() == _selectedPath;
        if (index == _hoveredRow || selected) {
            QColor shade = theme.primary;
            shade.setAlphaF(index == _hoveredRow ? 0.2f : 0.12f);
            painter.fillRect(band, shade);
        }
        const int x = tree_rows::indentOf(row.level) + arrowInset + arrowSize;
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
    const TreeRow& row = _rows[size_t(index)];
    if (row.isFolder)
        toggleExpansion(*row.node);
    else if (!row.problem.isEmpty())
        emit fileRefused(problemMessage(row));
    else
        emit fileSelected(row.node->getPath());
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
        QToolTip::hideText();
        event->ignore();
    }
    return true;
}
