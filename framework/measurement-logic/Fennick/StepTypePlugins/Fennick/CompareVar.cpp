#include "CompareVar.h"

#include <StepTypePlugins/Fennick/StepScope.h>

#include <Shared/Logging/Log.h>

#include <Utilities/MeasurementLogic/StepTypeSelfRegistration.h>

#include <functional>

namespace StepTypePlugins::Fennick {
namespace {

const Utilities::MeasurementLogic::StepTypeSelfRegistration<CompareVar> CompareVarRegistration(
    {QStringLiteral("fennick.comparevar"), QStringLiteral("fennick.compare")},
    Shared::Singleton<Utilities::MeasurementLogic::StepTypeRegistrationInstance>::getInstance());

// Reaches Qt's three-way variant comparison, whose ordering operators are not available
// without Qt's deprecated interfaces.
class CompareVarVariant : public QVariant
{
public:
    explicit CompareVarVariant(const QVariant &value) : QVariant(value) {}
    int compareWith(const QVariant &other) const { return compare(other); }
};

// The operator of a comparison word, or none for an unknown word.
std::function<bool(const QVariant &, const QVariant &)> CompareVarOperator(const QString &word)
{
    const auto order = [](const QVariant &left, const QVariant &right) {
        return CompareVarVariant(left).compareWith(right);
    };
    if (word == QLatin1String("equal"))
        return [](const QVariant &left, const QVariant &right) { return left == right; };
    if (word == QLatin1String("less"))
        return
            [order](const QVariant &left, const QVariant &right) { return order(left, right) < 0; };
    if (word == QLatin1String("greater"))
        return
            [order](const QVariant &left, const QVariant &right) { return order(left, right) > 0; };
    if (word == QLatin1String("lessorequal"))
        return [order](const QVariant &left, const QVariant &right) {
            return order(left, right) <= 0;
        };
    if (word == QLatin1String("greaterorequal"))
        return [order](const QVariant &left, const QVariant &right) {
            return order(left, right) >= 0;
        };
    return nullptr;
}

} // namespace

CompareVar::CompareVar()
{
    setMandatoryTypeParameters({{QStringLiteral("name"), QVariant(QVariant::String)},
                                {QStringLiteral("compare"), QVariant(QVariant::String)},
                                {QStringLiteral("value"), QVariant(QMetaType::QVariant, nullptr)}});
    setOptionalTypeParameters({{QStringLiteral("scope"), QVariant(QVariant::String)}});
    setObtainableResults(getObtainableResults() << QStringLiteral("TRUE") << QStringLiteral("FALSE")
                                                << QStringLiteral("ERROR"));
}

CompareVar::~CompareVar() = default;

QRegExp CompareVar::getParameterRegExp(const QString &parameterName) const
{
    if (parameterName == QLatin1String("compare"))
        return QRegExp(QStringLiteral("^(equal|less|greater|greaterorequal|lessorequal|)$"));
    const QRegExp pattern = StepScopeVariableParameterRegExp(parameterName);
    if (pattern.isEmpty())
        MODULE_LOG().critical() << Q_FUNC_INFO << " Required parameterName is not provided";
    return pattern;
}

bool CompareVar::executeStepInternal(
    const Ambrisk::StepTypes::Interfaces::StepExecutionContainer &container)
{
    const QMap<QString, QVariant> parameters = container.typeParameters;
    const auto stepContext = container.stepContext;

    for (const char *required : {"name", "compare", "value"}) {
        if (!parameters.contains(QLatin1String(required))) {
            return fail(MODULE_LOG(), Q_FUNC_INFO,
                        QStringLiteral("Required parameter '%1' not provided.")
                            .arg(QLatin1String(required)));
        }
    }
    m_progress.captureProgressTarget(container);
    m_progress.reportProgress(0);

    const QString nameFailure =
        StepScopeVariableNameFailure(parameters.value(QStringLiteral("name")));
    if (!nameFailure.isEmpty())
        return fail(MODULE_LOG(), Q_FUNC_INFO, nameFailure);
    const QString name = parameters.value(QStringLiteral("name")).toString();

    const QVariant compareValue = parameters.value(QStringLiteral("compare"));
    if (!compareValue.isValid() || !compareValue.canConvert<QString>()) {
        return fail(
            MODULE_LOG(), Q_FUNC_INFO,
            QStringLiteral("Required parameter 'compare' is not valid or not of type 'QString'."));
    }
    const QString compare = compareValue.toString();

    const QVariant expected = parameters.value(QStringLiteral("value"));
    if (!expected.isValid())
        return fail(MODULE_LOG(), Q_FUNC_INFO,
                    QStringLiteral("Required parameter 'value' is not valid"));

    const auto scope = StepScopeFromParameter(parameters.value(QStringLiteral("scope")));
    QVariant variable;
    if (!stepContext || !stepContext->getData(scope, name, variable))
        return fail(MODULE_LOG(), Q_FUNC_INFO,
                    QStringLiteral("Could not retrieve variable=") + name);

    if (variable.type() != expected.type()) {
        return fail(MODULE_LOG(), Q_FUNC_INFO,
                    QStringLiteral("Data type of the parameters for testing are different.") +
                        QStringLiteral(" Value to test has type: ") +
                        QString::fromLatin1(variable.typeName()) +
                        QStringLiteral(" Expected value has type: ") +
                        QString::fromLatin1(expected.typeName()));
    }

    const auto holds = CompareVarOperator(compare);
    if (!holds) {
        MODULE_LOG().critical()
            << "CompareVar::executeStepInternal() compare string is not supported, compare="
            << compare;
        setResult(QStringLiteral("ERROR"));
        return false;
    }
    setResult(holds(variable, expected) ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    m_progress.reportProgress(100);
    return true;
}

} // namespace StepTypePlugins::Fennick
