#pragma once

#include <complex>
#include <vector>

namespace practice {

// The power spectrum of real frames of one size, through an in-place radix-2 transform
// whose tables are made once.
class Fft {
  public:
    // `size` must be a power of two.
    explicit Fft(int size);
    int size() const { return size_; }
    // |X[k]|^2 for k = 0 .. size/2 of `frame` (size samples) into `power` (size/2 + 1).
    void power(const float* frame, float* power);

  private:
    int size_;
    std::vector<int> reversed_;
    std::vector<std::complex<float>> twiddles_;
    std::vector<std::complex<float>> work_;
};

}  // namespace practice
