#pragma once

#include "DacAnalysisContext.h"

#include <Utilities/GuiContextVisitor.h>

#include <QObject>

#include <memory>

namespace Utilities {
class NotificationWrapper;
}

namespace Analysis {

// Tells the objects of an analysis instance that the viewed cable core or the selected shot
// changed, on every write of the instance's attribute.
class DacAnalysisContextNotifier : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    void currentCableCoreNameChanged(QString coreName);
    void currentShotChanged(QString uuid);
};

// The way of every object of an analysis instance to the instance's published context (found
// once, at construction), its GUI context (the modules context below "dac", "analysis",
// "instances", name) and its selections.
class DacAnalysisContextVisitor : public Utilities::GuiContextVisitor
{
public:
    DacAnalysisContextVisitor(const Shared::GuiContexts::ReaderInterface::ConstPtr &reader,
                              const QString &analysisName);
    ~DacAnalysisContextVisitor() override;

    DacAnalysisContextConstPtr getAnalysisContext() const;
    bool hasAnalysisContext() const;
    Utilities::GuiContextVisitor getAnalysisGuiContextVisitor() const;
    QString getCurrentCableCoreName() const;
    QString getSelectedShotUuid() const;
    QString getSelectedTdrCalibrationUuid() const;
    DacAnalysisContextNotifier *getNotifier();
    // The instance name and the path of its "ctx" attribute.
    QString getAnalysisReference() const;
    QString getAnalysisContextPath() const;

private:
    QString instanceAttribute(const char *name) const;
    std::shared_ptr<Utilities::NotificationWrapper>
    watch(const char *name, void (DacAnalysisContextNotifier::*signal)(QString));

    QString analysisName;
    QString instancePath;
    QString contextAttributePath;
    DacAnalysisContextNotifier notifier;
    DacAnalysisContextConstPtr analysisContext;
    Utilities::GuiContextVisitor analysisGuiContextVisitor;
    std::shared_ptr<Utilities::NotificationWrapper> cableCoreNameWatcher;
    std::shared_ptr<Utilities::NotificationWrapper> selectedShotWatcher;
};

} // namespace Analysis
