#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

class QIODevice;

namespace ReportEngine {

// A report template as data: page options, the declared data sources and the zones with their
// items. Lengths are millimetres, font sizes points. See DESIGN.md for the XML form.
struct TemplateTableCell
{
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    bool fromParameter = false; // else the content is static rich text
    bool bold = false;
    QString content;
};

struct TemplateItem
{
    enum Kind { Field, Text, Graph, Image, Line, Table };
    // Where a field or text takes its content from.
    enum Resource { Static, Parameter, DataSource, SystemVariable };

    Kind kind = Field;
    Resource resource = Static;
    QRectF rect;
    QString content; // parameter, column or variable name; rich text; graph item text
    QString classId;
    QString fontFamily;
    double fontSize = 0; // 0: the template's size
    bool bold = false;
    bool wordWrap = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    QColor color = Qt::black;
    double lineWidth = 0.2;
    QImage image;
    QList<double> columnWidths; // table
    double rowHeight = 0;       // table
    QList<TemplateTableCell> cells;
};

struct TemplateZone
{
    double height = 0;
    QList<TemplateItem> items;
};

struct TemplateDataSource
{
    QString id;
    QString type; // "custom", "txt" or "model"
    QString modelId;
};

struct TemplateDetail
{
    QString id;
    QString dataSource;
    bool newPage = false;
    bool hideIfBlank = false;
    QString groupId;
    TemplateZone groupHeader;
    TemplateZone zone;
    TemplateZone groupFooter;
};

struct ReportTemplate
{
    QString name;
    QSizeF pageSize{210.0, 297.0};
    double topMargin = 10, bottomMargin = 10, leftMargin = 10, rightMargin = 10;
    QString fontFamily = QStringLiteral("Arial");
    double fontSize = 10;
    QColor background = Qt::white;
    QList<TemplateDataSource> dataSources;
    TemplateZone pageHeader;
    TemplateZone pageFooter;
    TemplateZone reportHeader;
    QList<TemplateDetail> details;

    const TemplateDataSource *dataSource(const QString &id) const;

    // Parses a template. A template is data only: any element or data-source kind outside the
    // format (scripts, queries, file references) refuses it; so does malformed XML. On failure
    // the result is false and error says what and on which line.
    static bool Parse(QIODevice &device, ReportTemplate &result, QString &error);
};

} // namespace ReportEngine
