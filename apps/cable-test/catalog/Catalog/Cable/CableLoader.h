#pragma once

#include <Catalog/Loader.h>

namespace Catalog::Cable {

// Keeps the catalogue's cable entry of the current catalogue storage.
class CableLoader : public Catalog::Loader
{
    Q_OBJECT

public:
    explicit CableLoader(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader);
    ~CableLoader() override;
};

} // namespace Catalog::Cable
