#include "Measurement/StepTypes/utils/NormalDeviates.h"

#include <cmath>
#include <cstdint>

namespace Measurement::StepTypes::utils {
namespace {

constexpr int cZigguratLayers = 128;
// Where the base layer's tail starts, and the area of each layer (Marsaglia and Tsang, 2000).
constexpr double cZigguratTailStart = 3.442619855899;
constexpr double cZigguratLayerArea = 9.91256303526217e-3;
constexpr double cZigguratScale = 2147483648.0;

// Per layer: the largest magnitude of a draw that lies inside the layer's core (kn), the draw's
// scale to a deviate (wn) and the density at the layer's edge (fn).
struct ZigguratTables
{
    std::uint32_t kn[cZigguratLayers];
    double wn[cZigguratLayers];
    double fn[cZigguratLayers];

    ZigguratTables()
    {
        double edge = cZigguratTailStart;
        double outer = edge;
        const double q = cZigguratLayerArea / std::exp(-0.5 * edge * edge);
        kn[0] = std::uint32_t(edge / q * cZigguratScale);
        kn[1] = 0;
        wn[0] = q / cZigguratScale;
        wn[cZigguratLayers - 1] = edge / cZigguratScale;
        fn[0] = 1.0;
        fn[cZigguratLayers - 1] = std::exp(-0.5 * edge * edge);
        for (int layer = cZigguratLayers - 2; layer >= 1; --layer) {
            edge = std::sqrt(-2.0 *
                             std::log(cZigguratLayerArea / edge + std::exp(-0.5 * edge * edge)));
            kn[layer + 1] = std::uint32_t(edge / outer * cZigguratScale);
            outer = edge;
            fn[layer] = std::exp(-0.5 * edge * edge);
            wn[layer] = edge / cZigguratScale;
        }
    }
};

const ZigguratTables &Ziggurat()
{
    static const ZigguratTables tables;
    return tables;
}

} // namespace

double NormalDeviates::uniform()
{
    return (double(m_generator()) + 0.5) / 4294967296.0;
}

double NormalDeviates::standard()
{
    const ZigguratTables &tables = Ziggurat();
    for (;;) {
        // The layer from the top 7 bits, sign and magnitude from the other 25, so that the layer
        // and the position within it are independent.
        const std::uint32_t bits = m_generator();
        const int layer = int(bits >> 25);
        const std::int32_t position = std::int32_t(bits << 7);
        const std::uint32_t magnitude =
            position < 0 ? std::uint32_t(0) - std::uint32_t(position) : std::uint32_t(position);
        const double x = position * tables.wn[layer];
        if (magnitude < tables.kn[layer])
            return x;
        if (layer == 0) {
            // The tail beyond the base layer's edge.
            double tail = 0.0;
            double height = 0.0;
            do {
                tail = -std::log(uniform()) / cZigguratTailStart;
                height = -std::log(uniform());
            } while (height + height < tail * tail);
            return position > 0 ? cZigguratTailStart + tail : -cZigguratTailStart - tail;
        }
        if (tables.fn[layer] + uniform() * (tables.fn[layer - 1] - tables.fn[layer]) <
            std::exp(-0.5 * x * x))
            return x;
    }
}

} // namespace Measurement::StepTypes::utils
