#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

#include <functional>

namespace Converter {

// The value of one member (undefined when absent); ok tells whether it could be read.
using MemberReader = std::function<QVariant(const QJsonValue &value, bool *ok)>;

enum class MemberFailure {
    // The member takes its default.
    UseDefault,
    // The object is not built.
    DropObject
};

// One row of an object kind's table: member, reader, default and what a failed read does.
struct MemberRule
{
    QString member;
    MemberReader reader;
    QVariant fallback;
    MemberFailure onFailure;
};

using MemberTable = QVector<MemberRule>;

// The values of the object by its table, keyed by member; false when a member whose failure
// drops the object could not be read.
bool ReadMembers(const QJsonObject &object, const MemberTable &table, QVariantMap &values);

// The readers the tables share.
namespace Readers {

// A JSON boolean.
MemberReader Boolean();
// Present; a value that is not a boolean reads false.
MemberReader PresentBoolean();
// True when absent; a value that is not a boolean reads false.
MemberReader BooleanTrueWhenAbsent();
// The value's text, whatever it holds.
MemberReader Text();
MemberReader NonEmptyText();
// A QMap<QString, QString>; always read.
MemberReader Translations();
// An axis name, as an int.
MemberReader Axis();
// A pen object; fails when a member present is not valid.
MemberReader CheckedPen();
// A pen or brush object, taking what converts.
MemberReader Pen();
MemberReader Brush();
// The reader's value, and a failure when the member is absent.
MemberReader Present(const MemberReader &reader);
// A name of one of the diagram name tables, as an int.
MemberReader Name(const std::function<int(const QString &, bool *)> &convert);

} // namespace Readers

} // namespace Converter
