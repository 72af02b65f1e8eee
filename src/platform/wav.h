// WAV files: decoding sound assets into clips, and writing clips out for listening.
//
// Contract:
// - LoadWav accepts anything SDL's WAV reader accepts (8/16/24/32-bit PCM, float,
//   A-law/mu-law, MS and IMA ADPCM; any channel count and rate) and returns a mono
//   float clip at AudioClip::Rate: channels are averaged, other rates are resampled
//   and the length is rounded to the nearest whole frame at 44100 Hz.
// - Bytes that are not a readable WAV, or a WAV whose rate lies outside MinWavRate to
//   MaxWavRate, give null and one warning naming the clip.
// - EncodeWav gives a 16-bit mono PCM WAV at the clip's rate (samples clamped to
//   -1..1); WriteWav writes it to a file and reports failures as a warning and false.
// - Needs no SDL_Init and no device. Called from the logic thread (it may log).
// What it leaves out: other formats (ogg, mp3), metadata chunks, streaming.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio_clip.h"

namespace sb {

constexpr int MinWavRate = 8000, MaxWavRate = 192000;

ClipPtr LoadWav(const std::vector<uint8_t>& bytes, const std::string& name);
std::vector<uint8_t> EncodeWav(const AudioClip& clip);
bool WriteWav(const std::string& path, const AudioClip& clip);

}  // namespace sb
