#pragma once

#include <QString>

// The identifiers of the report sections; every parameter, column, renderer and data-source
// name of a section starts with its identifier.
namespace ReportGeneration::SectionIds {

inline const QString TestSetup = QStringLiteral("testSetup");
inline const QString TdrCalibration = QStringLiteral("tdrCalibration");
inline const QString PdTestResult = QStringLiteral("pdTestResult");
inline const QString PdLocationMapping = QStringLiteral("pdLocationMapping");
inline const QString DfAnalysis = QStringLiteral("dfAnalysis");
inline const QString Conclusion = QStringLiteral("conclusion");
inline const QString VlfTestResult = QStringLiteral("vlfTestResult");
inline const QString VlfPatternTestResult = QStringLiteral("vlfPatternTestResult");
inline const QString Appendix = QStringLiteral("appendix");

} // namespace ReportGeneration::SectionIds
