#pragma once

#include <QWidget>

struct AppContext;
class EditableSettingRow;
class QComboBox;
class TwoChoiceToggle;

// The application theme, the Tiger compiler choice and path, the remote compile service and the
// authority it is trusted by, and the extra options of the Tiger and Maven runs. Everything but the theme is stored; edits not saved are dropped with the page.
class SettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit SettingsPage(AppContext& context, QWidget* parent = nullptr);

    QComboBox* themeSelector() const { return _themeSelector; }
    EditableSettingRow* tigerPathRow() const { return _tigerPath; }
    EditableSettingRow* tigerOptionsRow() const { return _tigerOptions; }
    EditableSettingRow* javaOptionsRow() const { return _javaOptions; }
    TwoChoiceToggle* compilerToggle() const { return _compilerToggle; }
    EditableSettingRow* compileServiceRow() const { return _compileService; }
    EditableSettingRow* serviceCertificateRow() const { return _serviceCertificate; }

private:
    QWidget* _buildHeader();
    QWidget* _buildThemeRow();
    QWidget* _buildCompilerRow();
    void _storeRemoteSelected(bool remote);

    AppContext& _context;
    QComboBox* _themeSelector = nullptr;
    EditableSettingRow* _tigerPath = nullptr;
    EditableSettingRow* _tigerOptions = nullptr;
    EditableSettingRow* _javaOptions = nullptr;
    TwoChoiceToggle* _compilerToggle = nullptr;
    EditableSettingRow* _compileService = nullptr;
    EditableSettingRow* _serviceCertificate = nullptr;
};
