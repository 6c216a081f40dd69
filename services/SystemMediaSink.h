#pragma once

#include "MediaCommandSink.h"

#include <memory>

// The program's media-command sink: the command interpreter playing through SDL_mixer.
// Creating it touches no audio device; that is opened at the first sound.
std::unique_ptr<MediaCommandSink> createSystemMediaSink();
