#include "DacUtils/DacLayoutEntryIdContainer.h"

#include <QStringList>

namespace DacUtils {

namespace {

const QChar LayoutEntrySeparator = QLatin1Char('#');
const QChar LayoutEntryNumberSeparator = QLatin1Char('_');

bool LayoutEntryIsDecimalInteger(const QString &text)
{
    bool ok = false;
    text.toLongLong(&ok, 10);
    return ok;
}

} // namespace

QString CreateDacLayoutEntryName(const QString &entryName, const QString &number)
{
    if (number.isEmpty())
        return entryName.toUpper();
    if (entryName.isEmpty())
        return number;
    return QStringLiteral("%1_%2").arg(entryName.toUpper(), number);
}

QString CreateDacLayoutEntryId(const QString &prefix, const QString &entryName,
                               const QString &number)
{
    if (prefix.isEmpty())
        return QString();
    const QString entryPart = CreateDacLayoutEntryName(entryName, number);
    if (entryPart.isEmpty())
        return prefix;
    return QStringLiteral("%1%2%3").arg(prefix, LayoutEntrySeparator, entryPart);
}

QString BuildModeTag(const QString &modeName, const QString &suffix)
{
    return CreateDacLayoutEntryName(modeName, suffix);
}

QString BuildDeviceModeLayoutId(const QString &serial, const QString &modeName,
                                const QString &suffix)
{
    return CreateDacLayoutEntryId(serial, modeName, suffix);
}

DacLayoutEntryIdContainer::DacLayoutEntryIdContainer(const QString &layoutEntryId)
{
    setLayoutEntryId(layoutEntryId);
}

DacLayoutEntryIdContainer::DacLayoutEntryIdContainer(const QVariant &layoutEntryId)
    : DacLayoutEntryIdContainer(layoutEntryId.toString())
{}

DacLayoutEntryIdContainer::~DacLayoutEntryIdContainer() = default;

void DacLayoutEntryIdContainer::setLayoutEntryId(const QString &layoutEntryId)
{
    m_prefix.clear();
    m_entryName.clear();
    m_number.clear();
    m_hasEntryPart = false;
    if (layoutEntryId.isEmpty())
        return;

    QStringList pieces =
        layoutEntryId.split(LayoutEntrySeparator, Qt::SkipEmptyParts, Qt::CaseSensitive);
    if (pieces.isEmpty())
        return;
    m_prefix = pieces.takeFirst();
    if (pieces.isEmpty())
        return;
    m_hasEntryPart = true;
    const QString entryPart = pieces.join(LayoutEntrySeparator);

    const int separator = entryPart.lastIndexOf(LayoutEntryNumberSeparator);
    if (separator < 0) {
        if (LayoutEntryIsDecimalInteger(entryPart))
            m_number = entryPart;
        else
            m_entryName = entryPart;
        return;
    }
    const QString number = entryPart.mid(separator + 1);
    if (LayoutEntryIsDecimalInteger(number)) {
        m_number = number;
        m_entryName = entryPart.left(separator);
    } else {
        m_entryName = entryPart;
    }
}

QString DacLayoutEntryIdContainer::getLayoutEntryId() const
{
    return CreateDacLayoutEntryId(m_prefix, m_entryName, m_number);
}

QString DacLayoutEntryIdContainer::getPrefix() const
{
    return m_prefix;
}

QString DacLayoutEntryIdContainer::getEntryName() const
{
    return m_entryName;
}

QString DacLayoutEntryIdContainer::getNumber() const
{
    return m_number;
}

bool DacLayoutEntryIdContainer::hasEntryPart() const
{
    return m_hasEntryPart;
}

} // namespace DacUtils
