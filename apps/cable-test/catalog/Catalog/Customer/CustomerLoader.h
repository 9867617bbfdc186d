#pragma once

#include <Catalog/Loader.h>

namespace Catalog::Customer {

// Keeps the catalogue's customer entry of the current catalogue storage.
class CustomerLoader : public Catalog::Loader
{
    Q_OBJECT

public:
    explicit CustomerLoader(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader);
    ~CustomerLoader() override;
};

} // namespace Catalog::Customer
