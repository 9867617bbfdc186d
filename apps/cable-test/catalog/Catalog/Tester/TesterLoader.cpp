/*
 * Sets up the general catalogue loader for PersonV1 entries; the last argument joins category and
 * version, so "A" and "2" would give "A_2", and changes with either.
 */
#include "TesterLoader.h"

#include <Catalog/CatalogTypes.h>

#include <CommonDRELM/Entries/Person/PersonV1.h>

namespace Catalog::Tester {

TesterLoader::TesterLoader(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader)
    : Catalog::Loader(
          reader, cTypeKey, CommonDRELM::Entries::Person::PersonV1::Category(), cCatalogEntryName,
          cBasicPropertyNames, 1,
          QStringLiteral("%1_%2").arg(CommonDRELM::Entries::Person::PersonV1::Category(),
                                      CommonDRELM::Entries::Person::PersonV1::Version()))
{}

TesterLoader::~TesterLoader() = default;

} // namespace Catalog::Tester
