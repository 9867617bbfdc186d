// The meta objects of the recording and replay objects: their bases, their signals and slots in
// declaration order, and the parts they answer to a cast by name.
#include "Devices/DeviceTestSupport.h"

#include <CommonDRELM/Importer/PdReplayEntryLoader.h>
#include <CommonDRELM/Importer/PdReplayFileLoader.h>
#include <CommonDRELM/Importer/PdReplayImporter.h>
#include <CommonDRELM/PD/PdApplicationPluginController.h>
#include <CommonDRELM/PD/PdDevicePluginController.h>
#include <CommonDRELM/PD/Recording/PdRecorderWorker.h>
#include <CommonDRELM/Widgets/PDRecordingOptionsPopup.h>
#include <CommonDRELM/Widgets/SizeDurationValidator.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMetaMethod>

namespace TrastorTests {
namespace {

QStringList OwnMethods(const QMetaObject &meta)
{
    QStringList names;
    for (int index = meta.methodOffset(); index < meta.methodCount(); ++index)
        names.append(QString::fromLatin1(meta.method(index).methodSignature()));
    return names;
}

TEST(ReplayMetaObjects, BasesAndMethodsComeInTheirDeclaredOrder)
{
    using namespace CommonDRELM;
    const struct
    {
        const QMetaObject &meta;
        const char *base;
        QStringList methods;
    } rows[] = {
        // The layout client controller adds no meta object to the plug-in controller's.
        {PD::PdApplicationPluginController::staticMetaObject,
         "Utilities::ApplicationPlugins::ApplicationPluginController",
         {"onDevicesChanged(QString,QVariant,QVariant)"}},
        {PD::PdDevicePluginController::staticMetaObject,
         "QObject",
         {"applicationEvent(Utilities::ApplicationPlugins::ApplicationPluginController::"
          "ApplicationEvent)"}},
        {PD::Recording::PdRecorderWorker::staticMetaObject,
         "CommonDRELM::Recording::RecorderWorkerInterface",
         {"limitReached()", "finished()", "statusChanged(QString,QString)",
          "statusChanged(QString)", "stop()", "start()", "shutDown()"}},
        {Widgets::SizeDurationValidator::staticMetaObject, "QValidator", {}},
        {Widgets::PDRecordingOptionsPopup::staticMetaObject,
         "Shared::Localization::TranslatableWidget",
         {"finished()", "on_tbApply_clicked()", "on_tbCancel_clicked()",
          "on_edtDurationSize_textChanged(QString)"}},
        {Importer::DeviceReplayDataContainer::staticMetaObject,
         "QObject",
         {"loadingStateChanged(CommonDRELM::Importer::ReplayFileStatus)",
          "fileLoadingProgress(int)", "fileLoadingFailed()", "fileLoadingFinished()",
          "indexBuildingProgress(int)", "indexBuildingFinished()",
          "onStorageLoadStatusChanged(Utilities::StorageMonitor::LoadStatus)",
          "onEntryLoadStorageChanged(bool)", "extractHeaderInformation()"}},
        {Importer::PdReplayEntryLoader::staticMetaObject,
         "QObject",
         {"loaded(bool)", "onLoadStatusChanged(Utilities::DataEntryMonitor::LoadStatus)"}},
        {Importer::PdReplayImporter::staticMetaObject,
         "QObject",
         {"loadingProgressChanged(CommonDRELM::Importer::ReplayFileStatus)",
          "initialQiecValueChanged(int,double)"}},
        {Importer::PdReplayFileLoader::staticMetaObject,
         "CommonDRELM::Importer::DeviceReplayDataContainer",
         {"onThreadMoveRequested(QThread*)"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.meta.className());
        EXPECT_STRNE(row.meta.className(), row.meta.superClass()->className());
        EXPECT_STREQ(row.meta.superClass()->className(), row.base);
        EXPECT_EQ(OwnMethods(row.meta), row.methods);
    }
}

TEST(ReplayMetaObjects, FileLoaderAnswersItsFrameworkPartByName)
{
    CommonDRELM::Importer::PdReplayFileLoader loader;
    EXPECT_EQ(loader.qt_metacast("Utilities::FrameworkVisitor"),
              static_cast<Utilities::FrameworkVisitor *>(&loader));
    EXPECT_NE(static_cast<void *>(static_cast<Utilities::FrameworkVisitor *>(&loader)),
              static_cast<void *>(&loader));
    EXPECT_EQ(loader.qt_metacast("CommonDRELM::Importer::PdReplayFileLoader"), &loader);
    EXPECT_EQ(loader.qt_metacast("CommonDRELM::Importer::DeviceReplayDataContainer"), &loader);
    EXPECT_EQ(loader.qt_metacast("Devices::PdDeviceContextVisitor"), nullptr);
}

TEST(ReplayMetaObjects, ImporterAnswersItsImporterAndFrameworkPartsByName)
{
    CommonDRELM::Importer::PdReplayImporter importer(
        std::make_shared<CommonDRELM::Importer::PdReplayFileLoader>());
    void *const importerPart = importer.qt_metacast("ImporterInterface");
    EXPECT_EQ(importerPart, static_cast<CommonDRELM::Importer::ImporterInterface *>(&importer));
    EXPECT_NE(importerPart, static_cast<void *>(&importer));
    EXPECT_EQ(qobject_cast<CommonDRELM::Importer::ImporterInterface *>(&importer), importerPart);
    EXPECT_EQ(importer.qt_metacast("Utilities::FrameworkVisitor"),
              static_cast<Utilities::FrameworkVisitor *>(&importer));
    EXPECT_EQ(importer.qt_metacast("CommonDRELM::Importer::PdReplayImporter"), &importer);
}

TEST(ReplayMetaObjects, PlugInControllersAnswerTheirVisitorPartsByName)
{
    using Utilities::ApplicationPlugins::ApplicationPluginController;
    ASSERT_TRUE(TrastorTests::ConfigurationRepositoryLoaded());
    const auto context = TrastorTests::NewModulesContext(QStringLiteral("controller_casts"));
    {
        const Utilities::ApplicationPlugins::ApplicationPluginControllerPtr held(
            new CommonDRELM::PD::PdApplicationPluginController(context));
        auto *controller =
            static_cast<CommonDRELM::PD::PdApplicationPluginController *>(held.get());
        void *const visitorPart = controller->qt_metacast("Utilities::GuiContextVisitor");
        EXPECT_EQ(visitorPart, static_cast<Utilities::GuiContextVisitor *>(controller));
        EXPECT_NE(visitorPart, static_cast<void *>(controller));
        EXPECT_EQ(qobject_cast<Utilities::GuiContextVisitor *>(held.get()), visitorPart);
        // The framework's own casts still find the controller.
        EXPECT_EQ(qobject_cast<ApplicationPluginController *>(held.get()), held.get());
        EXPECT_EQ(controller->qt_metacast("CommonDRELM::PD::PdApplicationPluginController"),
                  controller);
        EXPECT_EQ(controller->qt_metacast("Devices::PdDeviceContextVisitor"), nullptr);
    }
    CommonDRELM::PD::PdDevicePluginController device(context, QStringLiteral("F1"));
    void *const devicePart = device.qt_metacast("Devices::PdDeviceContextVisitor");
    EXPECT_EQ(devicePart, static_cast<CommonDRELM::Devices::PdDeviceContextVisitor *>(&device));
    EXPECT_NE(devicePart, static_cast<void *>(&device));
    EXPECT_EQ(qobject_cast<CommonDRELM::Devices::PdDeviceContextVisitor *>(&device), devicePart);
    EXPECT_EQ(device.qt_metacast("CommonDRELM::PD::PdDevicePluginController"), &device);
    EXPECT_EQ(device.qt_metacast("Utilities::GuiContextVisitor"), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(ReplayMetaObjects, LoadStatusesReachQueuedSlotsWithoutARegistrationOfTheCaller)
{
    // Each case runs in a process of its own: nothing else has registered the types.
    CommonDRELM::Importer::PdReplayFileLoader loader;
    CommonDRELM::Importer::PdReplayEntryLoader entry(
        QStringLiteral("{uuid}"), QStringLiteral("pd_replay_header"), QStringLiteral("name"),
        CommonDRELM::Importer::PdReplayEntryLoader::FileSpecific);
    for (const char *type :
         {"Utilities::StorageMonitor::LoadStatus", "Utilities::DataEntryMonitor::LoadStatus"}) {
        EXPECT_NE(QMetaType::type(type), QMetaType::UnknownType) << type;
    }
    // A queued call finds its argument type by name.
    EXPECT_TRUE(QMetaObject::invokeMethod(
        &loader, "onStorageLoadStatusChanged", Qt::QueuedConnection,
        Q_ARG(Utilities::StorageMonitor::LoadStatus, Utilities::StorageMonitor::LoadStatus(0))));
    EXPECT_TRUE(QMetaObject::invokeMethod(&entry, "onLoadStatusChanged", Qt::QueuedConnection,
                                          Q_ARG(Utilities::DataEntryMonitor::LoadStatus,
                                                Utilities::DataEntryMonitor::LoadStatus(0))));
    QCoreApplication::processEvents();
}

} // namespace
} // namespace TrastorTests
