#pragma once

#include <random>

namespace Measurement::StepTypes::utils {

// Normal deviates of a mean and a standard deviation drawn from a 32-bit Mersenne twister by the
// ziggurat method (128 layers): most draws take one number of the generator and one multiply,
// instead of the two numbers, logarithm and square root of each pair of the polar method.
class NormalDeviates
{
public:
    NormalDeviates(std::mt19937 &generator, const double &mean, const double &deviation)
        : m_generator(generator), m_mean(mean), m_deviation(deviation)
    {}

    double operator()() { return m_mean + m_deviation * standard(); }

private:
    double standard();
    // Uniform in (0, 1).
    double uniform();

    std::mt19937 &m_generator;
    double m_mean;
    double m_deviation;
};

} // namespace Measurement::StepTypes::utils
