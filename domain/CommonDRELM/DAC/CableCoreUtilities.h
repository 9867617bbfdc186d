#pragma once

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/Entries/Cable/CableCoreV1.h>
#include <QList>

namespace CommonDRELM::DAC::utils {

// 3 for three-phase single-core and three-core, otherwise 1.
int GetNumberOfRequiredCableCoresForCableTopology(const DacCableTopology &topology);

// Brings the cores to the topology's count by appending cores "L1", "L2", ... for each name no
// core bears yet. Never removes or reorders a core. True when a core was appended.
bool CheckAndUpdateCableCoreListDependingOnCableTopology(const DacCableTopology &topology,
                                                         QList<Entries::Cable::CableCoreV1> &cores);

} // namespace CommonDRELM::DAC::utils
