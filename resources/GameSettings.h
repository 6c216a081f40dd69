#pragma once

#include <QString>
#include <QStringList>

// The game's own settings, as one person or a whole lab sets them. Each user's choices are
// in "<config home>/vantix-zorbel/vantix-zorbel.conf"; the same file in an XDG config
// folder ($XDG_CONFIG_DIRS, by default /etc/xdg) holds an administrator's defaults, which
// apply to every setting a user has not chosen. A setting nobody chose is off.
//
// A value class over file names: nothing is kept open, every read looks at the files as
// they are now, so a choice made in the Grown-ups window reaches the next word.
class GameSettings
{
public:
    // A tap on a letter tile places it, a tap on a slot selects it.
    static constexpr char TapToPlace[] = "input/tapToPlace";
    // A placed letter's name is heard after the placement's own sounds.
    static constexpr char SayLetters[] = "input/sayLetters";

    // The files of the running program, named after the application: the user's file as
    // QSettings places it, then the same file in each XDG config folder and in QSettings'
    // own system folder.
    GameSettings();
    // Given files: the user's, then the defaults in the order they are asked.
    GameSettings(QString userFile, QStringList defaultFiles);

    // The user's choice when the user file holds one, else the first default that does,
    // else off. A value that is not a yes or a no ("true", "false", "1", "0", "on", "off",
    // "yes", "no") counts as not chosen.
    bool isOn(const char *key) const;
    bool tapToPlace() const { return isOn(TapToPlace); }
    bool sayLetters() const { return isOn(SayLetters); }

    // Writes the user's choice (the file and its folder are made when missing; its other
    // settings are kept). Returns false, with a sentence for the adult in *error, when the
    // file could not be written; nothing is changed then.
    bool set(const char *key, bool on, QString *error = nullptr) const;

    const QString &userFile() const { return m_userFile; }
    const QStringList &defaultFiles() const { return m_defaultFiles; }

private:
    QString m_userFile;
    QStringList m_defaultFiles;
};
