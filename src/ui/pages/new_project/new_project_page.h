#pragma once

#include "model/node_type.h"
#include "project_kind_list.h"

#include <QCoro/QCoroTask>
#include <QWidget>

struct AppContext;
class QLabel;
class QLineEdit;
class QPushButton;
class TwoChoiceToggle;

// Makes a project folder from a template and hands it on to be opened. "Cancel" leaves without
// making anything. The location starts at the folder the last project was made in, and the page
// shows the full path Create will make before it is pressed.
class NewProjectPage : public QWidget {
    Q_OBJECT
public:
    explicit NewProjectPage(AppContext& context, QWidget* parent = nullptr);

    ProjectKindList* kindList() const { return _kinds; }
    QLineEdit* nameField() const { return _name; }
    QLineEdit* locationField() const { return _locationField; }
    // The full path of the folder Create will make, empty until a name and a location are given.
    QLabel* targetLabel() const { return _target; }
    QPushButton* browseButton() const { return _browse; }
    TwoChoiceToggle* languageToggle() const { return _language; }
    QLineEdit* artifactIdField() const { return _artifactId; }
    QPushButton* createButton() const { return _create; }
    QPushButton* cancelButton() const { return _cancel; }
    QLabel* messageLabel() const { return _message; }

    // The made project could not be opened: the form takes a new try.
    void openingFailed();

signals:
    // The folder is made and filled; whoever opens it replaces this page.
    void projectCreated(const QString& projectPath);

private:
    QWidget* _buildForm();
    QWidget* _buildNameRow();
    QWidget* _buildLocationRow();
    QWidget* _buildLanguageRow();
    QWidget* _buildArtifactIdRow();
    void _showKind(ProjectKindList::Kind kind);
    void _showArtifactId();
    void _showTarget();
    ProjectType _selectedType() const;
    QCoro::Task<> _browseLocation();
    void _createProject();

    AppContext& _context;
    QString _location;
    ProjectKindList* _kinds;
    QLabel* _description = nullptr;
    QLineEdit* _name = nullptr;
    QLineEdit* _locationField = nullptr;
    QPushButton* _browse = nullptr;
    QLabel* _target = nullptr;
    QWidget* _languageRow = nullptr;
    TwoChoiceToggle* _language = nullptr;
    QWidget* _artifactIdRow = nullptr;
    QLineEdit* _artifactId = nullptr;
    QLabel* _message = nullptr;
    QPushButton* _create = nullptr;
    QPushButton* _cancel = nullptr;
};
