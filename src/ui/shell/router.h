#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class Project;
struct AppContext;

// Where a page that a request leads to goes: over the current page, or in its place.
enum class PageSlot { onTop, inPlace };

// The one place that decides which page comes next. Pages and their buttons only say what the
// user asked for; the router makes the page that follows, wires its requests back here and puts
// it on the page stack. From the start page everything goes on top; from the workspace a new or
// opened project takes the workspace's place.
class Router : public QObject {
    Q_OBJECT
public:
    explicit Router(AppContext& context, QObject* parent = nullptr);

    void showStart();
    void showNewProject(PageSlot slot);
    void showSettings();
    // Returns whether the project's workspace is now shown.
    bool openProject(const QString& rootPath, PageSlot slot);
    // Asks for a folder and opens it as a project, unless the page now on top is gone by then.
    void pickAndOpen(PageSlot slot);

private:
    // from: the page that asked; when it is gone by the time a folder is picked, nothing opens.
    static QCoro::Task<> _pickAndOpen(QPointer<Router> self, QPointer<QWidget> from, PageSlot slot);
    void _showWorkspace(std::shared_ptr<Project> project, PageSlot slot);
    void _place(QWidget* page, PageSlot slot);

    AppContext& _context;
};
