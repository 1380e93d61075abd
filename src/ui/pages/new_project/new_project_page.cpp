/*
 * Shows a list of project kinds beside a form and turns the typed name, the chosen folder and the
 * language into a project on Create. The kind list and the language toggle together decide the
 * ProjectType through _selectedType, which both the artifact-id row and creation read. Each edit
 * of the name clears the message and refreshes the target path and the artifact id. Create first
 * asks project_creation for a refusal, then makes the project, remembers the location and emits
 * projectCreated. Create stays disabled after that until openingFailed enables it again.
 */
#include "new_project_page.h"

#include "shell/app_context.h"
#include "shell/directory_picker.h"
#include "look/look_roles.h"
#include "shell/navigator.h"
#include "shell/page_keys.h"
#include "components/buttons/two_choice_toggle.h"
#include "components/popups/error_popup.h"
#include "error.h"
#include "features/maven/maven_artifact_id.h"
#include "model/path_utils.h"
#include "model/project_creation.h"
#include "prefs/shared_prefs_handler.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The inner margin on all four sides of every row; the description, the target label and the
// bottom line reuse it so their text lines up with the rows.
constexpr int rowMargin = 10;

QLabel* makeRowLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    // A fixed width makes every row's field start at the same x; these 90 pixels plus makeRow's
    // 10-pixel gap give the 100 used for the target label.
    label->setFixedWidth(90);
    QFont font = label->font();
    font.setPixelSize(15);
    font.setWeight(QFont::Medium);
    label->setFont(font);
    look_roles::setTextRole(label, TextRole::primary);
    return label;
}

QLineEdit* makeRowField()
{
    auto* field = new QLineEdit;
    field->setFixedHeight(30);
    QFont font = field->font();
    font.setPixelSize(12);
    field->setFont(font);
    return field;
}

// Lays out the label, a 10-pixel gap, the field with all spare width and, when browse is given, a
// 30-pixel gap and the button; with nullptr the field stretches to the row's end.
QWidget* makeRow(QLabel* label, QWidget* field, QPushButton* browse)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(rowMargin, rowMargin, rowMargin, rowMargin);
    layout->setSpacing(0);
    layout->addWidget(label);
    layout->addSpacing(10);
    layout->addWidget(field, 1);
    if (browse) {
        layout->addSpacing(30);
        layout->addWidget(browse);
    }
    return row;
}

// A Browse that cannot be seen or pressed keeps a row's field as wide as the Location field.
QPushButton* makeWidthKeeper()
{
    auto* keeper = new QPushButton(QObject::tr("Browse"));
    // Disabled and given no focus, so neither a click nor Tab reaches it; only the space it takes
    // matters.
    keeper->setEnabled(false);
    keeper->setFocusPolicy(Qt::NoFocus);
    look_roles::setButtonRole(keeper, ButtonRole::invisible);
    return keeper;
}

QPushButton* makeLargeButton(const QString& label, ButtonRole role)
{
    auto* button = new QPushButton(label);
    button->setCursor(Qt::PointingHandCursor);
    QFont font = button->font();
    font.setPixelSize(16);
    button->setFont(font);
    look_roles::setButtonRole(button, role);
    return button;
}

} // namespace

NewProjectPage::NewProjectPage(AppContext& context, QWidget* parent)
    : QWidget(parent), _context(context), _kinds(new ProjectKindList)
{
    look_roles::setSurface(this, Surface::primaryContainer);
    connect(_kinds, &ProjectKindList::selectionChanged, this, &NewProjectPage::_showKind);

    auto* columns = new QHBoxLayout;
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    columns->addWidget(_kinds, 1);
    // With stretch factors 1 and 2, the kind list gets one third of the width and the form two
    // thirds.
    columns->addWidget(_buildForm(), 2);

    _cancel = makeLargeButton(tr("Cancel"), ButtonRole::secondary);
    // Leaving pops the page off the navigator, so nothing is made.
    connect(_cancel, &QPushButton::clicked, this, [this] { _context.navigator.pop(); });

    // "Cancel" lies over the bottom-left corner of the whole page, kinds list included.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(columns, 0, 0);
    auto* cancelCorner = new QWidget;
    auto* cornerLayout = new QHBoxLayout(cancelCorner);
    cornerLayout->setContentsMargins(10, 10, 10, 10);
    cornerLayout->addWidget(_cancel);
    // Added to the same grid cell as the columns, the corner widget floats over them, aligned
    // bottom-left, instead of taking a row of its own.
    layout->addWidget(cancelCorner, 0, 0, Qt::AlignLeft | Qt::AlignBottom);

    // Sets the rows for the kind the list starts on, because the list sends selectionChanged only
    // when a row is clicked.
    _showKind(ProjectKindList::Kind::newProject);
    // Escape clicks Cancel, so it takes the same path as a mouse press.
    page_keys::onEscape(this, [this] { _cancel->click(); });
    // The page opens to typing the name.
    setFocusProxy(_name);
}

QWidget* NewProjectPage::_buildForm()
{
    auto* form = new QWidget;
    look_roles::setSurface(form, Surface::primaryContainer);

    _description = new QLabel(tr("A basic project that allows working with separate files and compiling Java and Tiger classes."));
    _description->setWordWrap(true);
    _description->setContentsMargins(rowMargin, rowMargin, rowMargin, 0);
    QFont descriptionFont = _description->font();
    descriptionFont.setPixelSize(13);
    _description->setFont(descriptionFont);
    look_roles::setTextRole(_description, TextRole::muted);

    // _message must exist before _buildNameRow runs, because the name field's textChanged is
    // connected to it.
    _message = new QLabel;
    _message->setObjectName(QStringLiteral("creationMessage"));
    _message->setTextFormat(Qt::PlainText);
    _message->setWordWrap(true);
    look_roles::setTextRole(_message, TextRole::primary);

    _create = makeLargeButton(tr("Create"), ButtonRole::elevated);
    connect(_create, &QPushButton::clicked, this, &NewProjectPage::_createProject);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(rowMargin, 0, 0, 0);
    bottom->addWidget(_message, 1);
    bottom->addSpacing(20);
    bottom->addWidget(_create, 0, Qt::AlignBottom);

    // The rows keep their own margin on the right, so they end 20 pixels in, like the top and left;
    // "Create" sits 10 pixels from the bottom-right corner.
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(20, 20, 10, 10);
    layout->setSpacing(0);
    layout->addWidget(_description);
    // Order matters here: _buildNameRow creates _name, which _buildArtifactIdRow connects to, and
    // _buildLocationRow creates _target for the next line.
    layout->addWidget(_buildNameRow());
    layout->addWidget(_buildLocationRow());
    layout->addWidget(_target);
    layout->addWidget(_buildLanguageRow());
    layout->addWidget(_buildArtifactIdRow());
    layout->addStretch(1);
    layout->addLayout(bottom);
    return form;
}

QWidget* NewProjectPage::_buildNameRow()
{
    _name = makeRowField();
    // Any edit of the name drops the last refusal, since it may no longer apply.
    connect(_name, &QLineEdit::textChanged, _message, &QLabel::clear);
    connect(_name, &QLineEdit::textChanged, this, &NewProjectPage::_showTarget);
    // Enter creates only while Create is enabled, so it cannot start a second creation once one
    // has been handed on.
    connect(_name, &QLineEdit::returnPressed, this, [this] {
        if (_create->isEnabled())
            _createProject();
    });
    return makeRow(makeRowLabel(tr("Name:")), _name, makeWidthKeeper());
}

QWidget* NewProjectPage::_buildLocationRow()
{
    _locationField = makeRowField();
    // The field is only a display; the location changes through Browse alone.
    _locationField->setEnabled(false);
    _browse = new QPushButton(tr("Browse"));
    _browse->setCursor(Qt::PointingHandCursor);
    look_roles::setButtonRole(_browse, ButtonRole::elevated);
    connect(_browse, &QPushButton::clicked, this, [this] { _browseLocation(); });

    // A folder that is gone since is no place to start from.
    const QString remembered = shared_prefs_handler::getLastProjectLocation();
    // A missing remembered folder leaves _location empty, so the target stays blank until Browse
    // is used.
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir()) {
        _location = remembered;
        // The field shows the absolute form, while _location keeps the path as stored or as
        // picked.
        _locationField->setText(path_utils::getAbsolutePath(_location));
    }
    _target = new QLabel;
    _target->setObjectName(QStringLiteral("creationTarget"));
    _target->setTextFormat(Qt::PlainText);
    _target->setWordWrap(true);
    // Lined up with the fields: the row's margin, the label and the space after it.
    _target->setContentsMargins(rowMargin + 100, 0, rowMargin, 0);
    look_roles::setTextRole(_target, TextRole::muted);
    return makeRow(makeRowLabel(tr("Location:")), _locationField, _browse);
}

void NewProjectPage::_showTarget()
{
    // Trimmed the same way _createProject trims, so the path shown is the one Create would make;
    // with no name or no location the label is emptied.
    const QString name = _name->text().trimmed();
    _target->setText(name.isEmpty() || _location.isEmpty()
                         ? QString()
                         : tr("Creates %1").arg(project_creation::projectPath(name, _location)));
}

QWidget* NewProjectPage::_buildLanguageRow()
{
    // The first choice is Java and the second Tiger; _selectedType relies on this order.
    _language = new TwoChoiceToggle(tr("Java"), tr("Tiger"));
    auto* toggleHolder = new QWidget;
    auto* holderLayout = new QHBoxLayout(toggleHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(_language);
    holderLayout->addStretch(1);
    // With no browse button, the holder takes the field's place and its stretch keeps the toggle
    // at its own width on the left.
    _languageRow = makeRow(makeRowLabel(tr("Language:")), toggleHolder, nullptr);
    // Picking a language shows or hides the artifact-id row.
    connect(_language, &TwoChoiceToggle::choiceMade, this, &NewProjectPage::_showArtifactId);
    return _languageRow;
}

QWidget* NewProjectPage::_buildArtifactIdRow()
{
    // Shown before "Create" because it is not the name as typed: Maven allows fewer characters.
    _artifactId = makeRowField();
    _artifactId->setEnabled(false);
    _artifactId->setPlaceholderText(tr("Derived from the name"));
    connect(_name, &QLineEdit::textChanged, this, &NewProjectPage::_showArtifactId);
    _artifactIdRow = makeRow(makeRowLabel(tr("Artifact id:")), _artifactId, makeWidthKeeper());
    return _artifactIdRow;
}

void NewProjectPage::_showArtifactId()
{
    // The row is visible only for a Java project of the new-project kind, but its text is
    // refreshed either way, so it is current whenever it appears.
    _artifactIdRow->setVisible(_selectedType() == ProjectType::java);
    _artifactId->setText(maven_artifact_id::fromProjectName(_name->text()));
}

ProjectType NewProjectPage::_selectedType() const
{
    // Every kind other than a new project gives nan, and that type is what refusalFor and
    // createProject receive for an empty project.
    if (_kinds->selected() != ProjectKindList::Kind::newProject)
        return ProjectType::nan;
    return _language->choice() == TwoChoiceToggle::Choice::first ? ProjectType::java : ProjectType::tiger;
}

void NewProjectPage::_showKind(ProjectKindList::Kind kind)
{
    // The description shows only for the other kind; the language row shows only for a new
    // project, and _showArtifactId then settles the artifact-id row.
    const bool isNewProject = kind == ProjectKindList::Kind::newProject;
    _description->setVisible(!isNewProject);
    _languageRow->setVisible(isNewProject);
    _showArtifactId();
}

QCoro::Task<> NewProjectPage::_browseLocation()
{
    // The page may be destroyed while the picker is open, so the QPointer is checked after the
    // await before any member is touched.
    QPointer<NewProjectPage> self(this);
    const std::optional<QString> picked = co_await _context.directoryPicker.pickDirectory(_location);
    // No value means the picker was dismissed, and the location stays as it was.
    if (!self || !picked)
        co_return;
    _location = *picked;
    _locationField->setText(path_utils::getAbsolutePath(_location));
    // A shown refusal may have been about the old folder, so it is cleared.
    _message->clear();
    _showTarget();
}

void NewProjectPage::_createProject()
{
    // Spaces around a name are slips of the keyboard, not part of the folder's name.
    const QString name = _name->text().trimmed();
    const ProjectType type = _selectedType();
    // A refusal is shown under the form and nothing is made.
    if (const auto refusal = project_creation::refusalFor(name, _location, type)) {
        _message->setText(*refusal);
        return;
    }

    // Disabled before making anything, so a second press or Enter cannot start another creation;
    // it is enabled again on a failure here or by openingFailed.
    _create->setEnabled(false);
    QString projectPath;
    try {
        // A QuillonError means no project was made: a popup shows it and the form takes a new try.
        projectPath = project_creation::createProject(name, _location, type);
    } catch (const QuillonError& error) {
        showErrorPopup(window(), tr("Cannot create the project"), error.message());
        _create->setEnabled(true);
        return;
    }
    try {
        // Saving the location is attempted only after the project exists.
        shared_prefs_handler::setLastProjectLocation(_location);
    } catch (const QuillonError& error) {
        // The project is made; only the next page's starting folder is lost.
        qWarning("%s", qPrintable(error.message()));
    }
    // Create stays disabled after success; whoever receives the path either replaces the page or
    // calls openingFailed.
    emit projectCreated(projectPath);
}

void NewProjectPage::openingFailed()
{
    // Only Create is reset; the fields keep what was typed, so the same inputs can be tried again.
    _create->setEnabled(true);
}
