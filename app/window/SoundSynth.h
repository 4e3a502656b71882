#pragma once
// The game's sounds made up at start-up, as the build ships no recordings: a short generated
// sound for each kind of clip (a clip's name says its kind), and a music loop whose ends meet.

#include <string_view>
#include <vector>

namespace app::window {

enum class SoundKind { Shot, Reload, Quack, Bark, Click, Music };

// The kind a clip's name points to ("pistol_fire" a shot, "duck_quack" a quack, "dog_laugh" a
// bark, "ui_click" a click); music is every clip the game plays as music, and a name that says
// nothing is a click.
SoundKind KindOfClip(std::string_view clipName, bool playedAsMusic);

// Seconds of the generated sound.
double SoundLength(SoundKind kind);

// Mono samples in -1..1 at `sampleRate` (above 0): SoundLength(kind) seconds of them, rounded.
// The music's last sample leads into its first, so it loops without a click.
std::vector<float> Synthesize(SoundKind kind, int sampleRate);

}  // namespace app::window
