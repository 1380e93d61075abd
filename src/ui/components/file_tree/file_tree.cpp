#include "file_tree.h"

#include "file_provider.h"
#include "tree_rows.h"
#include "tree_view.h"

#include "look/theme_switcher.h"
#include "components/popups/add_file_popup.h"
#include "error.h"
#include "model/node.h"
#include "model/project.h"
#include "model/project_service.h"

#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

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
    if (shape == CreateIcon::document) {
        outline.moveTo(4, 2);
        outline.lineTo(11, 2);
        outline.lineTo(15, 6);
        outline.lineTo(15, 16);
        outline.lineTo(4, 16);
        outline.closeSubpath();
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
      _treeWidth(tree_rows::panelWidth(rootNode, QFontMetricsF(font()))),
      _scrollArea(new QScrollArea(this)),
      _treeView(new TreeView(themeSwitcher)),
      _newFileButton(makeCreateButton(QStringLiteral("New file"), this)),
      _newFolderButton(makeCreateButton(QStringLiteral("New folder"), this)),
      _notice(new QLabel(this))
{
    _treeView->setRoot(&rootNode);
    _treeView->setAttribute(Qt::WA_StyledBackground);
    _treeView->setStyleSheet(QStringLiteral("TreeView { background: transparent; }"));
    _treeView->setFixedWidth(_treeWidth);
    _scrollArea->setWidget(_treeView);
    _scrollArea->setWidgetResizable(false);
    _scrollArea->setFrameShape(QFrame::NoFrame);
    _scrollArea->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    _scrollArea->viewport()->setAutoFillBackground(false);
    _scrollArea->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));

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
    connect(_treeView, &TreeView::fileSelected, _notice, &QWidget::hide);
    connect(_treeView, &TreeView::fileRefused, this, &FileTree::_showNotice);
    connect(&_fileProvider, &FileProvider::changed, this,
            [this] { _treeView->setSelectedPath(_fileProvider.selectedEntity()); });
    connect(_newFileButton, &QToolButton::clicked, this, [this] { openAddFilePopup(FileType::file); });
    connect(_newFolderButton, &QToolButton::clicked, this, [this] { openAddFilePopup(FileType::folder); });
    connect(&_themeSwitcher, &ThemeSwitcher::changed, this, &FileTree::_applyTheme);
    _applyTheme();
}

FileTree::~FileTree() = default;

QString FileTree::notice() const
{
    return _notice->isHidden() ? QString() : _notice->text();
}

void FileTree::_showNotice(const QString& text)
{
    _notice->setText(text);
    _notice->show();
}

void FileTree::updateProject()
{
    try {
        std::shared_ptr<Project> project = ProjectService().load(_rootPath);
        _treeView->setRoot(&project->getRootNode());
        _reloaded = std::move(project);
        _notice->hide();
    } catch (const QuillonError& error) {
        _showNotice(error.message());
    }
}

void FileTree::openAddFilePopup(FileType type)
{
    const QString selected = _fileProvider.selectedEntity();
    const QString startLocation = selected.isEmpty() ? _rootPath : QFileInfo(selected).absolutePath();
    auto* popup = new AddFilePopup(type, startLocation, _directoryPicker, _themeSwitcher.currentTheme(), this);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    connect(popup, &AddFilePopup::created, this, &FileTree::updateProject);
    popup->open();
}

void FileTree::_applyTheme()
{
    const Theme& theme = _themeSwitcher.currentTheme();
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
    _placeButtons();
}

void FileTree::_placeButtons()
{
    const QSize size = _newFileButton->sizeHint();
    _newFolderButton->setGeometry(width() - size.width() - 4, 4, size.width(), size.height());
    _newFileButton->setGeometry(width() - 2 * size.width() - 6, 4, size.width(), size.height());
    _newFileButton->raise();
    _newFolderButton->raise();
}
