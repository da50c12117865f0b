/*
 * Turns a real frame into its power spectrum. The constructor fills the index and twiddle tables;
 * power() loads the frame into work_ in bit-reversed order, merges transforms of length 2, 4, 8
 * and so on in place, then squares magnitudes. Each call overwrites work_, so two threads must not
 * share one object.
 */
#include "practice/Fft.h"

#include <cassert>
#include <cmath>

namespace practice {

Fft::Fft(int size) : size_(size), reversed_(std::size_t(size)), work_(std::size_t(size)) {
    assert(size >= 2 && (size & (size - 1)) == 0 && "Fft: the size must be a power of two");
    int bits = 0;
    while ((1 << bits) < size) ++bits;
    for (int i = 0; i < size; ++i) {
        int r = 0;
        // Mirrors the index bits: for size 8, index 1 (001) goes to 4 (100) and 3 (011) to 6
        // (110).
        for (int b = 0; b < bits; ++b)
            if (i & (1 << b)) r |= 1 << (bits - 1 - b);
        reversed_[std::size_t(i)] = r;
    }
    twiddles_.resize(std::size_t(size / 2));
    for (int k = 0; k < size / 2; ++k)
        twiddles_[std::size_t(k)] = std::polar(1.0f, float(-2.0 * M_PI * k / size));
}

void Fft::power(const float* frame, float* power) {
    for (int i = 0; i < size_; ++i) work_[std::size_t(reversed_[std::size_t(i)])] = frame[i];
    for (int len = 2; len <= size_; len <<= 1) {
        const int half = len / 2;
        // One table serves every length: for size 8 and len 4 the step is 2, so entries 0 and 2
        // are used.
        const int step = size_ / len;
        for (int start = 0; start < size_; start += len)
            for (int k = 0; k < half; ++k) {
                const std::complex<float> t =
                    twiddles_[std::size_t(k * step)] * work_[std::size_t(start + k + half)];
                const std::complex<float> u = work_[std::size_t(start + k)];
                work_[std::size_t(start + k)] = u + t;
                work_[std::size_t(start + k + half)] = u - t;
            }
    }
    // The input is real, so the bins above size/2 only mirror those below and are left out.
    for (int k = 0; k <= size_ / 2; ++k) power[k] = std::norm(work_[std::size_t(k)]);
}

}  // namespace practice
