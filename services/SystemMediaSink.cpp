/*
 * Builds the media-command sink: a command interpreter that owns an SDL_mixer playback backend.
 */
#include "SystemMediaSink.h"

#include "MediaCommandInterpreter.h"
#include "SdlMixerBackend.h"

std::unique_ptr<MediaCommandSink> createSystemMediaSink()
{
    return std::make_unique<MediaCommandInterpreter>(std::make_unique<SdlMixerBackend>());
}
