/*
 * Declares the in-memory builder of a sequence, which holds name, metadata, variables, starting
 * step and the list of step builders until createJsonObject() writes them out. The setters store
 * what they are given without checking it against the steps, so the starting step may be set
 * before the step of that name is added. Builder and steps query refer to each other, strongly in
 * one direction and weakly in the other.
 */
#pragma once

#include <Ambrisk/Sequences/Interfaces/SequenceBuilderInterface.h>

#include <QList>

namespace Ambrisk::Sequences::utils {

// A sequence built in memory: its steps in the order of addition. Always owned through a
// shared pointer.
class SequenceBuilderProvider : public Interfaces::SequenceBuilderInterface,
                                public std::enable_shared_from_this<SequenceBuilderProvider>
{
public:
    explicit SequenceBuilderProvider(const QString &name);
    ~SequenceBuilderProvider() override;

    QString getName() const override;
    QVariant getMetadata(const QString &key) const override;
    QString getStartingStep() const override;
    QVariantMap getVariables() const override;
    // Null before the first addStep.
    Interfaces::SequenceStepsQueryInterface::Ptr getStepsQueryInterface() override;
    Interfaces::SequenceStepsQueryInterface::Ptr getStepsQueryInterface() const override;

    // Gives null on a name already in use, or when createStepType is set and no step type can be
    // made for typeName.
    Interfaces::StepBuilderInterface::Ptr addStep(const QString &stepName, const QString &typeName,
                                                  const bool &createStepType) override;
    Interfaces::StepBuilderInterface::Ptr getStep(const QString &stepName) const override;
    bool removeStep(const QString &stepName) override;
    void setName(const QString &name) override;
    void setMetadata(const QVariantMap &metadata) override;
    void setMetadataValue(const QString &key, const QVariant &value) override;
    QVariantMap getMetadata() const override;
    void setVariables(const QVariantMap &variables) override;
    void setVariable(const QString &name, const QVariant &value) override;
    QString getId() const override;
    void setStartingStep(const QString &stepName) override;
    QJsonObject createJsonObject() const override;
    QStringList getStepNames() const override;

    // Not part of the interface: the steps query needs the whole list for its count and its access
    // by position, and therefore holds this concrete class.
    QList<Interfaces::StepBuilderInterface::Ptr> getStepBuilders() const;

private:
    QString m_name;
    QString m_id;
    QVariantMap m_metadata;
    QString m_startingStep;
    QVariantMap m_variables;
    // Owned here, while the query holds the builder weakly; a strong pointer back would form a
    // cycle and neither would be freed.
    Interfaces::SequenceStepsQueryInterface::Ptr m_stepsQuery;
    QList<Interfaces::StepBuilderInterface::Ptr> m_steps;
};

} // namespace Ambrisk::Sequences::utils
