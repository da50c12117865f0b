/*
 * Turns recorded samples into features for comparing speech. analyse() cuts the samples into
 * overlapping frames and gives each an energy in dB and, for every requested stretch, a row of mel
 * band powers. quietBands() and voicedBands() average those rows over the frames a caller's flags
 * pick out, and cepstra() turns rows of band powers into cepstral coefficients. Tables are flat,
 * one row per frame, so row f starts at f times the row width.
 */
#include "practice/FrontEnd.h"

#include <algorithm>
#include <cmath>

#include "practice/Fft.h"
#include "practice/Thresholds.h"

namespace practice {

namespace t = thresholds;

std::size_t Cepstra::frames() const {
    return values.size() / std::size_t(t::kCepstra);
}

const float* Cepstra::row(std::size_t frame) const {
    return values.data() + frame * std::size_t(t::kCepstra);
}

double Frames::endOf(std::size_t frame) const {
    return startOf(frame) + t::kFrameSeconds;
}

namespace {

double mel(double hz) {
    return 2595.0 * std::log10(1.0 + hz / 700.0);
}

// The exact inverse of mel(); melBands() needs the pair to space its edges evenly in mel and place
// them in Hz.
double hzOfMel(double m) {
    return 700.0 * (std::pow(10.0, m / 2595.0) - 1.0);
}

// One triangular band over the spectrum's bins, from `first`.
struct Band {
    int first = 0;
    std::vector<float> weights;
};

// Neighbouring bands share edges: band b rises from edge b to b + 1 and falls to b + 2, hence two
// edges more than bands. The stretch scales the edges in Hz, so at 1.1 a centre of 1000 Hz moves
// to 1100 Hz.
std::vector<Band> melBands(double stretch, int fftSize, int rate) {
    std::vector<double> edges(t::kMelBands + 2);
    const double lo = mel(t::kLowHz), hi = mel(t::kHighHz);
    for (std::size_t i = 0; i < edges.size(); ++i)
        edges[i] = hzOfMel(lo + (hi - lo) * double(i) / double(t::kMelBands + 1)) * stretch;
    const double binHz = double(rate) / fftSize;
    const int lastBin = fftSize / 2;
    std::vector<Band> bands(t::kMelBands);
    for (int b = 0; b < t::kMelBands; ++b) {
        const double left = edges[std::size_t(b)], centre = edges[std::size_t(b) + 1],
                     right = edges[std::size_t(b) + 2];
        // At 16000 Hz and an fftSize of 512 a bin is 31.25 Hz wide, so a band from 100 to 200 Hz
        // takes bins 4 to 6. The clamp keeps a stretched band inside the spectrum.
        const int first = std::clamp(int(std::ceil(left / binHz)), 0, lastBin);
        const int last = std::clamp(int(std::floor(right / binHz)), 0, lastBin);
        Band& band = bands[std::size_t(b)];
        band.first = first;
        for (int k = first; k <= last; ++k) {
            const double hz = k * binHz;
            const double w =
                hz < centre ? (hz - left) / (centre - left) : (right - hz) / (right - centre);
            // A band pushed wholly past the last bin is clamped onto that bin, where its slope is
            // negative; the floor makes that weight 0.
            band.weights.push_back(float(std::max(w, 0.0)));
        }
    }
    return bands;
}

}  // namespace

Frames FrontEnd::analyse(const Pcm& pcm, std::span<const double> stretches) {
    Frames out;
    const int rate = std::max(pcm.rate, 1);
    // The lower limits keep later divisions valid: the window divides by frameLen - 1, the frame
    // count by hop.
    const int frameLen = std::max(int(std::lround(rate * t::kFrameSeconds)), 2);
    const int hop = std::max(int(std::lround(rate * t::kHopSeconds)), 1);
    // Worked out from the rounded hop, so that frame times do not drift from the samples: 221
    // samples at 22050 Hz give about 0.01002 s.
    out.hopSeconds = double(hop) / rate;
    int fftSize = 2;
    while (fftSize < frameLen) fftSize <<= 1;
    const std::size_t n = pcm.samples.size();
    // Only whole frames count. With 1000 samples, a frameLen of 400 and a hop of 160 there are 1 +
    // 600 / 160 = 4, and the last 120 samples go unused; a recording shorter than one frame gives
    // none.
    const std::size_t count = n >= std::size_t(frameLen) ? 1 + (n - frameLen) / hop : 0;

    std::vector<float> window(static_cast<std::size_t>(frameLen));
    // A Hamming window: it tapers the frame's ends to 0.08, which limits leakage between bins.
    for (int i = 0; i < frameLen; ++i)
        window[std::size_t(i)] = float(0.54 - 0.46 * std::cos(2 * M_PI * i / (frameLen - 1)));
    std::vector<std::vector<Band>> bandsOf;
    for (double s : stretches) bandsOf.push_back(melBands(s, fftSize, rate));
    out.energyDb.resize(count);
    out.stretches.assign(stretches.begin(), stretches.end());
    out.mel.assign(stretches.size(), std::vector<float>(count * std::size_t(t::kMelBands)));
    Fft fft(fftSize);
    // Only the first frameLen entries are ever written; the rest stay zero and pad the frame to
    // the power of two that Fft requires.
    std::vector<float> frame(std::size_t(fftSize), 0.0f);
    std::vector<float> power(std::size_t(fftSize / 2 + 1));
    for (std::size_t f = 0; f < count; ++f) {
        const float* x = pcm.samples.data() + f * std::size_t(hop);
        double energy = 0;
        for (int i = 0; i < frameLen; ++i) energy += double(x[i]) * x[i];
        // The small term keeps the logarithm finite: pure silence gives -120 dB. Energy is taken
        // from the raw samples, before pre-emphasis and window.
        out.energyDb[f] = float(10.0 * std::log10(energy / frameLen + 1e-12));
        // Pre-emphasis lifts the higher formants, which tell vowels apart, over the voice's
        // strong low harmonics.
        for (int i = 0; i < frameLen; ++i) {
            // From the second frame on, x[-1] is a valid sample, since the hop is at least 1; only
            // the recording's very first sample has no predecessor.
            const float previous = i > 0 ? x[i - 1] : (f > 0 ? x[-1] : 0.0f);
            frame[std::size_t(i)] = (x[i] - 0.97f * previous) * window[std::size_t(i)];
        }
        fft.power(frame.data(), power.data());
        // The spectrum is computed once per frame and shared by all stretches, which differ only
        // in their band weights.
        for (std::size_t s = 0; s < stretches.size(); ++s) {
            float* mel = out.mel[s].data() + f * std::size_t(t::kMelBands);
            for (int b = 0; b < t::kMelBands; ++b) {
                const Band& band = bandsOf[s][std::size_t(b)];
                float sum = 0;
                for (std::size_t k = 0; k < band.weights.size(); ++k)
                    sum += band.weights[k] * power[std::size_t(band.first) + k];
                mel[b] = sum;
            }
        }
    }
    return out;
}

namespace {

// Averages the band powers of the frames whose flag equals `which`; `voiced` needs an entry for
// every frame. If no frame matches, the result is all zeros.
std::vector<double> meanBands(const Frames& frames, std::size_t index,
                              const std::vector<bool>& voiced, bool which) {
    constexpr std::size_t bands = std::size_t(t::kMelBands);
    const std::vector<float>& mel = frames.mel[index];
    std::vector<double> sum(bands, 0.0);
    std::size_t n = 0;
    for (std::size_t f = 0; f < frames.count(); ++f) {
        if (voiced[f] != which) continue;
        for (std::size_t b = 0; b < bands; ++b) sum[b] += mel[f * bands + b];
        ++n;
    }
    for (double& v : sum) v = n ? v / double(n) : 0.0;
    return sum;
}

}  // namespace

std::vector<double> FrontEnd::quietBands(const Frames& frames, std::size_t index,
                                         const std::vector<bool>& voiced) {
    return meanBands(frames, index, voiced, false);
}

std::vector<double> FrontEnd::voicedBands(const Frames& frames, std::size_t index,
                                          const std::vector<bool>& voiced) {
    return meanBands(frames, index, voiced, true);
}

// Gain and `added` (one value per band) act on the powers, before the logarithm. `mel` must hold
// at least `rows` full rows.
Cepstra FrontEnd::cepstra(const std::vector<float>& mel, std::size_t rows, double gain,
                          const std::vector<double>& added) {
    constexpr std::size_t bands = std::size_t(t::kMelBands);
    std::vector<float> dct(std::size_t(t::kCepstra) * bands);
    // Using j + 1 skips the constant cosine, so adding the same amount to every log band leaves
    // the coefficients unchanged.
    for (int j = 0; j < t::kCepstra; ++j)
        for (std::size_t m = 0; m < bands; ++m)
            dct[std::size_t(j) * bands + m] =
                float(std::cos(M_PI * (j + 1) * (double(m) + 0.5) / double(bands)));
    Cepstra out;
    out.values.resize(rows * std::size_t(t::kCepstra));
    std::vector<float> logMel(bands);
    for (std::size_t f = 0; f < rows; ++f) {
        // The tiny term keeps the logarithm finite for a band with no power.
        for (std::size_t b = 0; b < bands; ++b)
            logMel[b] = float(std::log(gain * mel[f * bands + b] + added[b] + 1e-9));
        float* c = out.values.data() + f * std::size_t(t::kCepstra);
        for (int j = 0; j < t::kCepstra; ++j) {
            float v = 0;
            for (std::size_t m = 0; m < bands; ++m)
                v += dct[std::size_t(j) * bands + m] * logMel[m];
            c[j] = v;
        }
    }
    return out;
}

}  // namespace practice
