/*
 * Places a sheet over the bottom of its parent and shows the output file's lines in an OutputView.
 * The sheet's height is kept as a fraction of the parent's height. Each change of that fraction
 * and each resize of the parent goes through _placeInParent, which turns the fraction into pixels
 * with _heightAt and sets the geometry. OutputFileWatch's linesChanged hands each new set of lines
 * to the view. The constructor uses its parent at once, so the parent must not be null.
 */
#include "output_box.h"

#include "output/output_file_watch.h"
#include "output_view.h"

#include "look/look_roles.h"
#include "look/theme_switcher.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

OutputBox::OutputBox(const QString& rootPath, const QString& outputFilePath, ThemeSwitcher& themeSwitcher,
                     QWidget* parent)
    : QWidget(parent),
      _themeSwitcher(themeSwitcher),
      _watch(new OutputFileWatch(rootPath, outputFilePath, this)),
      _header(new QLabel(QStringLiteral("OUTPUT"), this)),
      _status(new QLabel(this)),
      _view(new OutputView(themeSwitcher, this))
{
    auto* headerRow = new QHBoxLayout;
    headerRow->setSpacing(20);
    headerRow->addWidget(_header);
    headerRow->addWidget(_status, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 5, 0, 0);
    layout->setSpacing(10);
    layout->addLayout(headerRow);
    layout->addWidget(_view, 1);
    // The text area gives way first, so a low sheet still shows its whole header.
    _header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // An Ignored width keeps long status text from widening the sheet. Being transparent to the
    // mouse lets presses on the status fall through to the sheet, which handles dragging.
    _status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    _status->setTextFormat(Qt::PlainText);
    _status->setAttribute(Qt::WA_TransparentForMouseEvents);
    look_roles::setTextRole(_status, TextRole::muted);
    _view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);

    QFont headerFont = _header->font();
    headerFont.setPointSize(15);
    headerFont.setWeight(QFont::Normal);
    _header->setFont(headerFont);
    _header->setCursor(Qt::SizeVerCursor);
    // Presses on the title reach OutputBox::mousePressEvent. The sheet itself carries the same
    // resize cursor.
    _header->setAttribute(Qt::WA_TransparentForMouseEvents);
    setCursor(Qt::SizeVerCursor);

    // Each change hands the view the watch's current lines.
    connect(_watch, &OutputFileWatch::linesChanged, this, [this] { _view->setLines(_watch->lines()); });
    connect(&_themeSwitcher, &ThemeSwitcher::changed, this, &OutputBox::_applyTheme);
    // Watching the parent's resizes keeps the sheet at the bottom and at its fraction of the
    // parent's height.
    parent->installEventFilter(this);
    _applyTheme();
    _placeInParent();
}

void OutputBox::setHeightFraction(double fraction)
{
    // For example, 0.01 becomes 0.03 and 1.5 becomes 1.0.
    _heightFraction = std::clamp(fraction, minimumFraction, 1.0);
    _placeInParent();
}

void OutputBox::openForRun()
{
    // This only raises the sheet and never lowers it.
    if (!_draggedByUser && _heightFraction < runFraction)
        setHeightFraction(runFraction);
}

void OutputBox::_applyTheme()
{
    const Theme& theme = _themeSwitcher.currentTheme();
    QPalette headerPalette = _header->palette();
    headerPalette.setColor(QPalette::WindowText, theme.onPrimaryContainer);
    _header->setPalette(headerPalette);
    update();
}

void OutputBox::showStatus(const QString& text)
{
    _status->setText(text);
}

QString OutputBox::statusText() const
{
    return _status->text();
}

int OutputBox::collapsedHeight() const
{
    return _heightAt(minimumFraction);
}

int OutputBox::_heightAt(double fraction) const
{
    const int areaHeight = parentWidget()->height();
    // However small the sheet, its header stays whole: it is what the user grabs to pull it up.
    const int headerHeight = layout()->minimumSize().height();
    // For example, a parent 600 high at 0.03 gives 18. A 40-high header makes that 40, and a
    // parent only 30 high caps it at 30.
    return std::min(areaHeight, std::max(headerHeight, int(areaHeight * fraction)));
}

void OutputBox::_placeInParent()
{
    const QRect area = parentWidget()->rect();
    const int height = _heightAt(_heightFraction);
    setGeometry(0, area.height() - height, area.width(), height);
    // Raising keeps the sheet drawn above the parent's other children.
    raise();
}

bool OutputBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        _placeInParent();
    return QWidget::eventFilter(watched, event);
}

void OutputBox::mousePressEvent(QMouseEvent* event)
{
    // The press's distance below the sheet's top, so the top follows the pointer without jumping.
    _dragOffset = int(event->position().y());
}

void OutputBox::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const int parentHeight = std::max(1, parentWidget()->height());
    _draggedByUser = true;
    // For example, a press 10 below the top and a pointer at 410 in a parent 600 high give a top
    // of 400 and a fraction of 200 / 600 = 0.33.
    const int top = int(mapToParent(event->position()).y()) - _dragOffset;
    setHeightFraction(double(parentHeight - top) / parentHeight);
}

void OutputBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The sheet fills its own background in the theme's colour.
    painter.fillRect(rect(), _themeSwitcher.currentTheme().background);
}
