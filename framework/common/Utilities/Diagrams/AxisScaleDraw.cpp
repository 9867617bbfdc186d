#include "AxisScaleDraw.h"

#include <Shared/Logging/Log.h>
#include <Utilities/Conversion/NamedConverter.h>
#include <Utilities/Conversion/TimeValueConverter.h>

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QLocale>
#include <QMutex>

#include <qwt_scale_div.h>
#include <qwt_text_engine.h>

#include <algorithm>
#include <cmath>

namespace Utilities::Diagrams {

namespace {

namespace UC = Shared::Conversion::UnitConversion;

// Axes whose domain has no converter of its own: 6 significant digits, C locale parsing.
class AxisFallbackConverter : public Utilities::Conversion::ConverterInterface
{
public:
    QString convertValue(const double &value) const override { return QString::number(value); }
    double parseString(const QString &text, const double &defaultValue,
                       QString *error) const override
    {
        if (error)
            error->clear();
        bool ok = false;
        const double value = QLocale::c().toDouble(text, &ok);
        return ok ? value : defaultValue;
    }
};

// Plain text whose margins are looked up by font: Qwt asks for a label's margins each time it
// lays out or draws it, and works them out through the font's description text, which costs
// more than the rest of the layout. The margins depend on the font alone; the font's ascent
// and descent in the key tell a printer's font from the screen's.
class AxisLabelTextEngine : public QwtPlainTextEngine
{
public:
    // Only the labels made for it: Qwt offers automatic texts to every engine that might render.
    bool mightRender(const QString &) const override { return false; }

    void textMargins(const QFont &font, const QString &text, double &left, double &right,
                     double &top, double &bottom) const override
    {
        const QFontMetricsF metrics(font);
        const Key key{font, text, metrics.ascent(), metrics.descent()};
        QMutexLocker locker(&m_mutex);
        auto found = m_margins.constFind(key);
        if (found == m_margins.constEnd()) {
            if (m_margins.size() >= 4096)
                m_margins.clear();
            Margins margins;
            QwtPlainTextEngine::textMargins(font, text, margins.left, margins.right, margins.top,
                                            margins.bottom);
            found = m_margins.insert(key, margins);
        }
        left = found->left;
        right = found->right;
        top = found->top;
        bottom = found->bottom;
    }

    void clear()
    {
        QMutexLocker locker(&m_mutex);
        m_margins.clear();
    }

private:
    struct Key
    {
        QFont font;
        QString text;
        double ascent = 0.0;
        double descent = 0.0;
        bool operator==(const Key &other) const
        {
            return ascent == other.ascent && descent == other.descent && text == other.text &&
                   font == other.font;
        }
    };
    friend uint qHash(const Key &key, uint seed)
    {
        return qHash(key.font, seed) ^ qHash(key.text, seed) ^ qHash(key.ascent, seed);
    }
    struct Margins
    {
        double left = 0.0;
        double right = 0.0;
        double top = 0.0;
        double bottom = 0.0;
    };

    mutable QMutex m_mutex;
    mutable QHash<Key, Margins> m_margins;
};

// Labels with their measured size, by font and text: every axis of every diagram measures the
// same few texts again after each change of its scale. A copy keeps the size (Qwt measures a
// label only when its text, font or render flags changed), so laying out an axis measures
// only texts not seen before.
class AxisMeasuredLabels
{
public:
    // Emptied with the application object: its fonts must not outlive it. Made on the GUI
    // thread with the first axis, before any label is measured.
    AxisMeasuredLabels() : m_engine(new AxisLabelTextEngine)
    {
        // Qwt owns the engine from here on.
        QwtText::setTextEngine(format(), m_engine);
        qAddPostRoutine(&AxisMeasuredLabels::clearAll);
    }
    ~AxisMeasuredLabels() { qRemovePostRoutine(&AxisMeasuredLabels::clearAll); }
    AxisMeasuredLabels(const AxisMeasuredLabels &) = delete;
    AxisMeasuredLabels &operator=(const AxisMeasuredLabels &) = delete;

    static AxisMeasuredLabels &instance()
    {
        static AxisMeasuredLabels labels;
        return labels;
    }

    QwtText get(const QString &text, const QFont &font)
    {
        const QPair<QFont, QString> key(font, text);
        QMutexLocker locker(&m_mutex);
        const auto found = m_labels.constFind(key);
        if (found != m_labels.constEnd())
            return *found;
        // Bounded: a long run with moving intervals meets ever new texts.
        if (m_labels.size() >= 4096)
            m_labels.clear();
        QwtText label(text, format());
        label.setFont(font);
        // As the scale draw takes its labels: no render flags, measured in the label's font.
        label.setRenderFlags(0);
        label.textSize(font);
        m_labels.insert(key, label);
        return label;
    }

private:
    // Formats from OtherFormat on are left to the application.
    static QwtText::TextFormat format()
    {
        return static_cast<QwtText::TextFormat>(QwtText::OtherFormat + 1);
    }

    static void clearAll()
    {
        AxisMeasuredLabels &labels = instance();
        QMutexLocker locker(&labels.m_mutex);
        labels.m_labels.clear();
        labels.m_engine->clear();
    }

    AxisLabelTextEngine *const m_engine;
    QMutex m_mutex;
    QHash<QPair<QFont, QString>, QwtText> m_labels;
};

QLocale AxisCurrentLanguage()
{
    const QVariant language = qApp ? qApp->property("current_language") : QVariant();
    return language.canConvert<QLocale>() ? language.value<QLocale>() : QLocale();
}

QVariant AxisOption(const Shared::Diagrams::Specification::AxisSpecificationConstPtr &axis,
                    const QString &id)
{
    const auto options = axis->getOptions();
    return options ? options->getOptionById(id) : QVariant();
}

} // namespace

std::shared_ptr<Utilities::Conversion::ConverterInterface> GetConverterFromAxisSpecification(
    const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
    const Shared::Diagrams::Specification::AxisSpecificationConstPtr &axis,
    const std::function<void()> &onConverterChanged)
{
    if (!axis || !axis->isValid())
        return std::make_shared<AxisFallbackConverter>();
    switch (axis->getAxisDomain()) {
    case Shared::Diagrams::AxisDomainTime: {
        const QVariant extended = AxisOption(axis, QStringLiteral("extended_formatting"));
        const QVariantMap formatting =
            extended.canConvert<QVariantMap>() ? extended.toMap() : QVariantMap();
        const auto type = Shared::Conversion::DateTime::ConvertStringToDateTimeFormattingType(
            formatting.value(QStringLiteral("type")).toString());
        auto converter = std::make_shared<Utilities::Conversion::TimeValueConverter>(
            type, formatting.value(QStringLiteral("details")).toString());
        const QVariant relative = AxisOption(axis, QStringLiteral("is_relative"));
        converter->setOption(QStringLiteral("isRelative"),
                             relative.canConvert<bool>() && relative.toBool());
        return converter;
    }
    case Shared::Diagrams::AxisDomainNumeric: {
        const QVariant formatting = AxisOption(axis, QStringLiteral("formatting"));
        auto converter = std::make_shared<Utilities::Conversion::NamedConverter>(
            context, formatting.canConvert<QString>() ? formatting.toString() : QString(),
            AxisCurrentLanguage, qMakePair(QStringLiteral("bestFit"), QVariant()),
            onConverterChanged);
        converter->setOption(QStringLiteral("allowZero"), QVariant());
        converter->setOption(QStringLiteral("allowNegativeValue"), QVariant());
        converter->setParsingOption(QStringLiteral("allowValueOnly"));
        converter->setParsingOption(QStringLiteral("allowValueAndPrefixOnly"));
        return converter;
    }
    default:
        MODULE_LOG().warning() << "AxisScaleDraw::AxisScaleDraw() received unsupported axis domain="
                               << Shared::Diagrams::ConvertAxisDomainToString(
                                      axis->getAxisDomain());
        return std::make_shared<AxisFallbackConverter>();
    }
}

AxisScaleDraw::AxisScaleDraw(const Shared::GuiContexts::ReaderInterface::ConstPtr &context,
                             const Shared::Diagrams::Specification::AxisSpecificationConstPtr &axis)
    : QObject()
    , QwtScaleDraw()
    , m_axisSpecification(axis)
    , m_converter(GetConverterFromAxisSpecification(context, axis, [this] { invalidateCache(); }))
    , m_prefix(UC::NoPrefix)
{
    m_relative = m_converter->getOption(QStringLiteral("isRelative")).toBool();
}

AxisScaleDraw::~AxisScaleDraw() = default;

bool AxisScaleDraw::getHighlighting() const
{
    return m_highlighted;
}

void AxisScaleDraw::onScaleDrawHighlightingChanged(bool highlighted)
{
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    invalidateCache();
    Q_EMIT highlightingChanged(highlighted);
}

void AxisScaleDraw::updatePrefixAndUnit() const
{
    const QwtInterval interval = scaleDiv().interval();
    if (interval == m_lastInterval)
        return;
    m_lastInterval = interval;
    m_labelOptions.clear();
    const double largest = std::max(std::abs(interval.minValue()), std::abs(interval.maxValue()));
    double value = 0.0;
    UC::SiPrefix prefix = UC::NoPrefix;
    QString unit;
    UC::ParseStringToSiPrefixUnitAndValue(m_converter->convertValue(largest), value, &prefix,
                                          &unit);
    m_prefix = prefix;
    m_titlePrefixAndUnit = UC::ConvertSiPrefixToString(prefix) + unit;
    Q_EMIT const_cast<AxisScaleDraw *>(this)->titlePrefixAndUnitChanged(m_titlePrefixAndUnit);
}

QString AxisScaleDraw::stripPrefixAndUnit(const QString &text) const
{
    double number = 0.0;
    UC::SiPrefix prefix = UC::NoPrefix;
    QString unit;
    UC::ParseStringToSiPrefixUnitAndValue(text, number, &prefix, &unit);
    const QString inTitlePrefix =
        m_converter->convertValue(UC::ConvertValueToTargetPrefix(number, prefix, m_prefix));
    UC::ParseStringToSiPrefixUnitAndValue(inTitlePrefix, number, &prefix, &unit);
    QString label = inTitlePrefix;
    label.remove(UC::ConvertSiPrefixToString(prefix) + unit);
    return label.trimmed();
}

QwtText AxisScaleDraw::label(double value) const
{
    updatePrefixAndUnit();
    if (m_axisSpecification && m_axisSpecification->hideLabels())
        return QwtText();
    const double lower = m_lastInterval.minValue();
    const double shown = m_relative ? value - lower : value;
    // A label is told apart from the outermost labels, not from an end between ticks: an end a
    // hair beyond the last tick (1.6000004 above a tick at 1.6) would print every label with
    // as many digits as it takes to tell the two apart ("1.60000").
    QPair<double, double> ends(lower, m_lastInterval.maxValue());
    const QList<double> ticks = scaleDiv().ticks(QwtScaleDiv::MajorTick);
    if (!ticks.isEmpty()) {
        const auto [first, last] = std::minmax_element(ticks.cbegin(), ticks.cend());
        ends = qMakePair(*first, *last);
    }
    if (m_relative)
        ends = qMakePair(ends.first - lower, ends.second - lower);
    QString text = m_converter->convertValueInRange(shown, ends, m_labelOptions);
    if (m_axisSpecification && m_axisSpecification->hasTitleWithUnitTemplate())
        text = stripPrefixAndUnit(text);
    const Shared::Diagrams::DiagramFont axisFont =
        m_axisSpecification ? m_axisSpecification->getFont() : Shared::Diagrams::DiagramFont();
    QFont font = axisFont.font;
    font.setWeight(m_highlighted ? QFont::Bold : QFont::Normal);
    QwtText result = AxisMeasuredLabels::instance().get(text, font);
    result.setColor(axisFont.color);
    return result;
}

} // namespace Utilities::Diagrams
