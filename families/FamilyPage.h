#pragma once

#include "DataLocations.h"
#include "VoiceTools.h"

#include <QWidget>

#include <functional>

class FamilyEditPanel;
class FamilyMakerWindow;
class GameFont;
class MediaCommandSink;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

// The Grown-ups window's "Word families" page: the adult's own families (never the
// shipped ones nor a lab's) in a list, with "New family…" (the maker), "Import…",
// "Export…" and "Delete…"; the family chosen in the list is shown beside it to change.
class FamilyPage : public QWidget
{
    Q_OBJECT

public:
    FamilyPage(DataLocations locations, VoiceTools tools, MediaCommandSink &sink, GameFont &font,
               QWidget *parent = nullptr);

    // Reads the families again and selects name (none when empty).
    void refresh(const QString &select = {});
    // Shows the maker for a new family, as "New family…" does.
    void showMaker();
    // Opens the import of the family file at path.
    void importFile(const QString &path);

    FamilyMakerWindow *maker() const { return m_maker; }
    FamilyEditPanel *editPanel() const { return m_edit; }
    QListWidget *familyList() const { return m_families; }
    QPushButton *newButton() const { return m_new; }
    QPushButton *importButton() const { return m_import; }
    QPushButton *exportButton() const { return m_export; }
    QPushButton *deleteButton() const { return m_delete; }
    QLabel *messageLabel() const { return m_message; }
    bool isShowingMaker() const;
    // The family chosen in the list, or none.
    QString selectedFamily() const;

    // What the page asks the adult, through dialogs unless a test answers instead: yes or
    // no to a question, and where a family file is written or read (empty: cancelled).
    std::function<bool(const QString &question)> confirm;
    std::function<QString(const QString &suggestedPath)> askExportPath;
    std::function<QString()> askImportPath;

Q_SIGNALS:
    // A family was added, imported or changed: its name now and, when renamed, before.
    void familyChanged(const QString &name, const QString &oldName);
    void familyRemoved(const QString &name);

private:
    void familySelected();
    void exportFamily();
    void deleteFamily();
    void askImport();
    void showMessage(const QString &text, bool problem);
    void updateButtons();

    DataLocations m_locations;
    QListWidget *m_families = nullptr;
    QPushButton *m_new = nullptr;
    QPushButton *m_import = nullptr;
    QPushButton *m_export = nullptr;
    QPushButton *m_delete = nullptr;
    QLabel *m_message = nullptr;
    QLabel *m_none = nullptr;
    QStackedWidget *m_stack = nullptr;
    FamilyMakerWindow *m_maker = nullptr;
    FamilyEditPanel *m_edit = nullptr;
};
