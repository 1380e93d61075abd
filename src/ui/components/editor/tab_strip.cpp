/*
 * Shows one tab per open file of the EditorModel in a horizontally scrolling row. Each tab holds a
 * label button, which emits tabPressed with its index, and a close button, which emits
 * closePressed with its entry; a middle-click on any part of a tab also closes it. When the model
 * changes, the tabs are rebuilt only if the open entries, compared by address and order, differ;
 * otherwise the existing tabs are styled again. Labels come from tab_titles::distinct over all
 * open paths, followed by the deleted and unsaved markers.
 */
#include "tab_strip.h"

#include "editing/editor_model.h"
#include "editing/tab_titles.h"

#include <QDir>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace {

constexpr int closeIconSize = 15;

QIcon crossIcon(const QColor& colour)
{
    // The pixmap is drawn at twice the size with a device pixel ratio of 2, so the icon has a
    // logical size of 15 by 15 and stays sharp on high-density screens.
    QPixmap pixmap(closeIconSize * 2, closeIconSize * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap));
    // With a size of 15, the inset is 4.2, so both strokes run between 4.2 and 10.8.
    const qreal inset = closeIconSize * 0.28;
    const qreal far = closeIconSize - inset;
    painter.drawLine(QPointF(inset, inset), QPointF(far, far));
    painter.drawLine(QPointF(far, inset), QPointF(inset, far));
    return QIcon(pixmap);
}

QFont fileNameFont(int size)
{
    QFont font(QStringLiteral("monospace"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(size);
    font.setWeight(QFont::Normal);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    return font;
}

} // namespace

TabStrip::TabStrip(EditorModel& model, QWidget* parent)
    : QWidget(parent), _model(model), _scrollArea(new QScrollArea(this)), _row(new QWidget), _rowLayout(new QHBoxLayout(_row))
{
    setFixedHeight(stripHeight);
    _rowLayout->setContentsMargins(0, 0, 0, 1);
    _rowLayout->setSpacing(0);
    // SetFixedSize makes the row as wide as its tabs, so the scroll area scrolls once they no
    // longer fit.
    _rowLayout->setSizeConstraint(QLayout::SetFixedSize);
    _row->setAttribute(Qt::WA_TranslucentBackground);
    _scrollArea->setWidget(_row);
    _scrollArea->setFrameShape(QFrame::NoFrame);
    _scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    _scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scrollArea->viewport()->setAutoFillBackground(false);
    _scrollArea->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    // The 1-pixel bottom margins here and in the layout below leave the accent line that
    // paintEvent draws uncovered.
    _scrollArea->horizontalScrollBar()->setFixedHeight(4);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 1);
    layout->addWidget(_scrollArea);

    connect(&_model, &EditorModel::changed, this, &TabStrip::_onModelChanged);
    _rebuildTabs();
}

void TabStrip::setProjectRoot(const QString& rootPath)
{
    _projectRoot = rootPath;
    // Rebuilt because every tooltip depends on the root.
    _rebuildTabs();
}

QString TabStrip::tabLabel(int index) const
{
    QStringList paths;
    for (int open = 0; open < _model.numberOfFiles(); ++open)
        paths.append(_model.getFileWithIndex(open).path);
    const FileEditor& entry = _model.getFileWithIndex(index);
    // Titles are worked out over every open path at once, so that tabs for different files can be
    // told apart.
    QString label = tab_titles::distinct(paths).at(index);
    if (entry.diskState == DiskState::deleted)
        label += deletedMarker.toString();
    if (entry.hasUnsavedEdits)
        label += unsavedMarker.toString();
    return label;
}

QString TabStrip::tabToolTip(int index) const
{
    const QString& path = _model.getFileWithIndex(index).path;
    // For example, root "/p" and path "/p/src/a.cpp" give "src/a.cpp"; with no root, the full path
    // is shown.
    return _projectRoot.isEmpty() ? path : QDir(_projectRoot).relativeFilePath(path);
}

QAbstractButton* TabStrip::labelButton(int index) const
{
    // Found by object name, as set in _makeTab.
    return _tabs.at(index)->findChild<QAbstractButton*>(QStringLiteral("editorTabLabel"));
}

QAbstractButton* TabStrip::closeButton(int index) const
{
    return _tabs.at(index)->findChild<QAbstractButton*>(QStringLiteral("editorTabClose"));
}

void TabStrip::_onModelChanged()
{
    // The model also changes on every resize of the editor (its style holds the height), and
    // building the tabs anew each time would make resizing a window with many tabs crawl.
    QList<const FileEditor*> entries;
    for (int index = 0; index < _model.numberOfFiles(); ++index)
        entries.append(&_model.getFileWithIndex(index));
    // Opening, closing or reordering files changes the list of addresses, which forces a rebuild.
    // Changes such as edits, the unsaved flag or the style only restyle the existing tabs.
    if (entries != _tabEntries) {
        _rebuildTabs();
        return;
    }
    for (int index = 0; index < _tabs.size(); ++index)
        _styleTab(_tabs.at(index), index);
    update();
}

void TabStrip::_rebuildTabs()
{
    // A press on a tab can lead here while that tab's button is still delivering its signal.
    while (QLayoutItem* item = _rowLayout->takeAt(0)) {
        // Hidden at once so the old tab is no longer drawn while its deletion waits.
        item->widget()->hide();
        item->widget()->deleteLater();
        delete item;
    }
    _tabs.clear();
    _tabEntries.clear();
    for (int index = 0; index < _model.numberOfFiles(); ++index) {
        _tabs.append(_makeTab(index));
        // _tabs and _tabEntries are filled in step, so index i in both lists matches model index
        // i.
        _tabEntries.append(&_model.getFileWithIndex(index));
        _rowLayout->addWidget(_tabs.last());
    }
    update();
}

QWidget* TabStrip::_makeTab(int index)
{
    FileEditor* entry = &_model.getFileWithIndex(index);

    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("editorTab"));
    tab->setAutoFillBackground(true);

    auto* label = new QPushButton(tab);
    label->setObjectName(QStringLiteral("editorTabLabel"));
    // The keyboard switches tabs with its own keys; a focused tab would take the text's focus.
    label->setFocusPolicy(Qt::NoFocus);
    label->setFlat(true);
    label->setCursor(Qt::PointingHandCursor);
    // The captured index stays correct because any change to the order of the entries leads to a
    // rebuild.
    connect(label, &QPushButton::clicked, this, [this, index] { emit tabPressed(index); });

    auto* close = new QToolButton(tab);
    close->setObjectName(QStringLiteral("editorTabClose"));
    close->setIconSize(QSize(closeIconSize, closeIconSize));
    close->setAutoRaise(true);
    close->setToolTip(QStringLiteral("Close (Ctrl+W)"));
    close->setFocusPolicy(Qt::NoFocus);
    // The entry's address is stored on the tab so that eventFilter can find the file from any part
    // of the tab.
    tab->setProperty("entry", QVariant::fromValue(static_cast<void*>(entry)));
    for (QWidget* part : {tab, static_cast<QWidget*>(label), static_cast<QWidget*>(close)})
        part->installEventFilter(this);
    close->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; background: transparent; }"));
    connect(close, &QToolButton::clicked, this, [this, entry] { emit closePressed(entry); });

    auto* layout = new QHBoxLayout(tab);
    layout->setContentsMargins(6, 0, 6, 0);
    layout->setSpacing(2);
    layout->addWidget(label);
    layout->addWidget(close);
    // One pixel short of the strip, so the accent line below the tabs stays visible.
    tab->setFixedHeight(stripHeight - 1);
    _styleTab(tab, index);
    return tab;
}

void TabStrip::_styleTab(QWidget* tab, int index)
{
    const EditorModelStyle& style = _model.style();
    QPalette palette = tab->palette();
    // Only the tab at the model's current index gets the active colour.
    palette.setColor(QPalette::Window, index == _model.currentIndex() ? style.activeTabColor : style.inactiveTabColor);
    tab->setPalette(palette);

    auto* label = tab->findChild<QPushButton*>(QStringLiteral("editorTabLabel"));
    label->setText(tabLabel(index));
    // A rename in the tree keeps the tab, so its place is read again with its colours.
    label->setToolTip(tabToolTip(index));
    label->setFont(fileNameFont(style.fileNameFontSize));
    label->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none; padding: 0 6px; }")
                             .arg(style.fileNameColor.name()));
    tab->findChild<QToolButton*>(QStringLiteral("editorTabClose"))->setIcon(crossIcon(style.fileNameColor));
}

bool TabStrip::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonRelease || static_cast<QMouseEvent*>(event)->button() != Qt::MiddleButton)
        return QWidget::eventFilter(watched, event);
    // The filter is installed on the tab and on its two buttons, and the buttons' parent is the
    // tab, so either way this finds the tab holding the entry.
    QObject* tab = watched->objectName() == QLatin1String("editorTab") ? watched : watched->parent();
    if (auto* entry = static_cast<FileEditor*>(tab->property("entry").value<void*>()))
        emit closePressed(entry);
    // A middle-button release is consumed even when the tab holds no entry.
    return true;
}

void TabStrip::paintEvent(QPaintEvent*)
{
    const EditorModelStyle& style = _model.style();
    QPainter painter(this);
    painter.fillRect(rect(), style.tabBarColor);
    // The accent line runs along the bottom pixel, under every tab.
    painter.fillRect(QRect(0, height() - 1, width(), 1), style.accentColor);
}
