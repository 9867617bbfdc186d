#pragma once

// A shown diagram with tools, and what the tool tests do with it: its settings panel, pictures,
// check boxes and the answered folder dialog.
#include "SorvindTestSupport.h"
#include "TestDiagrams.h"
#include "ToolTestSupport.h"

#include <ToolsProvider/utils/Ruler/Ruler.h>
#include <Widgets/DiagramSettingsWidget.h>
#include <utils/ExportFolder.h>

#include "Testing/Screenshot.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace SorvindTesting {

// A diagram from 0 to 10 (bottom) and 0 to 100 (left) with the given tools, shown on screen.
struct ToolDiagram
{
    // Outlives the diagram: its export widgets make the default folder in the documents.
    TemporaryHome home;
    PublishedTestRepositories published;
    Shared::Diagrams::Interfaces::DiagramInterfacePtr diagram;
    QString id;

    // Series and axes, when given, replace the one series "s" and the two axes.
    ToolDiagram(const QString &name, const std::function<QJsonObject(ToolDiagram &)> &tools,
                const QJsonObject &series = QJsonObject(), const QJsonObject &axes = QJsonObject())
        : id(name)
    {
        QJsonObject json = JsonObjectFromText(R"({
            "title": {"default": "Tools"},
            "axis": {"bottom": {"scalings": ["linear"], "provider": ["fixed"],
                                "options": {"fixed_minimum": "0", "fixed_maximum": "10"}},
                     "left": {"scalings": ["linear"], "provider": ["fixed"],
                              "options": {"fixed_minimum": "0", "fixed_maximum": "100"}}},
            "series": {"s": {"x_axis": "bottom", "y_axis": "left", "data": {"provider": "table"}}}
        })");
        json.insert("tools", tools(*this));
        if (!series.isEmpty())
            json.insert("series", series);
        if (!axes.isEmpty())
            json.insert("axis", axes);
        diagram = published.create(id, json);
        if (auto *widget = WidgetOf(diagram)) {
            widget->resize(600, 450);
            widget->show();
            static_cast<void>(QTest::qWaitForWindowExposed(widget));
            plot()->replot();
        }
    }
    QwtPlot *plot() const { return diagram ? diagram->getPlot() : nullptr; }
    // A path of the diagram's own below the modules path.
    QString path(const QStringList &elements) const
    {
        return published.instancePath(id, QStringList{"test"} + elements);
    }
    QString toolPath(const QStringList &elements) const
    {
        return published.instancePath(id, elements);
    }
    QList<ToolsProvider::utils::Ruler::Ruler *> rulers() const
    {
        QList<ToolsProvider::utils::Ruler::Ruler *> found;
        for (auto *item : plot()->itemList(QwtPlotItem::Rtti_PlotMarker)) {
            if (auto *ruler = dynamic_cast<ToolsProvider::utils::Ruler::Ruler *>(item))
                found << ruler;
        }
        return found;
    }
    template<typename Band> Band *band() const { return plot()->findChild<Band *>(); }
    QPoint pixel(double x, double y) const
    {
        return QPoint(qRound(plot()->transform(QwtPlot::xBottom, x)),
                      qRound(plot()->transform(QwtPlot::yLeft, y)));
    }
    // Drags with the left button on the canvas through the points.
    void drag(const QList<QPoint> &points)
    {
        SorvindTesting::CanvasPointer(plot()->canvas()).drag(points.first(), points.mid(1));
    }
};

inline QVariant Read(const QString &path)
{
    return Testing::ReadAttribute(Testing::AppConfig(), path);
}

// Writes the image of a tool's main view to the test output folder.
inline void SaveShot(QWidget *widget, const QString &name)
{
    const QString file = Testing::ScreenshotFile(QStringLiteral("SorvindTests"), name);
    ASSERT_TRUE(widget->grab().save(file));
    EXPECT_GT(QFileInfo(file).size(), 0);
}

// Opens the diagram's settings panel with its settings button.
inline Widgets::DiagramSettingsWidget *OpenSettingsPanel(const ToolDiagram &test)
{
    auto *settings = WidgetOf(test.diagram)->findChild<QToolButton *>("btnToolSettings");
    if (!settings)
        return nullptr;
    QTest::mouseClick(settings, Qt::LeftButton);
    auto *panel = settings->findChild<Widgets::DiagramSettingsWidget *>();
    if (panel)
        static_cast<void>(QTest::qWaitForWindowExposed(panel->window()));
    return panel;
}

// Pixels of exactly the colour.
inline int CountPixels(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y).rgb() == colour.rgb() ? 1 : 0;
    }
    return count;
}

// Clicks a check box of a shown panel as the user does.
inline void ClickBox(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box->height() / 2));
}

// Answers the export folder dialog for the time of a test and records the folder each dialog
// started in.
class AnsweredFolderDialog
{
public:
    explicit AnsweredFolderDialog(const std::function<QString()> &answer)
    {
        const auto starts = m_starts;
        ::utils::SetDirectoryChooser([answer, starts](const QString &, const QString &start) {
            *starts << start;
            return answer();
        });
    }
    ~AnsweredFolderDialog() { ::utils::SetDirectoryChooser({}); }
    AnsweredFolderDialog(const AnsweredFolderDialog &) = delete;
    AnsweredFolderDialog &operator=(const AnsweredFolderDialog &) = delete;

    QStringList starts() const { return *m_starts; }

private:
    std::shared_ptr<QStringList> m_starts = std::make_shared<QStringList>();
};

// Answers the save dialog of the screenshot tool for the time of a test and records the folder
// each dialog started in.
class AnsweredSaveDialog
{
public:
    explicit AnsweredSaveDialog(const std::function<QString()> &answer)
    {
        const auto starts = m_starts;
        ::utils::SetSaveFileChooser(
            [answer, starts](const QString &, const QString &start, const QString &) {
                *starts << start;
                return answer();
            });
    }
    ~AnsweredSaveDialog() { ::utils::SetSaveFileChooser({}); }
    AnsweredSaveDialog(const AnsweredSaveDialog &) = delete;
    AnsweredSaveDialog &operator=(const AnsweredSaveDialog &) = delete;

    QStringList starts() const { return *m_starts; }

private:
    std::shared_ptr<QStringList> m_starts = std::make_shared<QStringList>();
};

} // namespace SorvindTesting
