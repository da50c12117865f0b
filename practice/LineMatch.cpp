#include "practice/LineMatch.h"

#include <algorithm>
#include <vector>

#include "practice/Thresholds.h"

namespace practice {

namespace t = thresholds;

double LineMatch::orderRatio() const {
    if (!found()) return std::numeric_limits<double>::infinity();
    return reversed > 0 && reversed < std::numeric_limits<double>::infinity() ? inOrder / reversed
                                                                              : 1.0;
}

namespace {

// Where the line lies in the take: subsequence warping of the line's rows over the take's
// columns, one column at a time. Each row of the line takes exactly one column, the next
// row's at most kLongestStep columns further on (so a take may be read up to that many times
// slower, or faster by skipping nothing), and the path's cost is the mean over the rows:
// every path weighs the same, so none gains by running on into cheap columns of the next
// line.
class RowWarp {
  public:
    static constexpr std::size_t kMaxStep = std::size_t(t::kLongestStep);

    explicit RowWarp(std::size_t n) : n_(n) {
        for (auto& c : cost_) c.assign(n, kInf);
        for (auto& s : start_) s.assign(n, 0);
    }

    // Column c, whose distances to the line's rows are d[at(r)].
    template <typename At>
    void column(std::size_t c, const std::vector<float>& d, At at) {
        std::vector<float>& cur = cost_[c % kColumns];
        std::vector<std::size_t>& curStart = start_[c % kColumns];
        cur[0] = d[at(0)];
        curStart[0] = c;
        for (std::size_t r = 1; r < n_; ++r) {
            float best = kInf;
            std::size_t from = 0;
            for (std::size_t k = 0; k <= kMaxStep && k <= c; ++k) {
                const std::size_t col = (c - k) % kColumns;
                if (cost_[col][r - 1] < best) {
                    best = cost_[col][r - 1];
                    from = start_[col][r - 1];
                }
            }
            cur[r] = best + d[at(r)];
            curStart[r] = from;
        }
        const double spanned = double(c - curStart[n_ - 1] + 1);
        if (spanned >= t::kShortestMatch * double(n_) && spanned <= t::kLongestMatch * double(n_)) {
            const double cost = double(cur[n_ - 1]) / double(n_);
            if (cost < best_) {
                best_ = cost;
                first = curStart[n_ - 1];
                last = c;
            }
        }
    }

    double best() const { return best_; }
    std::size_t first = 0, last = 0;

  private:
    static constexpr std::size_t kColumns = kMaxStep + 1;
    static constexpr float kInf = std::numeric_limits<float>::infinity();
    std::size_t n_;
    double best_ = std::numeric_limits<double>::infinity();
    std::vector<float> cost_[kColumns];
    std::vector<std::size_t> start_[kColumns];
};

// How well the line's rows (in the order `at` gives) match the take in that order:
// subsequence warping with a free start and end in the take, two columns of memory.
// Weights: a diagonal step counts its cell twice, a step along either axis once, so every
// path from the line's first row to its last weighs n + (take columns spanned), and the
// cost is the mean over that weight.
class Warp {
  public:
    explicit Warp(std::size_t n)
        : n_(n), prev_(n, kInf), cur_(n, kInf), prevStart_(n, 0), curStart_(n, 0) {}

    template <typename At>
    void column(std::size_t c, const std::vector<float>& d, At at) {
        const float d0 = d[at(0)];
        if (2 * d0 <= prev_[0] + d0) {
            cur_[0] = 2 * d0;
            curStart_[0] = c;
        } else {
            cur_[0] = prev_[0] + d0;
            curStart_[0] = prevStart_[0];
        }
        for (std::size_t r = 1; r < n_; ++r) {
            const float dr = d[at(r)];
            float v = prev_[r - 1] + 2 * dr;
            std::size_t s = prevStart_[r - 1];
            if (prev_[r] + dr < v) {
                v = prev_[r] + dr;
                s = prevStart_[r];
            }
            if (cur_[r - 1] + dr < v) {
                v = cur_[r - 1] + dr;
                s = curStart_[r - 1];
            }
            cur_[r] = v;
            curStart_[r] = s;
        }
        // Every path weighs what it spans, so the mean needs no bound on the span.
        const double spanned = double(c - curStart_[n_ - 1] + 1);
        best_ = std::min(best_, double(cur_[n_ - 1]) / (double(n_) + spanned));
        std::swap(prev_, cur_);
        std::swap(prevStart_, curStart_);
    }

    double best() const { return best_; }

  private:
    static constexpr float kInf = std::numeric_limits<float>::infinity();
    std::size_t n_;
    double best_ = std::numeric_limits<double>::infinity();
    std::vector<float> prev_, cur_;
    std::vector<std::size_t> prevStart_, curStart_;
};

}  // namespace

LineMatch LineMatch::find(const VoicedFeatures& rec, std::size_t begin, std::size_t end,
                          const VoicedFeatures& take) {
    LineMatch m;
    const std::size_t n = end - begin;
    const std::size_t cols = take.rows();
    if (n == 0 || cols == 0) return m;
    Warp forward(n), backward(n);
    RowWarp place(n);
    std::vector<float> d(n);
    for (std::size_t c = 0; c < cols; ++c) {
        const float* x = take.row(c);
        for (std::size_t r = 0; r < n; ++r) {
            d[r] = cepstralDistance(rec.row(begin + r), x);
        }
        forward.column(c, d, [](std::size_t r) { return r; });
        backward.column(c, d, [n](std::size_t r) { return n - 1 - r; });
        place.column(c, d, [](std::size_t r) { return r; });
    }
    m.inOrder = forward.best();
    m.reversed = backward.best();
    m.takeFirst = place.first;
    m.takeLast = place.last;
    return m;
}

}  // namespace practice
