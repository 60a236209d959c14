#include "platform/sound/sound_engine.h"

#include "platform/sound/audio_sink_engine.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

SoundEngine *installedEngine = nullptr;
QPointer<AudioSinkEngine> deviceEngine;

} // namespace

SoundEngine &soundEngine()
{
    if (installedEngine) {
        return *installedEngine;
    }
    if (!deviceEngine) {
        // Owned by the application object, so the audio sink goes before Qt Multimedia does.
        deviceEngine = new AudioSinkEngine(QCoreApplication::instance());
    }
    return *deviceEngine;
}

void setSoundEngine(SoundEngine *engine)
{
    installedEngine = engine;
}
