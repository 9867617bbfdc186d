#pragma once

#include <Shared/Diagrams/Interfaces/SeriesDataProviderInterface.h>
#include <Shared/Diagrams/QwtRegion.h>
#include <Shared/Export.h>

#include <QImage>

namespace Shared::Diagrams::Interfaces {

// A provider of images.
class QUENBY_INTERFACE SeriesRasterDataProviderInterface : public SeriesDataProviderInterface
{
public:
    SeriesRasterDataProviderInterface() {}
    SeriesRasterDataProviderInterface(const SeriesRasterDataProviderInterface &other)
        : SeriesDataProviderInterface(other)
    {}
    SeriesRasterDataProviderInterface &operator=(const SeriesRasterDataProviderInterface &other)
    {
        SeriesDataProviderInterface::operator=(other);
        return *this;
    }

    // Fills an indexed-colour image; returns the intervals it covers. The raster is shown only
    // when both are valid.
    virtual QwtRegion getRasterData(QImage &image, const QwtRegion &regionOfInterest) const = 0;

protected:
    ~SeriesRasterDataProviderInterface() override = 0;
};

inline SeriesRasterDataProviderInterface::~SeriesRasterDataProviderInterface()
{}

using SeriesRasterDataProviderInterfacePtr = std::shared_ptr<SeriesRasterDataProviderInterface>;
using SeriesRasterDataProviderInterfaceConstPtr =
    std::shared_ptr<const SeriesRasterDataProviderInterface>;

} // namespace Shared::Diagrams::Interfaces
