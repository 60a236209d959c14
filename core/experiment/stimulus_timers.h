#pragma once

// The experiment's timers on the main window, by their fixed ids. Each one fires once per
// setting: Stimulus_TimerProc kills the timer that fired before it acts.
inline constexpr int Visual_Cue_Timer = 20482;   // a random 1 to 5 s: the visual stimulus
inline constexpr int Visual_Idle_Timer = 20483;  // 2.5 s: one animal of the row twitches
inline constexpr int Audio_Cue_Timer = 20484;    // a random 1 to 7 s: the audio stimulus
inline constexpr int Audio_Idle_Timer = 20485;   // 2.5 s: the listening animal swings
inline constexpr int Walker_Delay_Timer = 20486; // 4 to 13 s: the walker sets off

// The walker's own timers on the same host: its step timer (a 1 ms timer, which the window
// system runs at its tick of about 16 ms) and the single timer of its arrival pause.
inline constexpr int Walker_Step_Timer = 1;
inline constexpr int Walker_Pause_Timer = 2;
inline constexpr int Walker_Step_Milliseconds = 16;

inline constexpr int Idle_Milliseconds = 2500;
