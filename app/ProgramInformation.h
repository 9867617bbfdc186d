#pragma once

#include <Shared/VersionInformation/VersionInformation.h>

#include <QString>

// Who made the program and how to reach them; the contact values are settings of the build,
// empty in this one. The same values go to "gui.about" and to the "--about" answer.
namespace ProgramInformation {

inline QString CompanyName()
{
    return QStringLiteral("Ulvo");
}
inline QString InstanceIdentification()
{
    return QStringLiteral("{6D9CDD31-A9A3-412C-811F-DA05EEA1E07F}");
}
inline QString AddressLine(int)
{
    return QString();
}
inline QString Phone()
{
    return QString();
}
inline QString Email()
{
    return QString();
}
inline QString Web()
{
    return QString();
}

// The program's version text ":/FrameworkGui.vft", read once per process.
struct VersionRecord
{
    QString fileVersion;
    QString productName;
    QString companyName;
    Shared::VersionInformation::VersionInformation information;
};
const VersionRecord &Version();

// The "--about" answer: the version lines in identifier order, then the contact lines.
QString VersionText();
QString ContactText();

} // namespace ProgramInformation
