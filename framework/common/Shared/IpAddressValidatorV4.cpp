/*
 * Checks text as a dotted IPv4 address: validate first refuses the two reserved addresses by exact
 * text, then leaves the rest to the regular expression given to the base class.
 */
#include "IpAddressValidatorV4.h"

#include <QStringList>

namespace Shared {

namespace {

// Covers 0 to 255, leading zeros included: 199 and 007 fit the first branch, 249 the second, 255
// the third, and 256 none. Must stay above the pattern, which is built from it.
const QString IpAddressValidatorV4Octet =
    QStringLiteral("(?:[0-1]?[0-9]?[0-9]|2[0-4][0-9]|25[0-5])");
const QRegExp IpAddressValidatorV4Pattern(QStringLiteral("^") + IpAddressValidatorV4Octet +
                                              QStringLiteral("\\.") + IpAddressValidatorV4Octet +
                                              QStringLiteral("\\.") + IpAddressValidatorV4Octet +
                                              QStringLiteral("\\.") + IpAddressValidatorV4Octet +
                                              QStringLiteral("$"),
                                          Qt::CaseSensitive, QRegExp::RegExp);
const QStringList IpAddressValidatorV4Reserved = {QStringLiteral("0.0.0.0"),
                                                  QStringLiteral("255.255.255.255")};

} // namespace

IpAddressValidatorV4::IpAddressValidatorV4(QObject *parent)
    : QRegExpValidator(IpAddressValidatorV4Pattern, parent)
{}

QValidator::State IpAddressValidatorV4::validate(QString &input, int &position) const
{
    if (IpAddressValidatorV4Reserved.contains(input, Qt::CaseSensitive))
        return QValidator::Invalid;
    // Unfinished input such as 192.168. comes back as Intermediate, so the user can go on typing.
    return QRegExpValidator::validate(input, position);
}

} // namespace Shared
