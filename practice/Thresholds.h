#pragma once

// Every number the analysis decides by, with the reason for it. Measured on synthetic
// takes of the demo pack (tests/practice/TakeVerdictTest.cpp) and on the prototype's
// figures where ours agreed.
namespace practice::thresholds {

// Front end: 25 ms frames every 10 ms, the usual speech analysis grid.
inline constexpr double kFrameSeconds = 0.025;
inline constexpr double kHopSeconds = 0.010;
// Mel bands between these frequencies, the telephone's band: what an 8000 Hz file holds
// below its resampler's cut, so a take at any rate from 8000 to 48000 Hz is described the
// same way as the recitation (3800 Hz lost the second line of an 8000 Hz take).
inline constexpr double kLowHz = 100;
inline constexpr double kHighHz = 3400;
inline constexpr int kMelBands = 20;
// Cepstra 1 to 12 are matched; the 0th (loudness) is left out, so a quiet take matches.
inline constexpr int kCepstra = 12;

// Voice activity from energy. A frame is voiced when it is this many dB above the take's
// quiet floor (its 10th percentile frame): a steady noise does not rise that far above
// itself, so noise alone is not heard, while speech stands 20 dB and more above a quiet
// room's floor. At 10 dB SNR 9 dB kept too few frames of each syllable (lines missed).
inline constexpr double kFloorPercentile = 0.10;
inline constexpr double kVoicedAboveFloorDb = 6;
// Nor is a frame voiced this far below the take's loud frames (its 95th percentile): in a
// quiet room the floor is far down, and a syllable's fading tail or the room's echo would
// otherwise fill the pauses between lines.
inline constexpr double kLoudPercentile = 0.95;
inline constexpr double kVoicedBelowLoudDb = 30;
// Whatever lies below this is silence, however quiet the floor (an all-zero file).
inline constexpr double kSilenceDb = -60;
// Gaps inside a word and between syllables are shorter than this and are bridged; a pause
// between lines (espeak-ng's and a child's) is longer.
inline constexpr int kBridgeFrames = 12;
// Voiced runs shorter than this are clicks and taps, not speech.
inline constexpr int kShortestRunFrames = 6;

// Heard: at least this much voiced speech (the prototype's gate, which separated silence
// and noise from every real take).
inline constexpr double kHeardSeconds = 1.0;

// The take's spectrum is stretched by each of these factors towards the recitation's and
// the best is kept: a child's voice sits higher than the recitation's. With the plain
// factor alone, the child-pitched takes of all three test sets and two of the three
// child-voiced ones were judged another passage; with these, every one was read.
inline constexpr double kStretches[] = {0.9, 1.0, 1.1, 1.2, 1.3};

// Order ratio (LineMatch): a line's in-order match cost over its backwards one. A line
// read stays near 0.4 to 0.6 (up to 0.75 at 10 dB SNR); a line the take does not hold
// finds its sounds scattered, in either order alike, near 0.9 to 1.2 (0.74 where its
// syllables come back in a later line: the text's order settles that, TakeAssessor).
inline constexpr double kLineRatio = 0.80;
// The whole take's ratio (over the lines, weighted by their length) above which the take
// reads another passage: a take of half the passage stays below it.
inline constexpr double kTakeRatio = 0.85;
// A line's match may span from this fraction to this multiple of the line's own length in
// voiced frames: beyond, the match is no reading of the line at all.
inline constexpr double kShortestMatch = 0.35;
inline constexpr double kLongestMatch = 3.0;
// Where a line lies in the take, each of its rows takes one take row, the next at most
// this many rows on: a take read up to three times as slowly still fits.
inline constexpr int kLongestStep = 3;

// Pace bands: the take's voiced reading time over the recitation's.
inline constexpr double kQuickBelow = 0.75;
inline constexpr double kSlowAbove = 1.4;

// A line end counts as a pause when the take is silent for at least this long between
// the two lines' matches (or within this much of the first one's end).
inline constexpr double kPauseSeconds = 0.12;
inline constexpr double kPauseSlackSeconds = 0.25;

}  // namespace practice::thresholds
