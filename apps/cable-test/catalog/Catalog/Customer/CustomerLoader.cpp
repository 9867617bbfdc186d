/*
 * Sets up the generic loader for customer entries.
 */
#include "CustomerLoader.h"

#include <Catalog/CatalogTypes.h>

#include <CommonDRELM/Entries/Customer/CustomerV1.h>

namespace Catalog::Customer {

// Category and version are joined with an underscore: "a" and "b" would give "a_b". Both come from
// CustomerV1, so a change of version changes this text as well.
CustomerLoader::CustomerLoader(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader)
    : Catalog::Loader(
          reader, cTypeKey, CommonDRELM::Entries::Customer::CustomerV1::Category(),
          cCatalogEntryName, cBasicPropertyNames, 1,
          QStringLiteral("%1_%2").arg(CommonDRELM::Entries::Customer::CustomerV1::Category(),
                                      CommonDRELM::Entries::Customer::CustomerV1::Version()))
{}

CustomerLoader::~CustomerLoader() = default;

} // namespace Catalog::Customer
