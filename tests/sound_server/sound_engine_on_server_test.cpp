#include "tests/sound_server/sound_server_fixture.h"

#include "platform/sound/audio_sink_engine.h"
#include "platform/sound/wave_parser.h"

#include <QLocalSocket>

namespace {

// Whether a client gets through to the server at `socket` now.
bool answersAt(const QString &socket)
{
    QLocalSocket client;
    client.connectToServer(socket);
    return client.waitForConnected(2000);
}

} // namespace

using PrivateSoundServerTest = SoundServerTest;

TEST_F(PrivateSoundServerTest, ClientsFindItAloneAndNothingIsLeftBehind)
{
    const QByteArray before = qgetenv("PULSE_SERVER");
    QString socket;
    {
        PrivateSoundServer own;
        socket = QString::fromLocal8Bit(qgetenv("PULSE_SERVER")).remove(0, 5);
        ASSERT_TRUE(qgetenv("PULSE_SERVER").startsWith("unix:/"));
        EXPECT_FALSE(AudioSinkEngine::hasOutput()) << "no other server is used in its place";
        ASSERT_TRUE(own.start());
        EXPECT_TRUE(answersAt(socket));
        EXPECT_TRUE(AudioSinkEngine::hasOutput());
        own.kill();
        EXPECT_FALSE(own.isRunning());
        EXPECT_FALSE(AudioSinkEngine::hasOutput());
        ASSERT_TRUE(own.start()) << "started again on the same socket";
        EXPECT_TRUE(AudioSinkEngine::hasOutput());
    }
    EXPECT_EQ(qgetenv("PULSE_SERVER").toStdString(), before.toStdString());
    EXPECT_FALSE(answersAt(socket)) << "the server ends with its owner";
}

using AudioSinkEngineOnAServer = SoundServerTest;

TEST_F(AudioSinkEngineOnAServer, LoopsReplacesAndStopsOnARealOutput)
{
    ASSERT_TRUE(server.start());
    AudioSinkEngine engine;
    // 0.1 s of a quiet square wave.
    QByteArray samples;
    for (int i = 0; i < 2205; ++i) {
        samples.append(i % 50 < 25 ? "\x00\x04" : "\x00\xfc", 2);
    }
    const QByteArray wave = waveFileBytes({22050, 1, 16}, samples);

    engine.play(wave, true);
    EXPECT_TRUE(waitUntil([&] { return engine.playedMicroseconds() > 150'000; },
                          "a 0.1 s loop to go on past its end"));
    EXPECT_TRUE(engine.isPlaying());

    engine.play(wave, false);
    EXPECT_LT(engine.playedMicroseconds(), 100'000) << "the new sound starts from its beginning";
    EXPECT_TRUE(waitUntil([&] { return !engine.isPlaying(); }, "a single play to end"));

    engine.play(wave, true);
    EXPECT_TRUE(waitUntil([&] { return engine.isPlaying(); }, "the loop to play"));
    engine.stop();
    EXPECT_FALSE(engine.isPlaying());
    EXPECT_EQ(engine.playedMicroseconds(), 0);
}
