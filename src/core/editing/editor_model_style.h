#pragma once

#include <QColor>

// The look of the tab strip and the code area. The colours are the current theme's, filled in by
// whoever shows the editor; a style made here has none.
struct EditorModelStyle {
    int editorHeight = 300;
    QColor tabBarColor;
    QColor accentColor;
    int fileNameFontSize = 12;
    QColor activeTabColor;
    QColor inactiveTabColor;
    QColor fileNameColor;
};
