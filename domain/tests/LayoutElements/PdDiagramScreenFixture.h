#pragma once

// The PD diagram elements on device "D1", channel "2", with the diagram module loaded through its
// exports for the test's GUI context and a specification folder of the test's own. Every
// specification writes its identification and all placeholders into its title, separated by
// "|", so that a test reads back what the element handed over.
#include "LayoutElements/PdScreenFixture.h"

#include <Shared/Diagrams/Interfaces/DiagramRepositoryInterface.h>
#include <Shared/GuiContexts/GuiContexts.h>

#include "Testing/Modules.h"

#include <qwt_plot.h>
#include <qwt_text.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLayout>
#include <QTemporaryDir>

namespace PdScreenTests {

inline const QStringList &DiagramSpecificationIds()
{
    static const QStringList ids{
        "DrelmPatternDiagram", "DrelmUhfPatternDiagram", "DrelmOverflowPatternDiagram",
        "DrelmPulsesDiagram",  "DrelmUhfPulsesDiagram",  "DrelmQtUtDiagram",
        "DrelmQtUtUhfDiagram", "DrelmQUDiagram",         "DrelmQUUhfDiagram"};
    return ids;
}

inline const QStringList &DiagramPlaceholders()
{
    static const QStringList placeholders{"%CHANNELREFERENCE%", "%DEVICEREFERENCE%",
                                          "%DEVICECURRENTVOLTAGEPATH%", "%TRIGGER_LEVEL_UPDATE%",
                                          "%RULER_LOCK_PATH%"};
    return placeholders;
}

class PdDiagramScreen : public PdScreen
{
protected:
    // Loads the diagram module for the context with the specifications of the folder.
    void loadDiagramModuleWith(const QString &folder)
    {
        publish(
            {{TrastorTests::JoinPath(context->getGuiContextByType(Shared::GuiContexts::Settings) +
                                     QStringList{"diagram-specification-directories"}),
              folder}});
        const auto load = Testing::ModuleLoader(QStringLiteral("Sorvind"));
        ASSERT_TRUE(load);
        ASSERT_TRUE(load(context, QStringLiteral("Sorvind"), &diagramModule));
    }
    // Loads the diagram module for the context with the test's specifications.
    void loadDiagramModule()
    {
        ASSERT_TRUE(specifications.isValid());
        QJsonObject diagrams;
        const QJsonObject axis{{"scalings", QJsonArray{"linear"}},
                               {"provider", QJsonArray{"automatic"}}};
        for (const QString &id : DiagramSpecificationIds())
            diagrams.insert(
                id, QJsonObject{
                        {"title",
                         QJsonObject{
                             {QLocale::c().name(),
                              (QStringList(id) + DiagramPlaceholders()).join(QLatin1Char('|'))}}},
                        {"axis", QJsonObject{{"left", axis}, {"right", axis}, {"bottom", axis}}},
                        {"series",
                         QJsonObject{
                             {"s", QJsonObject{{"x_axis", "bottom"},
                                               {"y_axis", "left"},
                                               {"data", QJsonObject{{"provider",
                                                                     "artificialsinewave"}}}}}}}});
        QFile file(specifications.filePath("pd.diagram"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(diagrams).toJson());
        file.close();
        loadDiagramModuleWith(specifications.path());
    }

    QString d1(const QStringList &elements) const
    {
        return modules(QStringList{"pd", "devices", "D1"} + elements);
    }
    QString d1Evaluation(const QStringList &elements) const
    {
        return modules(QStringList{"pd", "evaluation", "devices", "D1", "channels", "2"} +
                       elements);
    }
    QString instance(const QString &specification, const QStringList &elements) const
    {
        return modules(QStringList{"diagrams", "instances", specification, "D1_#2"} + elements);
    }
    // The channel's pattern settings as the evaluation keeps them.
    void publishPatternSettings(const bool &bipolar)
    {
        publish({{d1Evaluation({"bipolar"}), bipolar},
                 {d1Evaluation({"pattern_scale_y"}), 100.0},
                 {d1Evaluation({"background_color"}), 3},
                 {d1Evaluation({"pattern_clear"}), QVariant()}});
    }
    void setSource(const QString &source)
    {
        publish({{d1({"tv_channel", "synchronisation_source"}), source}});
    }
    void setD1Uhf()
    {
        publish({{d1({"channels", "2", "channel_information"}),
                  QStringLiteral("index=2|coupling_type=uhf|function_type=pd|hardware=HADC-2")}});
    }

    Shared::Layout::Orientation d1Orientation(const QString &identifier,
                                              const QJsonObject &extra = {}) const
    {
        QJsonObject options{{"device_identification", "D1"}, {"channel_index", "2"}};
        for (auto option = extra.begin(); option != extra.end(); ++option)
            options.insert(option.key(), option.value());
        Shared::Layout::Orientation result = TrastorTests::OrientationWithOptions(options);
        // As the layout client places an element: its instance element names it.
        result.instanceElement.setName(identifier);
        result.elementName = identifier;
        return result;
    }
    template<typename Element>
    std::unique_ptr<Element> shownOnD1(const QString &identifier, const QJsonObject &extra = {})
    {
        auto element = std::make_unique<Element>(context, d1Orientation(identifier, extra));
        element->resize(640, 480);
        element->show();
        EXPECT_TRUE(Testing::WaitUntil([&] { return element->isUiInitialized(); }));
        return element;
    }

    // The plot placed into the named layout of the element; null while there is none.
    static QwtPlot *plotIn(const QWidget &element, const QString &layoutName)
    {
        const auto *layout = element.findChild<QLayout *>(layoutName);
        QWidget *diagram = layout && layout->count() > 0 ? layout->itemAt(0)->widget() : nullptr;
        return diagram ? diagram->findChild<QwtPlot *>() : nullptr;
    }
    // The specification id and the placeholders as the diagram's title shows them.
    static QStringList titleParts(QwtPlot *plot)
    {
        return plot ? plot->title().text().split(QLatin1Char('|')) : QStringList();
    }

    QTemporaryDir specifications;
    Testing::ModulePtr diagramModule;
};

} // namespace PdScreenTests
