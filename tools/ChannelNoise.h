#pragma once
#include <cstdint>
#include <random>

namespace quellmark {

// White Gaussian noise of a given standard deviation. The generator and the
// Box-Muller transform are fixed here rather than taken from the standard
// library's distributions, whose algorithms differ between implementations:
// the same seed gives the same samples everywhere.
class GaussianNoise {
public:
    GaussianNoise(std::uint64_t seed, double sigma) : engine_(seed), sigma_(sigma) {}

    double Next();

private:
    // Uniform in (0, 1]: never 0, so the logarithm is finite.
    double UniformOpenZero();

    std::mt19937_64 engine_;
    double sigma_;
    double spare_ = 0.0;
    bool haveSpare_ = false;
};

}  // namespace quellmark
