#include "Map.h"

#include <Shared/Logging/Log.h>

#include <Utilities/MeasurementLogic/StepTypeSelfRegistration.h>

#include <QDebug>

namespace StepTypePlugins::Fennick {
namespace {

const Utilities::MeasurementLogic::StepTypeSelfRegistration<Map> MapRegistration(
    {QStringLiteral("fennick.map")},
    Shared::Singleton<Utilities::MeasurementLogic::StepTypeRegistrationInstance>::getInstance());

} // namespace

Map::Map()
{
    // The entries are named by input values; these two only describe the table.
    setOptionalTypeParameters({{QStringLiteral("KEY"), QVariant(QVariant::Map)},
                               {QStringLiteral("ASTERISK"), QVariant(QVariant::String)}});
    setObtainableResults(getObtainableResults() << QStringLiteral("ERROR"));
}

Map::~Map() = default;

QRegExp Map::getParameterRegExp(const QString &) const
{
    return QRegExp();
}

bool Map::executeStepInternal(
    const Ambrisk::StepTypes::Interfaces::StepExecutionContainer &container)
{
    QString key = container.input;
    const QMap<QString, QVariant> parameters = container.typeParameters;
    m_progress.captureProgressTarget(container);
    m_progress.reportProgress(0);

    QVariant value;
    if (parameters.contains(key)) {
        value = parameters.value(key);
    } else if (parameters.contains(QStringLiteral("*"))) {
        key = QStringLiteral("*");
        value = parameters.value(key);
    } else {
        setResult(container.input);
        m_progress.reportProgress(100);
        return true;
    }

    if (value.isValid() && value.canConvert<QString>()) {
        setResult(value.toString());
        m_progress.reportProgress(100);
        return true;
    }
    QString rendered;
    QDebug(&rendered).nospace() << value;
    return fail(MODULE_LOG(), Q_FUNC_INFO,
                QStringLiteral(" step parameter with key=") + key +
                    QStringLiteral(" is invalid or can not be converted to string. Value=") +
                    rendered);
}

} // namespace StepTypePlugins::Fennick
