/*
 * Keeps the list of test voltages of a procedure and moves a cursor through it. initialize must
 * come first: without the context visitor refreshCompleteProcedure gives up, and without the
 * converter text can be neither parsed nor formatted. refreshCompleteProcedure then fills the
 * list, either directly or through the U0 of the current cable, and selectNewShot and
 * insertNewShot move the cursor or extend the list. The cursor runs from 0 to the number of shots
 * inclusive; at that far end there is no current shot and its value reads as -1.0.
 */
#include "Procedure.h"

#include <CommonDRELM/DAC/DacEnumerations.h>
#include <CommonDRELM/DAC/DataEntryLookup.h>
#include <CommonDRELM/Entries/Cable/CablePropertyNames.h>
#include <CommonDRELM/Entries/Cable/CableV1.h>
#include <CommonDRELM/ParsedElementValue.h>

#include <Shared/GuiContexts/Type.h>
#include <Shared/Logging/Log.h>

#include <Utilities/Conversion/NamedConverter.h>
#include <Utilities/DataEntryMonitor.h>
#include <Utilities/GuiContextVisitor.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementInterface.h>
#include <Bramlet/AppData/Interfaces/DataElementQueryInterface.h>

#include <QCoreApplication>
#include <QDebug>
#include <QLocale>

#include <cmath>

namespace CommonDRELM::Data {

Procedure::Procedure() = default;

// A copy has its own list and cursor but shares the context visitor and the converter through
// their shared pointers.
Procedure::Procedure(const Procedure &other) = default;

Procedure &Procedure::operator=(const Procedure &other) = default;

Procedure::~Procedure() = default;

bool Procedure::initialize(
    const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &reader,
    const QString &converterName)
{
    m_contextVisitor = std::make_shared<Utilities::GuiContextVisitor>(reader);
    m_converter = std::make_shared<Utilities::Conversion::NamedConverter>(
        reader, converterName,
        [] {
            // The language is looked up when the converter calls this function, not at
            // initialization. Without an application object, or when the property is not set, a
            // default QLocale results.
            return QCoreApplication::instance()
                       ? QCoreApplication::instance()->property("current_language").value<QLocale>()
                       : QLocale();
        },
        QPair<QString, QVariant>(QStringLiteral("bestFit"), QVariant()), nullptr);
    return true;
}

bool Procedure::isValid() const
{
    return m_converter != nullptr;
}

bool Procedure::refreshCompleteProcedure(const QString &procedureType, const QVector<double> &steps)
{
    if (!m_contextVisitor)
        return false;
    // From here on the old list is gone: an unknown type or a missing cable leaves it empty, and
    // the method returns false.
    m_shots.clear();
    switch (DAC::utils::ConvertStringToDacProcedureType(procedureType)) {
    case DAC::AbsoluteVoltageLevel:
        MODULE_LOG().debug()
            << "Procedure::refreshCompleteProcedure() found absolute procedure with "
            << steps.size() << " steps";
        m_shots = steps;
        break;
    case DAC::RelativeVoltageLevel:
        appendRelativeSteps(steps);
        break;
    default:
        MODULE_LOG().warning()
            << "Procedure::refreshCompleteProcedure() received unknown procedure type="
            << procedureType;
        break;
    }
    m_position = 0;
    return !m_shots.isEmpty();
}

// Adds nothing unless the cable is found and its U0 reads as a number; the caller sees that as an
// empty list.
void Procedure::appendRelativeSteps(const QVector<double> &steps)
{
    QString uuid;
    if (const auto appConfig = getAppConfig()) {
        QVariant value;
        if (appConfig->getAttributesQueryInterface()->readAttributeValue(
                m_contextVisitor->getAttributePath(
                    Shared::GuiContexts::Modules,
                    QStringList{QStringLiteral("catalog"), QStringLiteral("dac"),
                                QStringLiteral("cable"), QStringLiteral("current")}),
                value, QMetaType::UnknownType))
            uuid = value.toString();
    }
    const auto monitor = std::make_shared<Utilities::DataEntryMonitor>(QString());
    monitor->initializeEntryMonitor(Entries::Cable::CableV1::Category(),
                                    CommonDRELM::StorageEntryName, nullptr);
    // The catalogue holds its cables by base pointer.
    const Entries::Cable::CableV1ConstPtr cable =
        ParsedElementValue<Entries::Cable::CableV1>(monitor->getElement(uuid));
    monitor->uninitializeEntryMonitor();
    if (!cable) {
        MODULE_LOG().warning()
            << "Procedure::refreshCompleteProcedure() failed to retrieve cable with uuid=" << uuid;
        return;
    }
    bool ok = false;
    const double u0 = cable->variant(Entries::Cable::CablePropertyNames::U0).toDouble(&ok);
    if (!ok) {
        MODULE_LOG().warning()
            << "Procedure::refreshCompleteProcedure() failed to retrieve u0 from the cable";
        return;
    }
    MODULE_LOG().debug() << "Procedure::refreshCompleteProcedure() found relative procedure with "
                         << steps.size() << "steps";
    // With a U0 of 12000, the steps 0.5 and 1.7 become 6000 and 20400.
    for (const double step : steps)
        m_shots.append(u0 * step);
}

bool Procedure::selectNewShot(const Navigation &navigation)
{
    switch (navigation) {
    case Next:
        // Next may leave the last shot: with three shots, position 2 moves to 3, which means no
        // current shot, and a further call fails.
        if (m_position >= m_shots.size())
            return false;
        ++m_position;
        return true;
    case Previous:
        if (m_position == 0)
            return false;
        --m_position;
        return true;
    case ToStart:
        if (m_shots.isEmpty())
            return false;
        m_position = 0;
        return true;
    case ToEnd:
        if (m_shots.isEmpty())
            return false;
        // One past the last shot, not the last shot itself; Previous leads from there to the last
        // one.
        m_position = m_shots.size();
        return true;
    }
    return true;
}

bool Procedure::insertNewShot(const QVariant &value, const QString &valueType)
{
    Q_UNUSED(valueType)
    double voltage = -1.0;
    bool valid = false;
    if (value.canConvert<QString>()) {
        // Without a converter the voltage stays at -1.0, which the check below refuses.
        voltage = m_converter ? m_converter->parseString(value.toString(), -1.0, nullptr) : -1.0;
        valid = true;
    } else if (value.canConvert<double>()) {
        voltage = value.toDouble(&valid);
    }
    // NaN is no voltage either.
    if (!valid || !std::isfinite(voltage) || voltage <= 0) {
        QString printed;
        QDebug(&printed).nospace() << value;
        MODULE_LOG().debug() << "Procedure::insertNewShot() the provided value=" << printed
                             << " is not a valid voltage value";
        return false;
    }
    // Covers the empty list and the position past the end; in both cases the cursor lands on the
    // new last shot.
    if (m_position >= m_shots.size()) {
        m_shots.append(voltage);
        m_position = m_shots.size() - 1;
    } else {
        // With the shots 10 and 20 and the cursor on 10, inserting 15 gives 10, 15, 20 and moves
        // the cursor to 15. The place depends on the cursor alone, not on the size of the voltage.
        m_shots.insert(m_position + 1, voltage);
        ++m_position;
    }
    return true;
}

int Procedure::getNumberOfShots() const
{
    return m_shots.size();
}

int Procedure::getCurrentShotIndex() const
{
    return m_position;
}

double Procedure::getCurrentShotValueAsDouble() const
{
    return m_position < m_shots.size() ? m_shots.at(m_position) : -1.0;
}

QString Procedure::getCurrentShotValue() const
{
    // A negative value stands for no shot here, so it gives an empty string and not a formatted
    // -1.
    const double voltage = getCurrentShotValueAsDouble();
    return voltage < 0 ? QString() : getVoltageValueAsString(voltage);
}

bool Procedure::hasNextShot() const
{
    return m_position + 1 < m_shots.size();
}

double Procedure::getNextShotValueAsDouble() const
{
    return hasNextShot() ? m_shots.at(m_position + 1) : -1.0;
}

QString Procedure::getNextShotValue() const
{
    return hasNextShot() ? getVoltageValueAsString(getNextShotValueAsDouble()) : QString();
}

bool Procedure::hasPreviousShot() const
{
    return m_position != 0;
}

double Procedure::getPreviousShotValueAsDouble() const
{
    // At the position past the end this is the last shot: with three shots and position 3, index 2
    // is read.
    return m_position != 0 && m_position <= m_shots.size() ? m_shots.at(m_position - 1) : -1.0;
}

QString Procedure::getPreviousShotValue() const
{
    return m_position != 0 ? getVoltageValueAsString(getPreviousShotValueAsDouble()) : QString();
}

QString Procedure::getVoltageValueAsString(const double &voltage) const
{
    return m_converter ? m_converter->convertValue(voltage) : QString();
}

} // namespace CommonDRELM::Data
