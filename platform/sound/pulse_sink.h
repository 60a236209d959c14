#pragma once

#include "platform/sound/audio_output.h"

#include <memory>

class QAudioFormat;

// A sink on the sound server's default output, spoken to through the server's own client
// library (PulseAudio's, which PipeWire serves too). Each sink makes a connection of its own
// when it is made, so a server that was restarted, or started after the program, is found by
// the next sink. A sound's samples are queued in the server: a sink keeps as much queued as
// its buffer size asks (see AudioSinkDevice), while the server plays with a short latency of
// its own, so a sound starts soon after its first write however much of it is queued.
//
// A sink is used on the thread that made it, which must run an event loop: the client
// library's loop runs there, sending within each call and taking in what the server sends on
// a timer. A sink notices its connection or its stream being ended by the server (the server
// gone, the stream killed, the output device removed): it then stops with a FatalError and
// tells its state handler.
//
// nullptr where no server answers (within a second or two), or it refuses the format.
std::unique_ptr<AudioSinkDevice> openPulseSink(const QAudioFormat &format);

// True when a sound server answers now.
bool pulseServerAnswers();
