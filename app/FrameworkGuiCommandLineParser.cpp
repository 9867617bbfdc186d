#include "FrameworkGuiCommandLineParser.h"

#include "UserDefinedOptionsParser.h"
#include <Utilities/AttributeLists.h>

#include <Shared/GuiContexts/ReaderInterface.h>

#include <Bramlet/AppConfig/Interfaces/RepositoryInterface.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>

namespace {

QString CommandLineParserText(const char *text)
{
    return QCoreApplication::translate("main", text);
}

QCommandLineOption CommandLineParserOption(const QStringList &names, const char *description,
                                           const char *valueName = nullptr)
{
    return valueName ? QCommandLineOption(names, CommandLineParserText(description),
                                          CommandLineParserText(valueName))
                     : QCommandLineOption(names, CommandLineParserText(description));
}

} // namespace

FrameworkGuiCommandLineParser::FrameworkGuiCommandLineParser(const QString &productName,
                                                             const QString &companyName)
    : m_about(CommandLineParserOption({"a", "about"},
                                      QT_TRANSLATE_NOOP("main", "Display information about this "
                                                                "application.")))
    , m_preventClose(CommandLineParserOption(
          {"p", "prevent-close"},
          QT_TRANSLATE_NOOP("main", "Prevent the user from closing the main window.")))
    , m_fullScreen(CommandLineParserOption(
          {"f", "full-screen"},
          QT_TRANSLATE_NOOP("main", "Start the application in full-screen mode.")))
    , m_maximized(CommandLineParserOption(
          {"m", "maximized"},
          QT_TRANSLATE_NOOP("main", "Start the application in maximized mode.")))
    , m_logFilter(CommandLineParserOption(
          {"log-filter"},
          QT_TRANSLATE_NOOP("main", "Use <regular expression> to only display messages with a "
                                    "match against the regular expression."),
          QT_TRANSLATE_NOOP("main", "regular expression")))
    , m_debugLevel(CommandLineParserOption(
          {"d", "debug-level"},
          QT_TRANSLATE_NOOP("main",
                            "Use <log level> to only display message with that level or higher."),
          QT_TRANSLATE_NOOP("main", "log level")))
    , m_configDirectories(CommandLineParserOption(
          {"c", "config-directories"},
          QT_TRANSLATE_NOOP("main",
                            "Use the given <directories> to load plugins and applications."),
          QT_TRANSLATE_NOOP("main", "directories")))
    , m_translationDirectories(CommandLineParserOption(
          {"t", "translation-directories"},
          QT_TRANSLATE_NOOP("main", "Use the given <directories> to load translation files."),
          QT_TRANSLATE_NOOP("main", "directories")))
    , m_workingDirectory(CommandLineParserOption(
          {"w", "working-directory"},
          QT_TRANSLATE_NOOP("main",
                            "Use the given <directory> as the application working directory."),
          QT_TRANSLATE_NOOP("main", "directory")))
    , m_userDefinedOptions(CommandLineParserOption(
          {"u", "user-defined-options"},
          QT_TRANSLATE_NOOP("main", "Use the given <options> to define custom properties."),
          QT_TRANSLATE_NOOP("main", "options")))
    , m_layoutDirectories(CommandLineParserOption(
          {"l", "layout-directories"},
          QT_TRANSLATE_NOOP("main", "Use the given <directories> to load layout files."),
          QT_TRANSLATE_NOOP("main", "directories")))
    , m_unitConversionDirectories(CommandLineParserOption(
          {"unit-conversion-directories"},
          QT_TRANSLATE_NOOP("main", "Use the given <directories> to load unit conversion "
                                    "specification files."),
          QT_TRANSLATE_NOOP("main", "directories")))
    , m_diagramSpecificationDirectories(CommandLineParserOption(
          {"diagram-specification-directories"},
          QT_TRANSLATE_NOOP("main",
                            "Use the given <directories> to load diagram specification files."),
          QT_TRANSLATE_NOOP("main", "directories")))
    , m_resourceFilesDirectories(CommandLineParserOption(
          {"resource-files-directories"},
          QT_TRANSLATE_NOOP("main", "Use the given <directories> to load resource files."),
          QT_TRANSLATE_NOOP("main", "directories")))
{
    m_parser.setApplicationDescription(productName + QLatin1Char(' ') + companyName);
    m_parser.addHelpOption();
    m_parser.addVersionOption();
}

FrameworkGuiCommandLineParser::~FrameworkGuiCommandLineParser() = default;

void FrameworkGuiCommandLineParser::process(const QStringList &arguments)
{
    QStringList list = arguments;
    if (!list.isEmpty()) {
        // The program path is kept whole, whatever blanks it has.
        const bool programPathFirst =
            QFileInfo(list.first()).absoluteFilePath() ==
            QFileInfo(QCoreApplication::applicationFilePath()).absoluteFilePath();
        if (programPathFirst)
            list.removeFirst();
        if (!list.isEmpty()) {
            // An argument with blanks but without quotes arrived whole (a shell took its quotes
            // away): its blanks are kept like quoted parts.
            const QString blank = QUuid::createUuid().toString();
            for (QString &argument : list) {
                if (argument.contains(QLatin1Char(' ')) && !argument.contains(QLatin1Char('"'))) {
                    argument.replace(QLatin1Char(' '), blank);
                    m_quotedParts.insert(blank, QStringLiteral(" "));
                }
            }
            QString commandLine = list.join(QLatin1Char(' '));

            const int quotes = commandLine.count(QLatin1Char('"'));
            if (quotes >= 2 && quotes % 2 == 0) {
                for (int pair = 0; pair < quotes / 2; ++pair) {
                    const int first = commandLine.indexOf(QLatin1Char('"'));
                    const int last = commandLine.indexOf(QLatin1Char('"'), first + 1);
                    const QString placeholder = QUuid::createUuid().toString();
                    m_quotedParts.insert(placeholder, commandLine.mid(first, last - first + 1));
                    commandLine.replace(first, last - first + 1, placeholder);
                }
            }
            list = commandLine.split(QLatin1Char(' '), Qt::KeepEmptyParts);
        }
        if (programPathFirst)
            list.prepend(arguments.first());
    }

    for (const QCommandLineOption *option :
         {&m_about, &m_preventClose, &m_fullScreen, &m_maximized, &m_logFilter, &m_debugLevel,
          &m_layoutDirectories, &m_userDefinedOptions, &m_configDirectories,
          &m_translationDirectories, &m_workingDirectory, &m_unitConversionDirectories,
          &m_diagramSpecificationDirectories, &m_resourceFilesDirectories})
        m_parser.addOption(*option);
    m_parser.process(list);
}

bool FrameworkGuiCommandLineParser::isSet(const QString &name) const
{
    return m_parser.isSet(name);
}

QString FrameworkGuiCommandLineParser::value(const QString &name) const
{
    if (!m_parser.isSet(name))
        return QString();
    return restoreQuotedParts(m_parser.value(name));
}

bool FrameworkGuiCommandLineParser::writeCommandLine(
    const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
    const std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> &repository)
{
    if (!repository)
        return false;
    const QStringList base =
        (context ? context->getGuiContextByType(Shared::GuiContexts::Type(0)) : QStringList())
        << QStringLiteral("command_line");
    const auto pathOf = [&repository, &base](const QStringList &elements) {
        return repository->getPathFromPathElements(base + elements);
    };
    const auto point = Bramlet::Notification::PostUpdate;

    const QStringList names = m_parser.optionNames();
    Utilities::AppendUniqueElementsToAttributeList(pathOf({}), names, point);
    for (const QString &name : names) {
        if (!m_userDefinedOptions.names().contains(name)) {
            Utilities::AppendUniqueElementsToAttributeList(
                pathOf({name}), {restoreQuotedParts(m_parser.value(name))}, point);
            continue;
        }
        const QHash<QString, QStringList> options =
            UserDefinedOptionsParser().parse(m_parser.values(name));
        QStringList keys = options.keys();
        std::sort(keys.begin(), keys.end());
        Utilities::AppendUniqueElementsToAttributeList(pathOf({name}), keys, point);
        for (const QString &key : qAsConst(keys)) {
            QStringList values;
            for (const QString &value : options.value(key))
                values << restoreQuotedParts(value);
            Utilities::AppendUniqueElementsToAttributeList(pathOf({name, key}), values, point);
        }
    }
    return true;
}

QString FrameworkGuiCommandLineParser::restoreQuotedParts(const QString &text) const
{
    QString restored = text;
    for (auto part = m_quotedParts.cbegin(); part != m_quotedParts.cend(); ++part) {
        if (restored.contains(part.key()))
            restored.replace(part.key(), QString(part.value()).remove(QLatin1Char('"')));
    }
    return restored;
}
