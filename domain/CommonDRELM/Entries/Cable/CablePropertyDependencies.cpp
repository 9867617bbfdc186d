/*
 * Maps a changed topology to the core list that follows from it, in a hash of callbacks that is
 * built on the first call and shared afterwards.
 */
#include "CommonDRELM/Entries/Cable/CablePropertyDependencies.h"

#include <CommonDRELM/DAC/CableCoreUtilities.h>
#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/Entries/Cable/CableCoreV1.h>
#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>

namespace CommonDRELM::Entries::Cable {

const QHash<QString, CablePropertyDependency> &CablePropertyDependencies()
{
    static const QHash<QString, CablePropertyDependency> dependencies{
        {CablePropertyNames::Topology.key(),
         [](const QString &propertyName, const QVariant &newValue) {
             QList<QPair<QString, QVariant>> changes;
             // The callback checks the name itself, so a call for another property yields no
             // changes.
             if (propertyName != CablePropertyNames::Topology.name())
                 return changes;
             // Starting from an empty list means that no joints of the old cores carry over.
             QList<CableCoreV1> cores;
             DAC::utils::CheckAndUpdateCableCoreListDependingOnCableTopology(
                 DAC::utils::ConvertModeIdToDacCableTopology(newValue.toULongLong()), cores);
             changes.append({CablePropertyNames::Cores.name(), QVariant::fromValue(cores)});
             return changes;
         }}};
    return dependencies;
}

} // namespace CommonDRELM::Entries::Cable
