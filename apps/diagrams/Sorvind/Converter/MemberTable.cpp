/*
 * Reads the members of a JSON object by a table of rules and supplies the readers those tables
 * use. ReadMembers() runs the reader of each rule and stores its value or the fallback under the
 * member's name. Each function in Readers returns a callable that yields a value and reports
 * success through ok, and that report decides between value and fallback.
 */
#include "Converter/MemberTable.h"

#include "Converter/ConverterFunctions.h"

#include <Shared/Conversion/QtConversion.h>
#include <Shared/Diagrams/DiagramEnumerations.h>

#include <QPen>

namespace Converter {

namespace {

void SetMemberReadOk(bool *ok, const bool &value)
{
    if (ok)
        *ok = value;
}

} // namespace

bool ReadMembers(const QJsonObject &object, const MemberTable &table, QVariantMap &values)
{
    // The loop goes on after a failure, so values has an entry for every rule even when the result
    // is false.
    bool complete = true;
    for (const MemberRule &rule : table) {
        // Starts as false, so a reader that leaves ok alone counts as failed.
        bool ok = false;
        const QVariant value = rule.reader(object.value(rule.member), &ok);
        if (ok) {
            values.insert(rule.member, value);
            continue;
        }
        // The reader's own value is discarded here, so what it returns on failure does not matter.
        values.insert(rule.member, rule.fallback);
        if (rule.onFailure == MemberFailure::DropObject)
            complete = false;
    }
    return complete;
}

namespace Readers {

MemberReader Boolean()
{
    return [](const QJsonValue &value, bool *ok) {
        SetMemberReadOk(ok, value.isBool());
        return QVariant(value.toBool());
    };
}

MemberReader PresentBoolean()
{
    return [](const QJsonValue &value, bool *ok) {
        SetMemberReadOk(ok, !value.isUndefined());
        return QVariant(value.toBool(false));
    };
}

MemberReader BooleanTrueWhenAbsent()
{
    return [](const QJsonValue &value, bool *ok) {
        SetMemberReadOk(ok, true);
        // Absent gives true, while null or "yes" gives false, since toBool() falls back for other
        // types.
        return QVariant(value.isUndefined() ? true : value.toBool(false));
    };
}

MemberReader Text()
{
    return [](const QJsonValue &value, bool *ok) {
        SetMemberReadOk(ok, true);
        // toString() does not format other types: the number 5 reads as an empty text, and still
        // counts as read.
        return QVariant(value.toString());
    };
}

MemberReader NonEmptyText()
{
    return [](const QJsonValue &value, bool *ok) {
        const QString text = value.toString();
        SetMemberReadOk(ok, !text.isEmpty());
        return QVariant(text);
    };
}

MemberReader Translations()
{
    return [](const QJsonValue &value, bool *ok) {
        SetMemberReadOk(ok, true);
        return QVariant::fromValue(convertJsonToTranslations(value));
    };
}

MemberReader Axis()
{
    return [](const QJsonValue &value, bool *ok) {
        // ok is passed straight on, so the name conversion decides whether the read succeeded.
        return QVariant(static_cast<int>(
            Shared::Diagrams::ConvertStringToAxisIdentification(value.toString(), ok)));
    };
}

MemberReader CheckedPen()
{
    return [](const QJsonValue &value, bool *ok) {
        return QVariant::fromValue(Shared::Conversion::ConvertJsonToQPen(value.toObject(), ok));
    };
}

MemberReader Pen()
{
    return [](const QJsonValue &value, bool *ok) {
        SetMemberReadOk(ok, true);
        // Without ok the conversion cannot report a failure, so a table's fallback is never used
        // for this reader.
        return QVariant::fromValue(Shared::Conversion::ConvertJsonToQPen(value.toObject()));
    };
}

MemberReader Brush()
{
    return [](const QJsonValue &value, bool *ok) {
        SetMemberReadOk(ok, true);
        return QVariant::fromValue(Shared::Conversion::ConvertJsonToQBrush(value.toObject()));
    };
}

MemberReader Present(const MemberReader &reader)
{
    // The reader is captured by value because the callable outlives this call. It runs first, so
    // that its verdict on an absent member can be overruled afterwards.
    return [reader](const QJsonValue &value, bool *ok) {
        const QVariant read = reader(value, ok);
        if (value.isUndefined())
            SetMemberReadOk(ok, false);
        return read;
    };
}

MemberReader Name(const std::function<int(const QString &, bool *)> &convert)
{
    return [convert](const QJsonValue &value, bool *ok) {
        return QVariant(convert(value.toString(), ok));
    };
}

} // namespace Readers

} // namespace Converter
