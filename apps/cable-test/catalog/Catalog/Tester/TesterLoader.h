#pragma once

#include <Catalog/Loader.h>

namespace Catalog::Tester {

// Keeps the catalogue's tester (person) entry of the current catalogue storage.
class TesterLoader : public Catalog::Loader
{
    Q_OBJECT

public:
    explicit TesterLoader(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader);
    ~TesterLoader() override;
};

} // namespace Catalog::Tester
