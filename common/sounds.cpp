#include "common/sounds.h"

#include "common/file_helpers.h"
#include "common/program_state.h"
#include "common/settings_file.h"
#include "platform/file_read.h"
#include "platform/sound/sound_engine.h"
#include "platform/sound/wave_parser.h"

#include <QFile>

Sound_Set Sounds;

namespace {

QByteArray *soundData(int number)
{
    switch (number) {
    case 1:
        return &Sounds.Sound1_Data;
    case 2:
        return &Sounds.Sound2_Data;
    case 3:
        return &Sounds.Sound3_Data;
    case 4:
        return &Sounds.Sound4_Data;
    default:
        return nullptr;
    }
}

} // namespace

void Load_Sounds()
{
    for (int n = 1; n <= 4; ++n) {
        const QString name = QStringLiteral("SOUND%1").arg(n);
        const QString path =
            Get_Ini_String(QStringLiteral("Settings"), name, QString(), 255, Ini_File);
        // A named file that cannot be used gives the built-in sound, without a message.
        if (File_Exists(path) && Load_Wave_File(path, n)) {
            continue;
        }
        *soundData(n) = Built_In_Sound(n);
    }
    // The audio output is opened at start-up, with a stream for every sound's layout, so that
    // no sound pays for its set-up.
    for (int n = 1; n <= 4; ++n) {
        soundEngine().prepare(*soundData(n));
    }
}

bool Load_Wave_File(const QString &path, int number)
{
    QByteArray *target = soundData(number);
    if (!target) {
        return false;
    }
    std::optional<QByteArray> read = readRegularFile(path, MaxSoundFileBytes);
    if (!read || read->isEmpty() || !parseWave(*read)) {
        return false;
    }
    // The file's bytes alone: a streamed WAVE claims more data than it holds and plays to the
    // end of what it is given, so a 0 kept after them would end every loop with a click.
    *target = std::move(*read);
    return true;
}

QByteArray Built_In_Sound(int number)
{
    if (number < 1 || number > 4) {
        return {};
    }
    QFile file(QStringLiteral(":/res/sounds/SOUND%1.wav").arg(number));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

void Play_Sound(int number, bool loop)
{
    if (const QByteArray *data = soundData(number)) {
        soundEngine().play(*data, loop);
    }
}

void Stop_Sound()
{
    soundEngine().stop();
}

void Request_Sound_Output(int number, std::weak_ptr<const std::function<void(bool)>> answer)
{
    if (const QByteArray *data = soundData(number)) {
        soundEngine().requestOutput(*data, std::move(answer));
    } else if (const auto handler = answer.lock()) {
        (*handler)(false);
    }
}

void Watch_Sound_Output(std::weak_ptr<const std::function<void()>> handler)
{
    soundEngine().watchOutputFailure(std::move(handler));
}
