#pragma once

#include "DataLocations.h"

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTimer>

// Notices when the word families change outside the running game: another process adds or
// removes a family (the terminal, a second window, an administrator), or a family's
// recordings change. It watches each data folder's WordFamilies.txt, the folders that hold
// it, their recordings folders and the family folders it is given, and tells once the
// changes have settled, so that a command's several steps bring one refresh.
//
// The data folders also hold files the game writes itself (the choices, the learning
// record); a change there counts only when WordFamilies.txt or the recordings folder came,
// went or changed. A file replaced by a rename is watched again at every settle.
class FamilyWatcher : public QObject
{
    Q_OBJECT
public:
    static constexpr int SettleMs = 300;

    explicit FamilyWatcher(DataLocations locations, QObject *parent = nullptr);

    // Watches what is there now: the list files, the data and recordings folders, and
    // familyFolders (each family's recording folder).
    void rearm(const QStringList &familyFolders);

    // Every path watched now (for tests).
    QStringList watched() const;

Q_SIGNALS:
    // The families may have changed; sent SettleMs after the last change seen.
    void familiesChanged();

private:
    void changed();
    void dataFolderChanged(const QString &folder);
    // What a data folder's own entries that matter look like now: WordFamilies.txt and the
    // recordings folder, each there or not, and the list file's identity, size and times.
    static QByteArray stampOf(const QString &dataFolder);

    QStringList m_dataFolders;
    QHash<QString, QByteArray> m_stamps;
    QFileSystemWatcher m_watcher;
    QTimer m_settle;
};
