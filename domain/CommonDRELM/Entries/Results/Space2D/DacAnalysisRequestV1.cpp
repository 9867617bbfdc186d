#include "CommonDRELM/Entries/Results/Space2D/DacAnalysisRequestV1.h"

#include <CommonDRELM/DataEntryTypeRegistration.h>

#include <QIcon>
#include <QStringList>

namespace CommonDRELM::Entries::Results::Space2D {
namespace {

[[maybe_unused]] const CommonDRELM::DataEntryTypeSelfRegistration<DacAnalysisRequestV1>
    DacAnalysisRequestV1Registration;

} // namespace

// Registered when the library loads, before any thread makes a value of these types: the first
// variant of the vector type registers its iteration converter as well, and two threads that
// make their first one at once both register it (Qt warns that it is already registered).
[[maybe_unused]] static const bool DoubleIntervalTypesRegisteredAtLoad =
    (RegisterDoubleIntervalTypes(), true);

void RegisterDoubleIntervalTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<Shared::DoubleInterval>("Shared::DoubleInterval");
        qRegisterMetaTypeStreamOperators<Shared::DoubleInterval>("Shared::DoubleInterval");
        qRegisterMetaType<QVector<Shared::DoubleInterval>>();
        qRegisterMetaTypeStreamOperators<QVector<Shared::DoubleInterval>>(
            "QVector<Shared::DoubleInterval>");
        return true;
    }();
    Q_UNUSED(registered)
}

DacAnalysisRequestV1::DacAnalysisRequestV1()
    : DataEntry(Guid(),
                {{QStringLiteral("ShotDataRefs"), QStringList(), false, QIcon(), QString()},
                 {QStringLiteral("PhaseRanges"), QVector<Shared::DoubleInterval>(), false, QIcon(),
                  QString()},
                 {QStringLiteral("Ratio"), 10, false, QIcon(), QString()},
                 {QStringLiteral("ReflectionDeadTime"), qulonglong(0), false, QIcon(), QString()}})
{
    RegisterDoubleIntervalTypes();
}

DacAnalysisRequestV1::DacAnalysisRequestV1(const DacAnalysisRequestV1 &other) = default;

DacAnalysisRequestV1 &DacAnalysisRequestV1::operator=(const DacAnalysisRequestV1 &other) = default;

DacAnalysisRequestV1::~DacAnalysisRequestV1() = default;

QString DacAnalysisRequestV1::Category()
{
    return QStringLiteral("drelm_dac_analysis_request");
}

QString DacAnalysisRequestV1::Version()
{
    return QStringLiteral("v1");
}

QString DacAnalysisRequestV1::Guid()
{
    return QStringLiteral("{66897267-75CD-1014-AC49-D0B3DBAC6C7E}");
}

} // namespace CommonDRELM::Entries::Results::Space2D
