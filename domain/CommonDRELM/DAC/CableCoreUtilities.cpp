/*
 * Derives the number of cable cores from the topology and fills up a core list by name, leaving
 * existing cores in place.
 */
#include "CommonDRELM/DAC/CableCoreUtilities.h"

#include <QStringList>

namespace CommonDRELM::DAC::utils {

int GetNumberOfRequiredCableCoresForCableTopology(const DacCableTopology &topology)
{
    return (topology == ThreePhaseSingleCore || topology == ThreeCore) ? 3 : 1;
}

bool CheckAndUpdateCableCoreListDependingOnCableTopology(const DacCableTopology &topology,
                                                         QList<Entries::Cable::CableCoreV1> &cores)
{
    const int required = GetNumberOfRequiredCableCoresForCableTopology(topology);
    if (cores.size() == required)
        return false;
    // With ThreeCore and a list holding only "L2", the names L1 to L3 shrink to L1 and L3, which
    // are appended in that order, so the list becomes L2, L1, L3.
    QStringList missing;
    for (int number = 1; number <= required; ++number)
        missing.append(QStringLiteral("L%1").arg(number));
    for (const auto &core : qAsConst(cores))
        missing.removeAll(core.name());
    for (const QString &name : qAsConst(missing)) {
        Entries::Cable::CableCoreV1 core;
        core.setName(name);
        cores.append(core);
    }
    return !missing.isEmpty();
}

} // namespace CommonDRELM::DAC::utils
