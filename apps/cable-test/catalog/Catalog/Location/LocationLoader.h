#pragma once

#include <Catalog/Loader.h>

namespace Catalog::Location {

// Keeps the catalogue's location entry of the current catalogue storage.
class LocationLoader : public Catalog::Loader
{
    Q_OBJECT

public:
    explicit LocationLoader(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader);
    ~LocationLoader() override;
};

} // namespace Catalog::Location
