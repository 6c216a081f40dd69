#pragma once

#include "MediaCommandSink.h"

#include <QHash>
#include <QString>

#include <memory>

class AudioBackend;

// Carries out the media command strings the sound player sends, on an audio backend.
// Understood commands, with ALIAS a name of letters, digits and underscores:
//   open "PATH" alias ALIAS   loads PATH under ALIAS (the alias must not be open yet)
//   seek ALIAS to start       stops and rewinds
//   play ALIAS [repeat]       plays from the current position, returns at once
//   stop ALIAS                stops, keeping the file open
//   close ALIAS               stops and releases the file and the alias
// Everything else, and any command on an alias that is not open, fails without effect.
// The open command is parsed strictly: a path holding a double quote or a control
// character is refused, so no file name can smuggle in another file or another alias.
class MediaCommandInterpreter : public MediaCommandSink
{
public:
    enum Result {
        Ok = 0,
        UnknownCommand = 1,
        AliasNotOpen = 2,
        AliasInUse = 3,
        CannotOpenFile = 4,
        CannotPlay = 5,
    };

    explicit MediaCommandInterpreter(std::unique_ptr<AudioBackend> backend);
    ~MediaCommandInterpreter() override;

    int send(const QString &command) override;
    void prepare() override;

    // Whether a file is open under the alias.
    bool isOpen(const QString &alias) const;

private:
    int open(QStringView command);
    int aliasCommand(QStringView command);

    std::unique_ptr<AudioBackend> m_backend;
    QHash<QString, int> m_sounds; // alias -> backend handle
};
