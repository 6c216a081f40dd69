#pragma once

#include "DataLocations.h"
#include "FamilyArchive.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

// What opening a word family file shows: the family's name and its words (with what each
// is said as), then Add; or, for a file that is refused, why, and nothing to add. Opened
// when the desktop hands the game a ".zorbelfamily" file.
class FamilyImportDialog : public QDialog
{
    Q_OBJECT

public:
    FamilyImportDialog(DataLocations locations, const QString &path, QWidget *parent = nullptr);

    QLabel *messageLabel() const { return m_message; }
    QListWidget *wordList() const { return m_words; }
    QPushButton *addButton() const { return m_add; }
    // The name the family was added under, once added.
    QString addedName() const { return m_addedName; }

Q_SIGNALS:
    void familyAdded(const QString &name);

private:
    void add();

    DataLocations m_locations;
    std::optional<FamilyArchive::Family> m_family;
    QLabel *m_message = nullptr;
    QListWidget *m_words = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_close = nullptr;
    QString m_addedName;
};
