#pragma once

#include <QWidget>

class EditorModel;
class QAbstractButton;
class QHBoxLayout;
class QScrollArea;
struct FileEditor;

// The band of tabs above the code area, one per open file in the model's order. A tab is titled
// with its file's name, and the folders that tell it apart when another open file has the same
// name; its tooltip is the file's place in the project. A tab with unsaved edits carries a dot
// after its name, one whose file was deleted on disk says so. It only reports presses (a middle
// click asks to close); the editor decides.
class TabStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int stripHeight = 40;
    static constexpr QStringView unsavedMarker = u" \u25CF";
    static constexpr QStringView deletedMarker = u" (deleted)";

    explicit TabStrip(EditorModel& model, QWidget* parent = nullptr);

    void setProjectRoot(const QString& rootPath);
    // The label shown for the tab at index, marker included.
    QString tabLabel(int index) const;
    QString tabToolTip(int index) const;
    QAbstractButton* labelButton(int index) const;
    QAbstractButton* closeButton(int index) const;

signals:
    void tabPressed(int index);
    void closePressed(FileEditor* entry);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _onModelChanged();
    void _rebuildTabs();
    QWidget* _makeTab(int index);
    // Colours, font, label and active state from the model, on a tab that already exists.
    void _styleTab(QWidget* tab, int index);

    EditorModel& _model;
    QString _projectRoot;
    QScrollArea* _scrollArea;
    QWidget* _row;
    QHBoxLayout* _rowLayout;
    QList<QWidget*> _tabs;
    // The entry each tab stands for: while they are the same, a change only restyles the tabs.
    QList<const FileEditor*> _tabEntries;
};
