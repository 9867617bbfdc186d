#include "DeviceUpdateConstants.h"

namespace CommonDRELM::Devices::DeviceUpdate {

const QStringList &ManifestFileFilter()
{
    static const QStringList filter{QStringLiteral("*.up")};
    return filter;
}

const QMap<QString, int> &ComparisonOperators()
{
    static const QMap<QString, int> operators{
        {QString(), 0},           {QStringLiteral("<"), 1},  {QStringLiteral("<="), 2},
        {QStringLiteral("="), 3}, {QStringLiteral(">="), 4}, {QStringLiteral(">"), 5},
        {QStringLiteral("<>"), 6}};
    return operators;
}

int ComparisonOperatorFromText(const QString &text)
{
    return ComparisonOperators().value(text.trimmed(), 0);
}

QString ComparisonOperatorText(const int &code)
{
    return ComparisonOperators().key(code, QString());
}

} // namespace CommonDRELM::Devices::DeviceUpdate
