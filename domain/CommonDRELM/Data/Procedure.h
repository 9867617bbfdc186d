#pragma once

#include <CommonDRELM/Export.h>

#include <Shared/GuiContexts/ReaderInterface.h>

#include <Utilities/FrameworkVisitor.h>

#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>

namespace Utilities {
class GuiContextVisitor;
}
namespace Utilities::Conversion {
class NamedConverter;
}

namespace CommonDRELM::Data {

// The test voltages of a running procedure, one per shot, with a cursor on the current shot.
// The position past the last shot means there is no current shot.
class TRASTOR_EXPORT Procedure : public Utilities::FrameworkVisitor
{
public:
    enum Navigation : int { Next = 0, Previous = 1, ToStart = 2, ToEnd = 3 };

    Procedure();
    Procedure(const Procedure &other);
    Procedure &operator=(const Procedure &other);
    ~Procedure() override;

    // Voltages are formatted and parsed through the named unit specification of the context.
    bool initialize(const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &reader,
                    const QString &converterName);
    bool isValid() const;

    // Absolute procedures take the steps as volts; relative ones multiply them by U0 of the
    // catalogue's current cable. Starts again at the first shot; true when there are shots.
    bool refreshCompleteProcedure(const QString &procedureType, const QVector<double> &steps);
    bool selectNewShot(const Navigation &navigation);
    // Inserts a positive voltage after the current shot and makes it current.
    bool insertNewShot(const QVariant &value, const QString &valueType);

    int getNumberOfShots() const;
    int getCurrentShotIndex() const;
    double getCurrentShotValueAsDouble() const;
    QString getCurrentShotValue() const;
    bool hasNextShot() const;
    double getNextShotValueAsDouble() const;
    QString getNextShotValue() const;
    bool hasPreviousShot() const;
    double getPreviousShotValueAsDouble() const;
    QString getPreviousShotValue() const;
    QString getVoltageValueAsString(const double &voltage) const;

private:
    void appendRelativeSteps(const QVector<double> &steps);

    std::shared_ptr<Utilities::GuiContextVisitor> m_contextVisitor;
    std::shared_ptr<Utilities::Conversion::NamedConverter> m_converter;
    QVector<double> m_shots;
    int m_position = 0;
};

} // namespace CommonDRELM::Data
