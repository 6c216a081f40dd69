#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

// Finds a recording by its bare file name anywhere in the folder tree under a root,
// sub-folders included, as the game does for every new word. Returns the full path of
// the first copy met, or nothing when no file of that name exists.
//
// The tree is walked depth first, each folder's files before its sub-folders and both in
// name order, so the copy found is the same on every machine. Symbolic links to folders
// are not followed, so a link cycle cannot trap the walk.
//
// The walk is remembered between lookups: a library of tens of thousands of recordings
// takes a few milliseconds to walk, which a new word should not wait for every time. A
// remembered path is checked before it is returned, and a name that is not (or no longer)
// where it was remembered walks the tree again, so files added, moved or removed while the
// game runs are still found. A name that gains a second copy while the game runs keeps
// resolving to the copy found first, which holds the same word.
//
// Several roots are searched in their order: a name under the first root is found there
// even when a later root holds it too.
class RecordingIndex
{
public:
    // Told when a lookup has to walk the tree and when that walk is over, so that a caller
    // can show that it is busy for as long as a walk takes, and only then.
    struct WalkNotice
    {
        std::function<void()> started;
        std::function<void()> finished;
    };

    std::optional<QString> find(const QStringList &roots, const QString &fileName, const WalkNotice &notice = {});

    // Walks the tree now unless it was walked for these roots already, so that the first
    // lookup need not.
    void prepare(const QStringList &roots);

    // How many times the tree was walked; lets tests see that the index is reused.
    int walkCount() const { return m_walks; }

private:
    struct Copy
    {
        int root;
        // Relative to the root, in the file system's own bytes.
        std::string path;
    };

    void walk(const QStringList &roots);
    void walkRoot(int rootIndex);
    QString fullPath(const Copy &copy) const;

    QStringList m_roots;
    // File name to its first copy.
    std::unordered_map<std::string, Copy> m_firstCopy;
    bool m_walked = false;
    int m_walks = 0;
};
