/*
 * Builds the application's whole look from one Theme. It makes a QPalette for what widgets draw
 * themselves and a Qt stylesheet string whose rules select widgets by the dynamic properties that
 * look_roles sets (surface, textRole, buttonRole, frameRole). Small helpers format one rule each,
 * and styleSheetFor appends them in a fixed order, since among rules of equal weight the later one
 * wins. apply installs both on the application, while outlineGrey and subduedWhite are fixed
 * colours shared by every theme.
 */
#include "app_look.h"

#include "contrast.h"
#include "look_roles.h"

#include <QApplication>

namespace app_look {

namespace {

// Alpha is written as an integer from 0 to 255; for example, rgba(theme.primary, 40) gives the
// light shade of a flat button under the pointer.
QString rgba(const QColor& colour, int alpha)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(alpha);
}

// Matches any widget whose surface property equals the role's name; for example,
// Surface::transparent gives *[surface="transparent"] { background-color: transparent; }.
QString surfaceRule(Surface surface, const QString& colour)
{
    return QStringLiteral("*[surface=\"%1\"] { background-color: %2; }\n")
        .arg(QLatin1String(look_roles::name(surface)), colour);
}

// QColor::name() writes #rrggbb and drops alpha, so text colours must be opaque; translucent fills
// go through rgba instead.
QString textRule(TextRole role, const QColor& colour)
{
    return QStringLiteral("QLabel[textRole=\"%1\"] { color: %2; }\n")
        .arg(QLatin1String(look_roles::name(role)), colour.name());
}

QString buttonRule(ButtonRole role, const QString& body)
{
    return QStringLiteral("QPushButton[buttonRole=\"%1\"] { %2 }\n").arg(QLatin1String(look_roles::name(role)), body);
}

// state is a stylesheet pseudo-state such as "hover", "pressed" or "checked", appended after the
// attribute selector.
QString buttonStateRule(ButtonRole role, const char* state, const QString& body)
{
    return QStringLiteral("QPushButton[buttonRole=\"%1\"]:%2 { %3 }\n")
        .arg(QLatin1String(look_roles::name(role)), QLatin1String(state), body);
}

// The shared body of the filled button roles: fill, label colour, no border, rounded corners and
// padding.
QString filled(const QColor& fill, const QColor& text)
{
    return QStringLiteral("background-color: %1; color: %2; border: none; border-radius: 6px; padding: 8px 18px;")
        .arg(fill.name(), text.name());
}

} // namespace

QColor outlineGrey()
{
    return QColor(0x78, 0x78, 0x79);
}

QColor subduedWhite()
{
    // Alpha 200 of 255, so a little of the surface beneath shows through.
    return QColor(255, 255, 255, 200);
}

QColor levelColour(const Theme& theme, OutputLineLevel level)
{
    switch (level) {
    case OutputLineLevel::info:
        return theme.infoText;
    case OutputLineLevel::error:
        return theme.errorText;
    case OutputLineLevel::debug:
        return theme.debugText;
    case OutputLineLevel::warning:
        return theme.warningText;
    case OutputLineLevel::plain:
        break;
    }
    // Plain lines, and any level outside the cases, take the ordinary text colour.
    return theme.onPrimaryContainer;
}

EditorModelStyle editorStyleFor(const Theme& theme)
{
    // Starts from EditorModelStyle's defaults; only the colour fields below are replaced.
    EditorModelStyle style;
    // The active tab shares the band's colour; the others are a shade lighter.
    style.tabBarColor = theme.background;
    style.activeTabColor = theme.background;
    style.inactiveTabColor = theme.onBackground;
    style.accentColor = theme.primary;
    style.fileNameColor = theme.onPrimaryContainer;
    return style;
}

QPalette paletteFor(const Theme& theme)
{
    // Starts from a default QPalette; setColor with a role alone sets that role in every colour
    // group.
    QPalette palette;
    palette.setColor(QPalette::Window, theme.background);
    palette.setColor(QPalette::WindowText, theme.onPrimaryContainer);
    palette.setColor(QPalette::Base, theme.primaryContainer);
    palette.setColor(QPalette::AlternateBase, theme.onBackground);
    palette.setColor(QPalette::Text, theme.onPrimaryContainer);
    palette.setColor(QPalette::PlaceholderText, outlineGrey());
    palette.setColor(QPalette::Button, theme.primaryContainer);
    palette.setColor(QPalette::ButtonText, theme.onPrimaryContainer);
    palette.setColor(QPalette::BrightText, theme.secondary);
    palette.setColor(QPalette::Highlight, theme.primary);
    palette.setColor(QPalette::HighlightedText, theme.onPrimary);
    palette.setColor(QPalette::Link, theme.primary);
    palette.setColor(QPalette::ToolTipBase, theme.onBackground);
    palette.setColor(QPalette::ToolTipText, theme.onPrimaryContainer);
    palette.setColor(QPalette::Light, theme.onBackground);
    palette.setColor(QPalette::Midlight, theme.onBackground);
    palette.setColor(QPalette::Mid, outlineGrey());
    palette.setColor(QPalette::Dark, theme.background);
    palette.setColor(QPalette::Shadow, QColor(Qt::black));
    // Must come after the settings above: they set the Disabled group too, and this loop then
    // greys the three text roles in that group only.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, outlineGrey());
    return palette;
}

QColor tertiaryText(const Theme& theme)
{
    // Headings are large text, for which the guidelines ask a ratio of 3.
    return contrast::readableOn(theme.tertiary, theme.onBackground, 3.0);
}

QString styleSheetFor(const Theme& theme)
{
    // Frames and muted text share this one grey.
    const QString grey = outlineGrey().name();
    QString sheet;
    // The base text colour for every widget; the role rules below are more specific and override
    // it.
    sheet += QStringLiteral("QWidget { color: %1; }\n").arg(theme.onPrimaryContainer.name());
    sheet += QStringLiteral("QDialog { background-color: %1; border: 1px solid %2; }\n").arg(theme.onBackground.name(), grey);

    // One rule per Surface value, so each role that setSurface can set has a background here.
    sheet += surfaceRule(Surface::background, theme.background.name());
    sheet += surfaceRule(Surface::onBackground, theme.onBackground.name());
    sheet += surfaceRule(Surface::primary, theme.primary.name());
    sheet += surfaceRule(Surface::primaryContainer, theme.primaryContainer.name());
    sheet += surfaceRule(Surface::transparent, QStringLiteral("transparent"));

    // Tertiary text uses tertiaryText's colour, not the raw theme colour, so it is lifted to a
    // ratio of 3 against onBackground where needed.
    sheet += textRule(TextRole::onPrimaryContainer, theme.onPrimaryContainer);
    sheet += textRule(TextRole::primary, theme.primary);
    sheet += textRule(TextRole::tertiary, tertiaryText(theme));
    sheet += textRule(TextRole::muted, outlineGrey());
    sheet += textRule(TextRole::error, theme.errorText);

    // Each ButtonRole gets a base rule; elevated, flat, choice and kind also get rules for their
    // hover, pressed or checked states.
    sheet += buttonRule(ButtonRole::elevated, filled(theme.primary, theme.onPrimaryContainer));
    sheet += buttonStateRule(ButtonRole::elevated, "hover", QStringLiteral("background-color: %1;").arg(theme.primary.lighter(115).name()));
    sheet += buttonStateRule(ButtonRole::elevated, "pressed", QStringLiteral("background-color: %1;").arg(theme.primary.darker(115).name()));
    sheet += buttonRule(ButtonRole::flat,
                        QStringLiteral("background-color: transparent; color: %1; border: none; border-radius: 6px; padding: 8px 14px;")
                            .arg(theme.onPrimaryContainer.name()));
    // Flat buttons shade with translucent primary, alpha 40 under the pointer and 90 when pressed,
    // so the surface behind still shows.
    sheet += buttonStateRule(ButtonRole::flat, "hover", QStringLiteral("background-color: %1;").arg(rgba(theme.primary, 40)));
    sheet += buttonStateRule(ButtonRole::flat, "pressed", QStringLiteral("background-color: %1;").arg(rgba(theme.primary, 90)));
    sheet += buttonRule(ButtonRole::secondary, filled(theme.secondary, theme.onSecondary));
    sheet += buttonRule(ButtonRole::edit, filled(theme.tertiary, theme.onTertiary));
    sheet += buttonRule(ButtonRole::save, filled(theme.primary, theme.onPrimary));
    sheet += buttonRule(ButtonRole::quiet, filled(theme.primaryContainer, theme.primary));
    sheet += buttonRule(ButtonRole::choice,
                        QStringLiteral("background-color: %1; color: %2; border: none; border-radius: 4px; padding: 6px 16px;")
                            .arg(theme.primaryContainer.name(), theme.onPrimaryContainer.name()));
    sheet += buttonStateRule(ButtonRole::choice, "checked", QStringLiteral("background-color: %1;").arg(theme.primary.name()));
    sheet += buttonRule(ButtonRole::kind,
                        QStringLiteral("background-color: transparent; color: %1; border: none; border-radius: 0px;"
                                       " text-align: left; padding-left: 20px; font-weight: 500;")
                            .arg(theme.primary.name()));
    sheet += buttonStateRule(ButtonRole::kind, "hover", QStringLiteral("background-color: %1;").arg(theme.onBackground.name()));
    sheet += buttonStateRule(ButtonRole::kind, "checked",
                             QStringLiteral("background-color: %1; color: %2; font-weight: 700;")
                                 .arg(rgba(theme.primary, 200), theme.onPrimaryContainer.name()));
    // Transparent fill and text, but the same padding as a filled button, so the button keeps the
    // size it would otherwise have.
    sheet += buttonRule(ButtonRole::invisible, QStringLiteral("background-color: transparent; color: transparent; border: none; padding: 8px 18px;"));

    // The role name is written out here instead of coming from look_roles::name, so renaming it
    // there means changing this string too. Because it comes after the elevated rules, it replaces
    // their fill and label for a disabled button.
    sheet += QStringLiteral("QPushButton:disabled[buttonRole=\"elevated\"] { background-color: %1; color: %2; }\n")
                 .arg(theme.onBackground.name(), grey);

    // The frameRole values are also literal here and must match look_roles::name(FrameRole).
    sheet += QStringLiteral("*[frameRole=\"choiceBox\"] { border: 1px solid %1; border-radius: 5px; background-color: %2; }\n")
                 .arg(grey, theme.primaryContainer.name());
    sheet += QStringLiteral("*[frameRole=\"headerBand\"] { background-color: %1; }\n").arg(theme.primaryContainer.name());

    sheet += QStringLiteral("QLineEdit { background-color: %1; color: %2; border: 1px solid %3; border-radius: 4px;"
                            " padding: 4px 6px; selection-background-color: %4; selection-color: %5; }\n")
                 .arg(theme.background.name(), theme.onPrimaryContainer.name(), grey, theme.primary.name(), theme.onPrimary.name());
    // The border turns primary while the field has focus.
    sheet += QStringLiteral("QLineEdit:focus { border: 1px solid %1; }\n").arg(theme.primary.name());
    sheet += QStringLiteral("QLineEdit:disabled { color: %1; background-color: %2; }\n").arg(grey, theme.primaryContainer.name());

    sheet += QStringLiteral("QComboBox { background-color: %1; color: %2; border: 1px solid %3; border-radius: 4px; padding: 4px 8px; }\n")
                 .arg(theme.background.name(), theme.onPrimaryContainer.name(), grey);
    // Colours the drop-down list of every combo box, with its selected entry in the primary
    // colour.
    sheet += QStringLiteral("QComboBox QAbstractItemView { background-color: %1; color: %2; selection-background-color: %3;"
                            " selection-color: %4; }\n")
                 .arg(theme.primaryContainer.name(), theme.onPrimaryContainer.name(), theme.primary.name(), theme.onPrimary.name());

    // Views draw no fill or frame of their own, so lists show the surface behind them; the
    // recent-project delegate paints its own row shading.
    sheet += QStringLiteral("QListView { background-color: transparent; border: none; }\n");
    // Last, so it wins over every role: the keyboard's place must show on any fill.
    sheet += QStringLiteral("QPushButton:focus, QToolButton:focus, QComboBox:focus { border: 2px solid %1; }\n")
                 .arg(theme.onPrimaryContainer.name());
    sheet += QStringLiteral("QScrollArea { background-color: transparent; border: none; }\n");
    return sheet;
}

void apply(const Theme& theme)
{
    // Needs a QApplication to exist, since qApp is used next.
    QApplication::setPalette(paletteFor(theme));
    qApp->setStyleSheet(styleSheetFor(theme));
}

} // namespace app_look
