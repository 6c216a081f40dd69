#include "services/SystemMediaSink.h"

#include "services/MediaCommandInterpreter.h"
#include "services/SdlMixerBackend.h"

std::unique_ptr<MediaCommandSink> createSystemMediaSink()
{
    return std::make_unique<MediaCommandInterpreter>(std::make_unique<SdlMixerBackend>());
}
