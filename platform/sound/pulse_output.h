#pragma once

#include "platform/sound/audio_output.h"

#include <memory>

// The output on the sound server's default device, spoken to through the server's own client
// library (PulseAudio's, which PipeWire serves too), whose main loop runs on the thread that
// made the output (see PulseLoop): connecting and making streams never wait, and each write is
// sent before it returns. Each open() after a close, or after a loss, makes a connection of its
// own, so a server that was restarted, or started after the program, is found then. No server
// is started for the program.
//
// A stream asks the server for a short latency of its own (40 ms); what is written beyond that
// is queued in the server (up to its own limit, far above what the engine keeps queued) and
// played without a gap. What a stream has played is the server's report of how far it has read
// the stream, asked for by refresh().
std::unique_ptr<AudioOutput> makePulseOutput();
