/*
 * Shows the project folder as a scrolling tree of rows, with two create buttons in its top right
 * corner and a notice line below. A DiskTree reads the folder; each of its changes hands the new
 * root to the TreeView, and each change of the shown rows tells the DiskTree which folders to
 * watch. Selection runs both ways through the FileProvider: a file chosen in the tree is selected
 * there, and every selection is mirrored back into the tree. Create, rename and delete go through
 * popups and entry_changes, then trigger a re-read, and any failure appears in the notice.
 */
#include "file_tree.h"

#include "file_provider.h"
#include "tree_rows.h"
#include "tree_view.h"

#include "look/theme_switcher.h"
#include "components/popups/add_file_popup.h"
#include "components/popups/delete_entry_popup.h"
#include "error.h"
#include "model/disk_tree.h"
#include "model/entry_changes.h"
#include "model/node.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Icon edge in logical pixels; the pixmap is drawn at twice this and marked as 2x so it stays
// sharp on high-density screens.
constexpr int iconSize = 18;

enum class CreateIcon { document, folderPlus };

// Outlined shapes, painted so they take the theme's colour.
QIcon createIcon(CreateIcon shape, const QColor& colour)
{
    QPixmap pixmap(iconSize * 2, iconSize * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath outline;
    // Points lie on the 18-unit logical grid, because the painter scales by the pixmap's ratio of
    // 2.
    if (shape == CreateIcon::document) {
        outline.moveTo(4, 2);
        outline.lineTo(11, 2);
        outline.lineTo(15, 6);
        outline.lineTo(15, 16);
        outline.lineTo(4, 16);
        outline.closeSubpath();
        // The folded corner: the page's cut top right edge, drawn inward.
        outline.moveTo(11, 2);
        outline.lineTo(11, 6);
        outline.lineTo(15, 6);
    } else {
        outline.moveTo(2, 4);
        outline.lineTo(7, 4);
        outline.lineTo(9, 6);
        outline.lineTo(16, 6);
        outline.lineTo(16, 15);
        outline.lineTo(2, 15);
        outline.closeSubpath();
        // The plus inside the folder: two 4-unit bars crossing at (9, 10.5).
        outline.moveTo(9, 8.5);
        outline.lineTo(9, 12.5);
        outline.moveTo(7, 10.5);
        outline.lineTo(11, 10.5);
    }
    painter.drawPath(outline);
    return QIcon(pixmap);
}

QToolButton* makeCreateButton(const QString& toolTip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setToolTip(toolTip);
    // Auto-raise draws the button's frame only while the pointer is over it.
    button->setAutoRaise(true);
    button->setIconSize(QSize(iconSize, iconSize));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

FileTree::FileTree(const Node& rootNode, FileProvider& fileProvider, ThemeSwitcher& themeSwitcher,
                   DirectoryPicker& directoryPicker, QWidget* parent)
    : QWidget(parent),
      _fileProvider(fileProvider),
      _themeSwitcher(themeSwitcher),
      _directoryPicker(directoryPicker),
      _rootPath(rootNode.getPath()),
      _diskTree(new DiskTree(rootNode, this)),
      _treeWidth(tree_rows::panelWidth(rootNode, QFontMetricsF(font()))),
      _scrollArea(new QScrollArea(this)),
      _treeView(new TreeView(themeSwitcher)),
      _newFileButton(makeCreateButton(QStringLiteral("New file"), this)),
      _newFolderButton(makeCreateButton(QStringLiteral("New folder"), this)),
      _notice(new QLabel(this))
{
    _treeView->setAttribute(Qt::WA_StyledBackground);
    // The tree and the scroll area are transparent so the panel's own background shows through.
    _treeView->setStyleSheet(QStringLiteral("TreeView { background: transparent; }"));
    // The tree keeps the width computed once from the root node and font, and the non-resizable
    // scroll area scrolls it rather than squeezing it.
    _treeView->setFixedWidth(_treeWidth);
    _scrollArea->setWidget(_treeView);
    _scrollArea->setWidgetResizable(false);
    _scrollArea->setFrameShape(QFrame::NoFrame);
    _scrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    _scrollArea->viewport()->setAutoFillBackground(false);
    _scrollArea->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));

    // Plain text, so a path or an error message is shown exactly as written.
    _notice->setTextFormat(Qt::PlainText);
    _notice->setWordWrap(true);
    _notice->setContentsMargins(8, 4, 8, 4);
    _notice->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(_scrollArea, 1);
    layout->addWidget(_notice);

    connect(_treeView, &TreeView::fileSelected, &_fileProvider, &FileProvider::selectEntity);
    // Choosing a file hides any notice left over from a refused file or a failed change.
    connect(_treeView, &TreeView::fileSelected, _notice, &QWidget::hide);
    connect(_treeView, &TreeView::fileRefused, this, &FileTree::_showNotice);
    connect(_treeView, &TreeView::rowsChanged, this,
            [this] { _diskTree->watchFolders(tree_rows::shownFolders(_treeView->rows())); });
    connect(_treeView, &TreeView::currentRowMoved, this,
            [this](const QRect& area) { _scrollArea->ensureVisible(0, area.center().y(), 0, area.height()); });
    connect(_treeView, &TreeView::menuRequested, this, [this](const QString& path, const QPoint& at) {
        QMenu* menu = entryMenu(path);
        // popup returns at once, so the menu deletes itself when it closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(at);
    });
    connect(_treeView, &TreeView::renameRequested, this, &FileTree::renameEntry);
    connect(_treeView, &TreeView::deleteRequested, this, &FileTree::requestDelete);
    connect(_diskTree, &DiskTree::changed, this, &FileTree::_showTree);
    connect(_diskTree, &DiskTree::readFailed, this, &FileTree::_showNotice);
    connect(&_fileProvider, &FileProvider::changed, this,
            [this] { _treeView->setSelectedPath(_fileProvider.selectedEntity()); });
    connect(_newFileButton, &QToolButton::clicked, this, [this] { openAddFilePopup(FileType::file); });
    connect(_newFolderButton, &QToolButton::clicked, this, [this] { openAddFilePopup(FileType::folder); });
    connect(&_themeSwitcher, &ThemeSwitcher::changed, this, &FileTree::_applyTheme);
    _applyTheme();
    // The tree shows right away from what is already loaded, before the extra read below.
    _showTree();
    // The shown folders are watched only from now on; what changed since the project was loaded
    // (opening it makes its output folder, for one) is caught by one more read.
    _diskTree->reread();
}

FileTree::~FileTree() = default;

QString FileTree::notice() const
{
    // A hidden notice reads as empty, even though its last text is still set.
    return _notice->isHidden() ? QString() : _notice->text();
}

void FileTree::_showNotice(const QString& text)
{
    _notice->setText(text);
    _notice->show();
}

void FileTree::_showTree()
{
    _treeView->setRoot(&_diskTree->root());
}

void FileTree::reread()
{
    _diskTree->reread();
}

void FileTree::openAddFilePopup(FileType type)
{
    const QString selected = _fileProvider.selectedEntity();
    // New entries go beside the selected file, or into the project root when nothing is selected.
    openAddFilePopup(type, selected.isEmpty() ? _rootPath : QFileInfo(selected).absolutePath());
}

void FileTree::openAddFilePopup(FileType type, const QString& location)
{
    auto* popup = new AddFilePopup(type, location, _directoryPicker, this);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    // A created entry triggers a read at once rather than waiting for the folder watch.
    connect(popup, &AddFilePopup::created, this, &FileTree::reread);
    popup->open();
}

bool FileTree::_isFolder(const QString& path) const
{
    // The shown rows are asked first; a path not among them is checked on disk.
    for (const TreeRow& row : _treeView->rows()) {
        if (row.node->getPath() == path)
            return row.isFolder;
    }
    return QFileInfo(path).isDir();
}

QMenu* FileTree::entryMenu(const QString& path)
{
    const bool isFolder = _isFolder(path);
    const bool isRoot = path == _rootPath;
    // A folder gets new entries inside itself, a file beside itself.
    const QString folder = isFolder ? path : QFileInfo(path).absolutePath();
    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("New file…"), this, [this, folder] { openAddFilePopup(FileType::file, folder); });
    menu->addAction(QStringLiteral("New folder…"), this,
                    [this, folder] { openAddFilePopup(FileType::folder, folder); });
    menu->addSeparator();
    // The project folder itself is renamed or deleted from outside the open project.
    QAction* rename = menu->addAction(QStringLiteral("Rename"), this, [this, path] { _treeView->startRename(path); });
    rename->setShortcut(QKeySequence(Qt::Key_F2));
    // Both actions are disabled for the root, and requestDelete refuses it again for the Delete
    // key.
    rename->setEnabled(!isRoot);
    QAction* remove = menu->addAction(QStringLiteral("Delete"), this, [this, path] { requestDelete(path); });
    remove->setShortcut(QKeySequence(QKeySequence::Delete));
    remove->setEnabled(!isRoot);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Copy path"), this, [path] { QGuiApplication::clipboard()->setText(path); });
    menu->addAction(QStringLiteral("Open containing folder"), this, [this, path] {
        const QString container = QFileInfo(path).absolutePath();
        // openUrl reports false when no handler took the folder, and the notice says so.
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(container)))
            _showNotice(QStringLiteral("Cannot open the folder %1: no file manager answered.").arg(container));
    });
    return menu;
}

void FileTree::renameEntry(const QString& path, const QString& newName)
{
    try {
        // On failure the rename field stays open and only the notice changes, because endRename is
        // reached only on success.
        const QString newPath = entry_changes::rename(path, newName);
        _treeView->endRename();
        _treeView->setCurrentPath(newPath);
        _notice->hide();
        // Renaming to the same name returns the same path, and then no rename is reported.
        if (newPath != path)
            emit entryRenamed(path, newPath);
        reread();
    } catch (const QuillonError& error) {
        _showNotice(error.message());
    }
}

void FileTree::requestDelete(const QString& path)
{
    // The Delete key reaches here through deleteRequested without the menu, so the root is refused
    // again.
    if (path == _rootPath)
        return;
    auto* popup = new DeleteEntryPopup(path, _isFolder(path), this);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    connect(popup, &DeleteEntryPopup::confirmed, this, &FileTree::deleteEntry);
    popup->open();
}

void FileTree::deleteEntry(const QString& path)
{
    try {
        // The entry goes to the trash, and only after the popup's confirmation.
        entry_changes::moveToTrash(path);
        _notice->hide();
        emit entryDeleted(path);
        reread();
    } catch (const QuillonError& error) {
        _showNotice(error.message());
    }
}

void FileTree::_applyTheme()
{
    const Theme& theme = _themeSwitcher.currentTheme();
    // The colour is baked into each pixmap, so both icons are painted again whenever the theme
    // changes.
    _newFileButton->setIcon(createIcon(CreateIcon::document, theme.secondary));
    _newFolderButton->setIcon(createIcon(CreateIcon::folderPlus, theme.secondary));
    QPalette palette = _treeView->palette();
    palette.setColor(QPalette::WindowText, theme.onPrimaryContainer);
    _treeView->setPalette(palette);
    _notice->setPalette(palette);
}

void FileTree::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The buttons are outside the layout, so they are placed by hand on every resize.
    _placeButtons();
}

void FileTree::_placeButtons()
{
    const QSize size = _newFileButton->sizeHint();
    // The folder button sits 4 pixels from the right and top edges, the file button 2 pixels to
    // its left: with a 26-pixel hint in a 300-pixel tree they start at x 270 and 242.
    _newFolderButton->setGeometry(width() - size.width() - 4, 4, size.width(), size.height());
    _newFileButton->setGeometry(width() - 2 * size.width() - 6, 4, size.width(), size.height());
    // Raised so they stay above the scroll area, which fills the same corner.
    _newFileButton->raise();
    _newFolderButton->raise();
}
