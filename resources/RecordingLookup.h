#pragma once

#include <QString>

#include <optional>

// Finds a recording by its bare file name anywhere in the folder tree under a root,
// sub-folders included, as the game does for every new word. Returns the full path of
// the first copy met, or nothing when no file of that name exists.
std::optional<QString> findRecording(const QString &root, const QString &fileName);
