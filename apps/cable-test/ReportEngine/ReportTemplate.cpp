/*
 * Turns an XML report template into a ReportTemplate in one forward pass, and looks up data
 * sources by id in the result. Parse hands the device to a parser made for that call, whose read
 * functions follow the nesting of the elements and share one stream reader and one error text.
 * They depend on the reader's position: attributes are taken while it stands on a start element,
 * and a function that succeeds leaves it at the end of its element, where the caller's loop looks
 * for the next sibling. A failure puts the reader itself into error, which ends the loops at every
 * level. The data sources named by details are matched last, once the document is read.
 */
#include "ReportTemplate.h"

#include <QIODevice>
#include <QXmlStreamReader>

namespace ReportEngine {

namespace {

// Reads the template with one reader; the first failure stops the reading and is kept.
class TemplateParser
{
public:
    explicit TemplateParser(QIODevice &device) : m_xml(&device) {}

    bool parse(ReportTemplate &result, QString &error);

private:
    // Does not leave the calling function: the statements after a call still run, but on a reader
    // in error, where readElementText gives an empty string and readNextStartElement gives false.
    // Later failures in the same pass keep the first text and its line.
    void fail(const QString &text)
    {
        if (m_error.isEmpty())
            m_error = QStringLiteral("line %1: %2").arg(m_xml.lineNumber()).arg(text);
        m_xml.raiseError(text);
    }
    // The reader is asked too, because malformed XML sets its error without passing through fail.
    bool ok() const { return m_error.isEmpty() && !m_xml.hasError(); }

    // A missing or empty attribute gives the fallback; text that does not convert fails the parse
    // and gives 0. Call it before reading on, while the element's attributes are current.
    double number(const QString &attribute, double fallback = 0)
    {
        const QStringRef text = m_xml.attributes().value(attribute);
        if (text.isEmpty())
            return fallback;
        bool converted = false;
        const double value = text.toDouble(&converted);
        if (!converted)
            fail(QStringLiteral("attribute %1 is no number").arg(attribute));
        return value;
    }
    QString text(const QString &attribute) const
    {
        return m_xml.attributes().value(attribute).toString();
    }
    // Exactly "true" counts, so "1", "TRUE" and a missing attribute all give false.
    bool flag(const QString &attribute) const
    {
        return m_xml.attributes().value(attribute) == QLatin1String("true");
    }

    void readOptions(ReportTemplate &result);
    void readDataSources(ReportTemplate &result);
    void readZone(TemplateZone &zone);
    void readItems(QList<TemplateItem> &items);
    void readItem(TemplateItem &item);
    void readTable(TemplateItem &item);
    void readDetails(ReportTemplate &result);
    void readDetail(TemplateDetail &detail);
    void readGroup(TemplateDetail &detail);
    void skipEmpty();

    QXmlStreamReader m_xml;
    // Empty as long as nothing has failed; parse derives its return value from this alone.
    QString m_error;
};

// Clears the result first, so nothing of an earlier template remains in it. When it returns false,
// the result may hold the part read before the failure.
bool TemplateParser::parse(ReportTemplate &result, QString &error)
{
    result = ReportTemplate();
    if (!m_xml.readNextStartElement() || m_xml.name() != QLatin1String("NCReport")) {
        fail(QStringLiteral("no report definition"));
    } else {
        result.name = text(QStringLiteral("name"));
        while (ok() && m_xml.readNextStartElement()) {
            // Refers to the reader's own buffer and is good only until the reader moves on, so it
            // is not used after a branch has read its element.
            const QStringRef name = m_xml.name();
            if (name == QLatin1String("options"))
                readOptions(result);
            else if (name == QLatin1String("datasources"))
                readDataSources(result);
            else if (name == QLatin1String("variables"))
                skipEmpty();
            else if (name == QLatin1String("pageheader"))
                readZone(result.pageHeader);
            else if (name == QLatin1String("pagefooter"))
                readZone(result.pageFooter);
            else if (name == QLatin1String("reportheader"))
                readZone(result.reportHeader);
            else if (name == QLatin1String("details"))
                readDetails(result);
            else
                fail(QStringLiteral("unknown element %1").arg(name));
        }
    }
    if (ok() && m_xml.hasError())
        fail(m_xml.errorString());
    // Takes over an error the reader found itself, such as a mismatched tag, which has left
    // m_error empty so far.
    if (!ok() && m_error.isEmpty())
        m_error = QStringLiteral("line %1: %2").arg(m_xml.lineNumber()).arg(m_xml.errorString());
    // Checked after the whole document, so a detail may stand before the data source it names. A
    // detail without a datasource attribute fails here as well, since sources with an empty id are
    // refused.
    if (ok()) {
        for (const TemplateDetail &detail : qAsConst(result.details)) {
            if (!result.dataSource(detail.dataSource)) {
                m_error = QStringLiteral("detail %1 names the undeclared data source %2")
                              .arg(detail.id, detail.dataSource);
                break;
            }
        }
    }
    error = m_error;
    return m_error.isEmpty();
}

// Options with other names are read and ignored, unlike unknown elements elsewhere, which fail the
// parse.
void TemplateParser::readOptions(ReportTemplate &result)
{
    while (ok() && m_xml.readNextStartElement()) {
        // Copied, because readElementText moves the reader and the name is still compared and
        // reported after that.
        const QString name = m_xml.name().toString();
        if (name == QLatin1String("pagesize")) {
            result.pageSize =
                QSizeF(number(QStringLiteral("width"), 210), number(QStringLiteral("height"), 297));
            // Moves to the end of pagesize. Without it the next readNextStartElement would meet
            // that end tag, return false and drop the options that follow.
            m_xml.skipCurrentElement();
            continue;
        }
        const QString value = m_xml.readElementText();
        // Stays true for the options kept as text; an empty margin or font size does not convert
        // and fails.
        bool converted = true;
        if (name == QLatin1String("topmargin"))
            result.topMargin = value.toDouble(&converted);
        else if (name == QLatin1String("bottommargin"))
            result.bottomMargin = value.toDouble(&converted);
        else if (name == QLatin1String("leftmargin"))
            result.leftMargin = value.toDouble(&converted);
        else if (name == QLatin1String("rightmargin"))
            result.rightMargin = value.toDouble(&converted);
        else if (name == QLatin1String("fontname"))
            result.fontFamily = value;
        else if (name == QLatin1String("fontsize"))
            result.fontSize = value.toDouble(&converted);
        else if (name == QLatin1String("backcolor"))
            result.background = QColor(value);
        if (!converted)
            fail(QStringLiteral("option %1 is no number").arg(name));
    }
}

void TemplateParser::readDataSources(ReportTemplate &result)
{
    while (ok() && m_xml.readNextStartElement()) {
        if (m_xml.name() != QLatin1String("datasource")) {
            fail(QStringLiteral("unknown element %1").arg(m_xml.name()));
            return;
        }
        TemplateDataSource source;
        source.id = text(QStringLiteral("id"));
        source.type = text(QStringLiteral("type"));
        source.modelId = text(QStringLiteral("modelID"));
        const QString location = text(QStringLiteral("source"));
        // The id is tested first because the other two messages quote it.
        if (source.id.isEmpty())
            fail(QStringLiteral("data source without id"));
        else if (source.type != QLatin1String("custom") && source.type != QLatin1String("txt") &&
                 source.type != QLatin1String("model"))
            fail(QStringLiteral("data source %1 of unsupported type %2")
                     .arg(source.id, source.type));
        else if (location != QLatin1String("static"))
            fail(QStringLiteral("data source %1 refers outside the template").arg(source.id));
        m_xml.readElementText(); // the content names a custom source; a text source has none
        result.dataSources.append(source);
    }
}

// Reads the current element to its end and fails if it has a child element; plain text inside is
// passed over.
void TemplateParser::skipEmpty()
{
    if (m_xml.readNextStartElement())
        fail(QStringLiteral("unknown element %1").arg(m_xml.name()));
}

// The height is an attribute of the zone and has to be read before readItems moves on. If the zone
// element occurs twice, the later height holds and the items are added to the earlier ones.
void TemplateParser::readZone(TemplateZone &zone)
{
    zone.height = number(QStringLiteral("height"));
    readItems(zone.items);
}

void TemplateParser::readItems(QList<TemplateItem> &items)
{
    while (ok() && m_xml.readNextStartElement()) {
        TemplateItem item;
        readItem(item);
        // An item that failed halfway is not kept.
        if (ok())
            items.append(item);
    }
}

// Reads the attributes common to the kinds first, then lets the element name decide how the rest
// is read. Each branch has to use up the element, or readItems would lose its place.
void TemplateParser::readItem(TemplateItem &item)
{
    const QString name = m_xml.name().toString();
    item.rect = QRectF(number(QStringLiteral("posX")), number(QStringLiteral("posY")),
                       number(QStringLiteral("width")), number(QStringLiteral("height")));
    item.fontFamily = text(QStringLiteral("fontName"));
    item.fontSize = number(QStringLiteral("fontSize"));
    item.bold = text(QStringLiteral("fontWeight")) == QLatin1String("bold");
    item.wordWrap = flag(QStringLiteral("wordbreak"));
    // Set only when present, so the item otherwise keeps its initial colour.
    if (m_xml.attributes().hasAttribute(QStringLiteral("foreColor")))
        item.color = QColor(text(QStringLiteral("foreColor")));
    const QString align = text(QStringLiteral("alignmentH"));
    // pinToRight wins over alignmentH: "center" together with pinToRight="true" gives right
    // alignment.
    if (align == QLatin1String("right") || flag(QStringLiteral("pinToRight")))
        item.alignment = Qt::AlignRight | Qt::AlignTop;
    else if (align == QLatin1String("center"))
        item.alignment = Qt::AlignHCenter | Qt::AlignTop;

    const QString resource = text(QStringLiteral("resource"));
    if (name == QLatin1String("field") || name == QLatin1String("text")) {
        item.kind = name == QLatin1String("field") ? TemplateItem::Field : TemplateItem::Text;
        // Both kinds accept param; datasource and sysvar are for fields, static for texts. A field
        // with resource "static" therefore fails.
        if (resource == QLatin1String("param"))
            item.resource = TemplateItem::Parameter;
        else if (resource == QLatin1String("datasource") && item.kind == TemplateItem::Field)
            item.resource = TemplateItem::DataSource;
        else if (resource == QLatin1String("sysvar") && item.kind == TemplateItem::Field)
            item.resource = TemplateItem::SystemVariable;
        else if (resource == QLatin1String("static") && item.kind == TemplateItem::Text)
            item.resource = TemplateItem::Static;
        else
            fail(QStringLiteral("%1 with unsupported resource '%2'").arg(name, resource));
        item.content = m_xml.readElementText();
    } else if (name == QLatin1String("graph")) {
        item.kind = TemplateItem::Graph;
        item.classId = text(QStringLiteral("classID"));
        item.content = m_xml.readElementText();
    } else if (name == QLatin1String("image")) {
        item.kind = TemplateItem::Image;
        // fromBase64 skips characters outside its alphabet, so the encoded picture may be broken
        // over several lines.
        const QByteArray data = QByteArray::fromBase64(m_xml.readElementText().toLatin1());
        if (!item.image.loadFromData(data, "PNG"))
            fail(QStringLiteral("image without an embedded PNG picture"));
    } else if (name == QLatin1String("line")) {
        item.kind = TemplateItem::Line;
        // Replaces the posX/posY rectangle with the two end points as top left and bottom right.
        // The size may be negative: from (0, 10) to (20, 0) gives width 20 and height -10.
        // Normalizing the rectangle would turn this line into the other diagonal.
        item.rect =
            QRectF(QPointF(number(QStringLiteral("fromX")), number(QStringLiteral("fromY"))),
                   QPointF(number(QStringLiteral("toX")), number(QStringLiteral("toY"))));
        item.lineWidth = number(QStringLiteral("lineWidth"), 0.2);
        // Comes after foreColor and overrides it for lines.
        if (m_xml.attributes().hasAttribute(QStringLiteral("lineColor")))
            item.color = QColor(text(QStringLiteral("lineColor")));
        skipEmpty();
    } else if (name == QLatin1String("table")) {
        item.kind = TemplateItem::Table;
        readTable(item);
    } else {
        fail(QStringLiteral("unknown item %1").arg(name));
    }
}

void TemplateParser::readTable(TemplateItem &item)
{
    item.rowHeight = number(QStringLiteral("rowHeight"), 6);
    // "10;20;30" makes three columns. An empty part does not convert, so a missing attribute or a
    // trailing semicolon fails.
    for (const QString &width : text(QStringLiteral("columnWidths")).split(QLatin1Char(';'))) {
        bool converted = false;
        item.columnWidths.append(width.toDouble(&converted));
        if (!converted)
            fail(QStringLiteral("table column width is no number"));
    }
    while (ok() && m_xml.readNextStartElement()) {
        if (m_xml.name() != QLatin1String("cell")) {
            fail(QStringLiteral("unknown element %1").arg(m_xml.name()));
            return;
        }
        TemplateTableCell cell;
        // A missing row or col counts as 0, and fractions are cut off: "1.7" becomes 1.
        cell.row = int(number(QStringLiteral("row")));
        cell.column = int(number(QStringLiteral("col")));
        // Spans below 1 are raised to 1, so a cell covers at least its own row.
        cell.rowSpan = qMax(1, int(number(QStringLiteral("rowSpan"), 1)));
        cell.bold = text(QStringLiteral("fontWeight")) == QLatin1String("bold");
        const QString resource = text(QStringLiteral("resource"));
        cell.fromParameter = resource == QLatin1String("param");
        if (!cell.fromParameter && resource != QLatin1String("static"))
            fail(QStringLiteral("table cell with unsupported resource '%1'").arg(resource));
        // Columns count from 0: with three widths, 2 is the last one accepted. Rows have no upper
        // limit here, as the table element declares no row count.
        if (cell.column < 0 || cell.column >= item.columnWidths.size() || cell.row < 0)
            fail(QStringLiteral("table cell outside the table"));
        cell.content = m_xml.readElementText();
        item.cells.append(cell);
    }
}

void TemplateParser::readDetails(ReportTemplate &result)
{
    while (ok() && m_xml.readNextStartElement()) {
        if (m_xml.name() != QLatin1String("detail")) {
            fail(QStringLiteral("unknown element %1").arg(m_xml.name()));
            return;
        }
        TemplateDetail detail;
        readDetail(detail);
        result.details.append(detail);
    }
}

// Several items elements in one detail add up in the same zone.
void TemplateParser::readDetail(TemplateDetail &detail)
{
    detail.id = text(QStringLiteral("id"));
    detail.dataSource = text(QStringLiteral("datasource"));
    detail.newPage = flag(QStringLiteral("newPage"));
    detail.hideIfBlank = flag(QStringLiteral("hideIfBlank"));
    detail.zone.height = number(QStringLiteral("height"));
    while (ok() && m_xml.readNextStartElement()) {
        if (m_xml.name() == QLatin1String("items")) {
            readItems(detail.zone.items);
        } else if (m_xml.name() == QLatin1String("groups")) {
            while (ok() && m_xml.readNextStartElement()) {
                // After a group with an id has been read, groupId is no longer null and a further
                // group fails.
                if (m_xml.name() != QLatin1String("group") || !detail.groupId.isNull()) {
                    fail(QStringLiteral("a detail has one group"));
                    return;
                }
                readGroup(detail);
            }
        } else {
            fail(QStringLiteral("unknown element %1").arg(m_xml.name()));
        }
    }
}

void TemplateParser::readGroup(TemplateDetail &detail)
{
    detail.groupId = text(QStringLiteral("id"));
    // An empty groupExp is accepted like a missing one.
    if (!text(QStringLiteral("groupExp")).isEmpty())
        fail(QStringLiteral("group %1: only groups without expression are supported")
                 .arg(detail.groupId));
    while (ok() && m_xml.readNextStartElement()) {
        if (m_xml.name() == QLatin1String("groupheader"))
            readZone(detail.groupHeader);
        else if (m_xml.name() == QLatin1String("groupfooter"))
            readZone(detail.groupFooter);
        else
            fail(QStringLiteral("unknown element %1").arg(m_xml.name()));
    }
}

} // namespace

// Gives the first source with this id, or null if there is none. The pointer leads into the
// template's own list, so it must not outlive the template or a change to that list.
const TemplateDataSource *ReportTemplate::dataSource(const QString &id) const
{
    for (const TemplateDataSource &source : dataSources)
        if (source.id == id)
            return &source;
    return nullptr;
}

// The device has to be open for reading already. Each call needs a new parser, because an error
// once set is not cleared; on success the error text comes back empty.
bool ReportTemplate::Parse(QIODevice &device, ReportTemplate &result, QString &error)
{
    TemplateParser parser(device);
    return parser.parse(result, error);
}

} // namespace ReportEngine
