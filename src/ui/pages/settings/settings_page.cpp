/*
 * Builds the settings page: a header band with Back and the title above a column of rows. The
 * theme selector drives ThemeSwitcher and follows its changed signal back. The five text rows each
 * store through a shared_prefs_handler setter, and the Remote/Local toggle stores the compiler
 * choice. Text rows store only on Save, while the toggle stores at once and is turned back if
 * storing fails.
 */
#include "settings_page.h"

#include "shell/app_context.h"
#include "look/look_roles.h"
#include "shell/navigator.h"
#include "shell/page_keys.h"
#include "look/theme_switcher.h"
#include "components/buttons/icon_button.h"
#include "components/buttons/two_choice_toggle.h"
#include "components/popups/error_popup.h"
#include "editable_setting_row.h"
#include "error.h"
#include "prefs/shared_prefs_handler.h"

#include <QComboBox>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// pointSizeDelta grows the default point size; zero leaves the font untouched, and 12, as for the
// Settings title, makes it 12 points larger.
QLabel* makeLabel(const QString& text, TextRole role, int pointSizeDelta = 0)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    if (pointSizeDelta != 0) {
        QFont font = label->font();
        font.setPointSize(font.pointSize() + pointSizeDelta);
        label->setFont(font);
    }
    look_roles::setTextRole(label, role);
    return label;
}

// A label in the settings' label column followed by its control.
QWidget* labelledRow(const QString& text, QWidget* control)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(12);
    auto* label = makeLabel(text, TextRole::onPrimaryContainer);
    // The 110-pixel minimum, the 12-pixel spacing and the 6-pixel margins match
    // EditableSettingRow's, so these controls line up with the text rows' fields.
    label->setMinimumWidth(110);
    layout->addWidget(label);
    layout->addWidget(control);
    layout->addStretch(1);
    return row;
}

} // namespace

SettingsPage::SettingsPage(AppContext& context, QWidget* parent) : QWidget(parent), _context(context)
{
    look_roles::setSurface(this, Surface::onBackground);

    // Each row shows the stored value read now and gets the matching setter as its store; a
    // QuillonError from that setter keeps the row in editing.
    _tigerPath = new EditableSettingRow(tr("Tiger path"), shared_prefs_handler::getTigerPath(),
                                        &shared_prefs_handler::setTigerPath);
    // An empty path runs the compiler that ships with Quillon.
    _tigerPath->field()->setPlaceholderText(tr("Built-in compiler"));
    _tigerOptions = new EditableSettingRow(tr("Tiger"), shared_prefs_handler::getTigerCompilationOptions(),
                                           &shared_prefs_handler::setTigerCompilationOptions);
    _javaOptions = new EditableSettingRow(tr("Java"), shared_prefs_handler::getJavaCompilationOptions(),
                                          &shared_prefs_handler::setJavaCompilationOptions);
    _compileService = new EditableSettingRow(tr("Compile service"), shared_prefs_handler::getRemoteCompileUrl(),
                                             &shared_prefs_handler::setRemoteCompileUrl);
    _serviceCertificate = new EditableSettingRow(tr("Service certificate"),
                                                 shared_prefs_handler::getRemoteCompileCertificate(),
                                                 &shared_prefs_handler::setRemoteCompileCertificate);
    _serviceCertificate->field()->setPlaceholderText(tr("None: only this computer's authorities"));

    auto* body = new QWidget;
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(24, 20, 24, 20);
    bodyLayout->setSpacing(10);
    bodyLayout->addWidget(_buildThemeRow());
    bodyLayout->addWidget(_tigerPath);
    bodyLayout->addWidget(_buildCompilerRow());
    bodyLayout->addWidget(_compileService);
    bodyLayout->addWidget(_serviceCertificate);
    bodyLayout->addSpacing(12);
    // A section heading 4 points larger in the tertiary role, placed above the two option rows.
    bodyLayout->addWidget(makeLabel(tr("Compilation options"), TextRole::tertiary, 4));
    bodyLayout->addWidget(_tigerOptions);
    bodyLayout->addWidget(_javaOptions);
    bodyLayout->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(_buildHeader());
    layout->addWidget(body, 1);
    // Like Back: a field still being edited is dropped with the page.
    page_keys::onEscape(this, [this] { _context.navigator.pop(); });
    // Giving focus to the page puts it on the theme selector.
    setFocusProxy(_themeSelector);
}

QWidget* SettingsPage::_buildHeader()
{
    auto* header = new QWidget;
    look_roles::setFrameRole(header, FrameRole::headerBand);
    auto* back = new IconButton(IconShape::backArrow, _context.themeSwitcher, 34);
    back->setObjectName(QStringLiteral("backButton"));
    back->setToolTip(tr("Back"));
    // Back pops the page, dropping any row still being edited.
    connect(back, &QAbstractButton::clicked, this, [this] { _context.navigator.pop(); });

    auto* layout = new QVBoxLayout(header);
    layout->setContentsMargins(16, 12, 16, 16);
    layout->setSpacing(6);
    layout->addWidget(back);
    layout->addWidget(makeLabel(tr("Settings"), TextRole::onPrimaryContainer, 12));
    return header;
}

QWidget* SettingsPage::_buildThemeRow()
{
    _themeSelector = new QComboBox;
    // Items follow allAppThemes order, and each carries the theme's int value as its data.
    for (AppTheme theme : allAppThemes)
        _themeSelector->addItem(appThemeName(theme), QVariant::fromValue(static_cast<int>(theme)));
    // The selector's index is taken as the theme's int value, the same index the activated handler
    // looks up in allAppThemes.
    _themeSelector->setCurrentIndex(static_cast<int>(_context.themeSwitcher.appTheme()));
    _themeSelector->setMinimumWidth(160);
    // activated fires only when the user picks an item, so setting the index from code never
    // switches the theme back.
    connect(_themeSelector, &QComboBox::activated, this, [this](int index) {
        _context.themeSwitcher.switchTheme(allAppThemes[static_cast<std::size_t>(index)]);
    });
    // The theme also changes when a project opens; the selector always shows the current one.
    connect(&_context.themeSwitcher, &ThemeSwitcher::changed, _themeSelector, [this] {
        // All of the selector's signals are held while it is moved to the theme chosen elsewhere.
        const QSignalBlocker blocker(_themeSelector);
        _themeSelector->setCurrentIndex(static_cast<int>(_context.themeSwitcher.appTheme()));
    });

    return labelledRow(tr("App theme"), _themeSelector);
}

QWidget* SettingsPage::_buildCompilerRow()
{
    _compilerToggle = new TwoChoiceToggle(tr("Remote"), tr("Local"));
    // The first choice is Remote, so the stored flag maps true to first and false to second.
    _compilerToggle->setChoice(shared_prefs_handler::getIsRemoteSelected() ? TwoChoiceToggle::Choice::first
                                                                           : TwoChoiceToggle::Choice::second);
    connect(_compilerToggle, &TwoChoiceToggle::choiceMade, this,
            [this](TwoChoiceToggle::Choice choice) { _storeRemoteSelected(choice == TwoChoiceToggle::Choice::first); });

    return labelledRow(tr("Tiger compiler:"), _compilerToggle);
}

void SettingsPage::_storeRemoteSelected(bool remote)
{
    try {
        shared_prefs_handler::setIsRemoteSelected(remote);
    } catch (const QuillonError& error) {
        showErrorPopup(window(), tr("Cannot save the setting"), error.message());
        // On failure, the toggle shows the opposite of the choice just made, which is the stored
        // value: a failed Remote goes back to Local.
        _compilerToggle->setChoice(remote ? TwoChoiceToggle::Choice::second : TwoChoiceToggle::Choice::first);
    }
}
