#pragma once
// Background music from the scenario's SOUND folder: ".mid" through a General
// MIDI soundfont and ".mp3", one track at a time, looping or once. Music is
// suspended around jingles and resumed afterwards when it was looping.

#include <string>

#include "foundation/core/CString.h"

// The soundfont that MIDI music plays through.
const char* BgmSoundFontPath();

// Prepares the music decoders; no music is open afterwards. While sound
// start-up has left the device's open for later, the decoders wait for it,
// and a track asked for meanwhile (the latest) starts with them.
void InitBgm();
// Once a frame: finishes a sound start-up left for later when what it
// needs is ready, then starts the decoders and the track waiting for them.
void ServiceSoundStart();
// Stops and frees any music and unloads the decoders.
void ShutdownBgm();

// Plays a track. True only when looping is asked for and the same name (without
// regard to case) already loops: it goes on undisturbed. Otherwise the current
// music stops and the new track starts, and the result is false. Names shorter
// than 5 bytes stop the music. A track that does not start is forgotten, so
// asking for it again tries again.
bool PlayBgm(const CString& name, bool loop);
// Stops and frees the current music; the loop flag stays.
void StopBgm();
// Remembers the current music and stops it.
void SuspendBgm();
// Plays the remembered music again from its beginning, only when it was looping.
void ResumeBgm();
