/*
 * Fills the appendix section of a report with fixed, translated texts. generateDetail turns a
 * static table into report parameters, one per entry, and adds a data source whose single row
 * repeats the introductory text and carries no plot. The texts are stored untranslated and looked
 * up when the section is generated, so they follow the translators installed at that moment.
 * clearData empties the rows while every generateDetail call appends one, so a second run needs
 * clearData in between to end up with one row again.
 */
#include "AppendixSectionGenerator.h"

#include <NCReport.h>

#include <QCoreApplication>

namespace ReportGeneration::Generators {

namespace {

// Marks a text for extraction and expands to the bare literal; nothing is translated here. The
// table is initialised before a translator can be installed, so the lookup waits for
// generateDetail. The context must equal AppendixContext character for character, or that lookup
// finds no translation.
#define APPENDIX_TEXT(text)                                                                        \
    QT_TRANSLATE_NOOP("ReportGeneration::Generators::AppendixSectionGenerator", text)

const char AppendixContext[] = "ReportGeneration::Generators::AppendixSectionGenerator";

// Parameter suffix and text, in the order they are added.
const struct
{
    // Appended unchanged to the section ID: with the ID "A", the suffix "T4.1/5.1" becomes the
    // parameter "AT4.1/5.1". Suffixes must be unique, as two equal ones would use the same
    // parameter name.
    const char *suffix;
    const char *text;
} AppendixTexts[] = {
    {"StartCaption",
     APPENDIX_TEXT("Recommendations for test results (10-35KV distribution cable)")},
    {"Start", APPENDIX_TEXT("The reference critical partial discharge of typical crosslinked "
                            "polyethylene (XLPE) and oil paper insulated (PILC) cables depending "
                            "on service age is listed here as reference.")},
    {"XpleCaption", APPENDIX_TEXT("Crosslinked Polyethylene (XLPE)")},
    {"Xple1",
     APPENDIX_TEXT(
         "New delivery and delivery within 1 years of the cable line: The maximum test voltage is "
         "2*U0. Joint partial discharge of more than 300pC or the cable itself over 100pC should "
         "be timely replaced. The terminal when more than 3000pC are detected, should be timely "
         "replaced.<br>The cable lines that have been delivered for more than 1 year: The maximum "
         "test voltage is 1.7*U0. Joint partial discharge of more than 500pC or the cable itself "
         "over 100pC should be replaced in time. The terminal should be replaced in time when the "
         "terminal exceeds 5000pC.")},
    {"PilcCaption", APPENDIX_TEXT("Oil Paper Insulated (PILC)")},
    {"Pilc1",
     APPENDIX_TEXT(
         "New delivery and delivery within 1 years of the cable line: The maximum test voltage is "
         "2*U0. Joint partial discharge more than 2000pC or the cable itself over 1000pC should be "
         "timely replaced. The terminal when more than 3000pC are detected, should be timely "
         "replaced.<br>The cable lines that have been delivered for more than 1 year: The maximum "
         "test voltage is1.7*U0. Joint partial discharge of more than 2000pC or the cable itself "
         "over 1000pC should be replaced in time. The terminal should be replaced in time when the "
         "terminal exceeds 5000pC.")},
    {"T1.1", APPENDIX_TEXT("Type of cable and its accessories")},
    {"T1.2", APPENDIX_TEXT("Service life")},
    {"T1.3", APPENDIX_TEXT("Reference critical value")},
    {"T2.1", APPENDIX_TEXT("Cable body (XLPE)")},
    {"T3.1", APPENDIX_TEXT("Cable body (PILC)")},
    {"T4.1/5.1", APPENDIX_TEXT("Joint (XLPE-XLPE)")},
    {"T4.2", APPENDIX_TEXT("Within 1 years")},
    {"T5.2", APPENDIX_TEXT("More than 1 years")},
    {"T6.1/7.1", APPENDIX_TEXT("Joint (PILC-PILC)")},
    {"T6.2", APPENDIX_TEXT("Within 1 years")},
    {"T7.2", APPENDIX_TEXT("More than 1 years")},
    {"T8.1/9.1", APPENDIX_TEXT("Joint (XLPE-PILC)")},
    {"T8.2", APPENDIX_TEXT("Within 1 years")},
    {"T9.2", APPENDIX_TEXT("More than 1 years")},
    {"T10.1/11.1", APPENDIX_TEXT("Cable Terminal")},
    {"T10.2", APPENDIX_TEXT("Within 1 years")},
    {"T11.2", APPENDIX_TEXT("More than 1 years")},
};

#undef APPENDIX_TEXT

} // namespace

// The order of the names fixes the column numbers that readColumn tests: 0 is Description, 1 is
// Plot.
AppendixSectionGenerator::AppendixDataSource::AppendixDataSource(const QString &sectionId,
                                                                 QObject *parent)
    : ColumnsDataSource(sectionId, {QStringLiteral("Description"), QStringLiteral("Plot")}, parent)
{}

QVariant AppendixSectionGenerator::AppendixDataSource::readColumn(const AppendixSourceData &row,
                                                                  int column, bool *ok) const
{
    // The row of this section has a null plot, so reading the Plot column makes DiagramPlotValue
    // set ok to false and return an invalid QVariant.
    return column == 0 ? QVariant(row.description) : ReportDiagrams::DiagramPlotValue(row.plot, ok);
}

AppendixSectionGenerator::AppendixSectionGenerator(NCReport *report,
                                                   ReportInformationSource *informationSource,
                                                   const QString &sectionId, QObject *parent)
    : AbstractSectionGenerator(report, informationSource, sectionId, parent)
    , dataSource(new AppendixDataSource(sectionId, this))
{}

AppendixSectionGenerator::~AppendixSectionGenerator()
{
    // The source is also a child of this object; deleting a QObject takes it out of its parent's
    // list, so it is not deleted a second time.
    delete dataSource;
}

QString AppendixSectionGenerator::getTitle() const
{
    return QCoreApplication::translate(AppendixContext, "Appendix");
}

void AppendixSectionGenerator::clearData()
{
    dataSource->rows.clear();
}

bool AppendixSectionGenerator::generateDetail()
{
    dataSource->setID(getSectionId() + QStringLiteral("DS"));
    for (const auto &text : AppendixTexts)
        getReport()->addParameter(getSectionId() + QString::fromLatin1(text.suffix),
                                  QCoreApplication::translate(AppendixContext, text.text));
    // Index 1 is the "Start" entry, so this row repeats the text of that parameter. An entry
    // inserted ahead of it in the table would silently change the row.
    dataSource->rows.append(
        {QCoreApplication::translate(AppendixContext, AppendixTexts[1].text), nullptr});
    getReport()->addCustomDataSource(dataSource);
    return !getReport()->hasError();
}

} // namespace ReportGeneration::Generators
