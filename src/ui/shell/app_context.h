#pragma once

class DirectoryPicker;
class Navigator;
class ThemeSwitcher;

// What every page and component of the window shares: the theme holder, the page stack and the
// folder picker. The window owns all three; pages only borrow them.
struct AppContext {
    ThemeSwitcher& themeSwitcher;
    Navigator& navigator;
    DirectoryPicker& directoryPicker;
};
