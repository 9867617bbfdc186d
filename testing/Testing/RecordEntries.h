#pragma once

// Entries of the framework core's data repository as the cases make them. Header only, as
// Testing/Repositories.h.
#include "Testing/Repositories.h"

#include <Bramlet/AppData/Interfaces/DataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryDataEntryInterface.h>
#include <Bramlet/AppData/Interfaces/RepositoryInterface.h>

#include <memory>

namespace Testing {

// The repository's volatile text entry named "drelm" of the classification (the suite keeps one
// such record list per classification), added when there is none.
inline std::shared_ptr<Bramlet::AppData::Interfaces::DataEntryInterface>
VolatileRecordEntry(const QString &classification)
{
    const auto entries = AppData()->getDataEntryInterface();
    if (auto entry = entries->getDataEntryByName(classification, QStringLiteral("drelm")))
        return entry;
    return entries->addDataEntry(QString(), classification, QStringLiteral("drelm"),
                                 Bramlet::AppData::Text, QString(), Bramlet::AppData::Volatile);
}

} // namespace Testing
