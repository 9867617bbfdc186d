// The module's translation catalogues row by row, and the overviews of an opened test following
// the language as the main program switches it.
#include "../LayoutElements/Analysis/AnalysisLayoutTestSupport.h"

#include <Overviews/DacSingleSideAnalysisOverview.h>
#include <Overviews/DacVlfAnalysisOverview.h>

#include <Shared/Localization/TranslationResourceLoader.h>

#include "Testing/Catalogues.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace OverviewTranslationTests {
namespace {

using LayoutElements::Analysis::DacSingleSideAnalysisOverview;
using LayoutElements::Analysis::DacVlfAnalysisOverview;

// The context string is half of the lookup key in a Qt catalogue, so it must match the class name
// with its namespaces exactly. checkLanguages also compares against VlfContext to choose its rows.
const char *const SingleSideContext = "LayoutElements::Analysis::DacSingleSideAnalysisOverview";
const char *const VlfContext = "LayoutElements::Analysis::DacVlfAnalysisOverview";

// A source text and its de_DE, en_US and zh_CN texts; null where a catalogue holds none.
struct OverviewRow
{
    const char *source;
    const char *german;
    const char *english;
    const char *chinese;
};

// The texts that both overviews carry.
const QList<OverviewRow> SharedRows{
    {"Form", "Form", "Form", "Form"},
    {"Overview", "Übersicht", "Overview", "概括"},
    {"Measurements", "Messungen", "Measurements", "测试"},
    {"TDR Calibrations", "TDR Kalibrationen", "TDR Calibrations", "TDR校验"},
    {"Pattern", "Pattern", "Pattern", "图形模式"},
    {"Pulses", "Pulse", "Pulses", "脉冲"},
    {"Reflections", "Reflektionen", "Reflections", "反射"},
    {"Report", "Bericht", "Report", "报告"},
    {"Please select a button to display informations!", "Bitte eine Auswahl treffen!",
     "Please select a button!", "请选择一个按键以显示信息！"},
    {"Waiting for results ...", "Auf Ergebnisse warten ...", "Waiting for results ...",
     "等待結果..."},
    {"flat24IconStyle", "flat24IconStyle", "flat24IconStyle", "flat24IconStyle"},
};

// The null cells for "Vlf" are a check of their own: the catalogue must hold no such text in this
// context. VlfRows does the reverse, with "Vlf" filled and "Details" null. With the eleven shared
// rows this makes 13 rows, or 39 lookups over three locales.
const QList<OverviewRow> SingleSideRows =
    SharedRows + QList<OverviewRow>{{"Details", "Details", "Details", "详细信息"},
                                    {"Vlf", nullptr, nullptr, nullptr}};

const QList<OverviewRow> VlfRows =
    SharedRows + QList<OverviewRow>{{"Vlf", "Vlf", "Vlf", "超低频"},
                                    {"Falling Edge", "Fallende Flanke", "Falling Edge", "下降沿"},
                                    {"Rising Edge", "Steigende Flanke", "Rising Edge", "上升沿"},
                                    {"Details", nullptr, nullptr, nullptr}};

// Asks the catalogues directly, with no widget and no language switch. The two traces put the
// source text beside a failing locale, since the same text is looked up three times.
void CheckCatalogueRows(const char *context, const QList<OverviewRow> &rows)
{
    for (const OverviewRow &row : rows) {
        SCOPED_TRACE(row.source);
        const QList<QPair<QString, const char *>> cells{
            {"de_DE", row.german}, {"en_US", row.english}, {"zh_CN", row.chinese}};
        // A null cell is compared as an empty string, so a text missing from the catalogue has to
        // come back empty. "Details" in VlfContext expects "" for all three locales.
        for (const auto &cell : cells)
            EXPECT_EQ(Testing::CatalogueTranslation("Pellwick", cell.first, context, row.source)
                          .toStdString(),
                      cell.second ? cell.second : "")
                << cell.first.toStdString();
    }
}

TEST(PellwickCatalogues, HoldTheOverviewTextsPerLocaleAndNoneInSpanishOrRussian)
{
    {
        SCOPED_TRACE("single side");
        CheckCatalogueRows(SingleSideContext, SingleSideRows);
    }
    {
        SCOPED_TRACE("VLF");
        CheckCatalogueRows(VlfContext, VlfRows);
    }
    for (const char *locale : {"es_ES", "ru_RU"})
        EXPECT_TRUE(Testing::CatalogueHoldsNoMessages("Pellwick", locale)) << locale;
}

class OverviewTranslationTest : public AnalysisLayoutTests::AnalysisLayoutTest
{
protected:
    // The loader goes before the base class tears down. An invalid QVariant removes a dynamic
    // property, so the application object, which outlives the test, carries no language into the
    // next one.
    void TearDown() override
    {
        m_loader.reset();
        qApp->setProperty("current_language", QVariant());
        AnalysisLayoutTests::AnalysisLayoutTest::TearDown();
    }

    // Switches to the locale as the main program does: through a loader of the module's
    // catalogues, whose change the overviews hear as a language change.
    bool switchTo(const QLocale &locale)
    {
        // Built on the first switch and kept for the later ones, so one loader goes through the
        // whole sequence of languages in a test.
        if (!m_loader)
            m_loader = std::make_unique<Shared::Localization::TranslationResourceLoader>(
                nullptr, QStringList{QStringLiteral(":/Translations")}, QStringLiteral("Pellwick"),
                QStringLiteral("_"), QString());
        return m_loader->changeLanguage(locale);
    }

    // Tries a button first, then a label. An unknown name gives "<missing>" instead of a null
    // access, so the comparison fails with a readable text.
    static QString text(const QWidget &element, const char *name)
    {
        if (const auto *button = element.findChild<QPushButton *>(QLatin1String(name)))
            return button->text();
        const auto *label = element.findChild<QLabel *>(QLatin1String(name));
        return label ? label->text() : QStringLiteral("<missing>");
    }

    // Every language in turn, the widget's texts as the rows give them.
    void checkLanguages(const QWidget &element, const char *context,
                        const QList<QPair<const char *, const char *>> &widgets)
    {
        struct Language
        {
            QLocale locale;
            // Index into the cells German, English, Chinese; -1 stands for a locale without
            // messages, where the source text itself is expected.
            int column;
        };
        // Spanish comes last, after a language with texts of its own. The pending label must go
        // from "Please select a button!" in English back to the longer source text, which shows
        // that the earlier translation was really dropped.
        const QList<Language> languages{{QLocale("de_DE"), 0},
                                        {QLocale("zh_CN"), 2},
                                        {QLocale("en_US"), 1},
                                        {QLocale("es_ES"), -1}};
        const QList<OverviewRow> &rows =
            QLatin1String(context) == QLatin1String(VlfContext) ? VlfRows : SingleSideRows;
        for (const Language &language : languages) {
            SCOPED_TRACE(language.locale.name().toStdString());
            // A locale equal to the system's is passed over, so the set of languages checked
            // depends on the machine.
            if (language.locale == QLocale::system())
                continue;
            // A fatal assertion leaves only this helper; the calling test carries on with its next
            // statement.
            ASSERT_TRUE(switchTo(language.locale));
            for (const auto &widget : widgets) {
                // Compared by content, because equal literals may have different addresses. A
                // widget text without a row stops at the assertion below, before the end iterator
                // is dereferenced.
                const auto row = std::find_if(rows.begin(), rows.end(), [&](const OverviewRow &r) {
                    return QLatin1String(r.source) == QLatin1String(widget.second);
                });
                ASSERT_NE(row, rows.end());
                const char *cells[] = {row->german, row->english, row->chinese};
                const QString expected = language.column < 0
                                             ? QString::fromUtf8(row->source)
                                             : QString::fromUtf8(cells[language.column]);
                // Polled up to the time limit instead of read once, so a widget that takes the new
                // language a little later still passes.
                EXPECT_TRUE(
                    Testing::WaitUntil([&] { return text(element, widget.first) == expected; },
                                       AnalysisLayoutTests::cWaitMilliseconds))
                    << widget.first << ": " << text(element, widget.first).toStdString();
            }
        }
    }

    std::unique_ptr<Shared::Localization::TranslationResourceLoader> m_loader;
};

TEST_F(OverviewTranslationTest, SingleSideOverviewSpeaksTheLanguageChosen)
{
    open(QStringLiteral("dac_mode"), AnalysisLayoutTests::TestCable(1000.0));
    auto element =
        shown<DacSingleSideAnalysisOverview>(QStringLiteral("analysisView"), QSize(898, 620));
    checkLanguages(*element, SingleSideContext,
                   {{"btnOverview", "Overview"},
                    {"btnDetails", "Details"},
                    {"btnReportGeneration", "Report"},
                    {"lblPendingInformation", "Please select a button to display informations!"},
                    {"lblWaitForResults", "Waiting for results ..."}});
    // Read after all the switches. The style key is itself a catalogue row with the same text in
    // each locale, so it must come through unchanged.
    EXPECT_EQ(element->findChild<QPushButton *>("btnOverview")->property("subStyle").toString(),
              "flat24IconStyle");
}

TEST_F(OverviewTranslationTest, VlfOverviewSpeaksTheLanguageChosen)
{
    open(QStringLiteral("vlf_mode"), AnalysisLayoutTests::TestCable(1000.0));
    auto element = shown<DacVlfAnalysisOverview>(QStringLiteral("analysisView"), QSize(898, 620));
    // "Vlf" and the two edge texts have cells only in VlfRows, so this list works only together
    // with VlfContext.
    checkLanguages(*element, VlfContext,
                   {{"btnTrend", "Vlf"},
                    {"btnShots", "Measurements"},
                    {"labelFallingEdge", "Falling Edge"},
                    {"labelRisingEdge", "Rising Edge"}});
}

} // namespace
} // namespace OverviewTranslationTests
