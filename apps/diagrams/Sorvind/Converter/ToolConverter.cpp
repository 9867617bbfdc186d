#include "Converter/ToolConverter.h"

#include <Shared/Diagrams/DiagramEnumerations.h>

#include <QBrush>
#include <QPen>

namespace Converter {

ToolConverter::ToolConverter(const QString &name) : Converter(name)
{}

ToolConverter::~ToolConverter() = default;

void ForEachToolEntry(const Environment &container,
                      const std::function<void(const QString &, const Environment &)> &read)
{
    static const QString includeSuffix = QStringLiteral("-file");
    const QJsonObject members = container.getJson();
    for (auto member = members.constBegin(); member != members.constEnd(); ++member) {
        QString identification = member.key();
        if (identification.endsWith(includeSuffix)) {
            identification.chop(includeSuffix.size());
            // The inline member is read under its own key.
            if (members.contains(identification))
                continue;
        }
        read(identification, container.getSubEnvironment(identification, {includeSuffix}));
    }
}

QVariantMap ReadToolOptions(const Environment &tool, const QMap<QString, MemberReader> &readers)
{
    QVariantMap options;
    const QJsonObject object =
        tool.getSubEnvironment(QStringLiteral("options"), {QStringLiteral("-file")})
            .getResolvedJson();
    for (auto member = object.constBegin(); member != object.constEnd(); ++member) {
        const auto reader = readers.constFind(member.key());
        if (reader == readers.constEnd()) {
            options.insert(member.key(), member.value().toVariant());
            continue;
        }
        bool ok = false;
        const QVariant value = reader.value()(member.value(), &ok);
        if (ok)
            options.insert(member.key(), value);
    }
    return options;
}

const MemberTable &LineToolMembers()
{
    static const MemberTable table{
        {QStringLiteral("title"), Readers::Translations(), QVariant(), MemberFailure::UseDefault},
        {QStringLiteral("style"), Readers::Name([](const QString &text, bool *ok) {
             return static_cast<int>(
                 Shared::Diagrams::ConvertStringToPlotMarkerLineStyle(text, ok));
         }),
         static_cast<int>(QwtPlotMarker::NoLine), MemberFailure::UseDefault},
        {QStringLiteral("enabled"), Readers::Boolean(), false, MemberFailure::UseDefault},
        {QStringLiteral("pen"), Readers::Pen(), QPen(), MemberFailure::UseDefault},
        {QStringLiteral("x_axis_assigned"), Readers::Axis(), static_cast<int>(QwtPlot::axisCnt),
         MemberFailure::UseDefault},
        {QStringLiteral("y_axis_assigned"), Readers::Axis(), static_cast<int>(QwtPlot::axisCnt),
         MemberFailure::UseDefault}};
    return table;
}

const MemberTable &BandMembers()
{
    static const MemberTable table{
        {QStringLiteral("title"), Readers::Translations(), QVariant(), MemberFailure::UseDefault},
        {QStringLiteral("active"), Readers::BooleanTrueWhenAbsent(), true,
         MemberFailure::UseDefault},
        {QStringLiteral("range_band_brush"), Readers::Brush(), QBrush(), MemberFailure::UseDefault},
        {QStringLiteral("x_axis_assigned"), Readers::Axis(), static_cast<int>(QwtPlot::axisCnt),
         MemberFailure::UseDefault},
        {QStringLiteral("y_axis_assigned"), Readers::Axis(), static_cast<int>(QwtPlot::axisCnt),
         MemberFailure::UseDefault},
        {QStringLiteral("range_is_fixed"), Readers::Boolean(), false, MemberFailure::UseDefault}};
    return table;
}

QMap<QString, MemberReader> LineToolOptionReaders()
{
    return {{QStringLiteral("label_text"), Readers::Translations()},
            {QStringLiteral("x_value_appconfig"), Readers::NonEmptyText()},
            {QStringLiteral("y_value_appconfig"), Readers::NonEmptyText()},
            {QStringLiteral("formatting_x_axis"), Readers::NonEmptyText()},
            {QStringLiteral("formatting_y_axis"), Readers::NonEmptyText()}};
}

} // namespace Converter
