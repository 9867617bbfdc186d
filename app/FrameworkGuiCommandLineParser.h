#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

namespace Bramlet::AppConfig::Interfaces {
class RepositoryInterface;
}
namespace Shared::GuiContexts {
class ReaderInterface;
}

// The main program's command line. Double-quoted parts stay together even when the arguments
// were split at their blanks; values are given back without the quotes.
class FrameworkGuiCommandLineParser
{
public:
    FrameworkGuiCommandLineParser(const QString &productName, const QString &companyName);
    FrameworkGuiCommandLineParser(const FrameworkGuiCommandLineParser &) = delete;
    FrameworkGuiCommandLineParser &operator=(const FrameworkGuiCommandLineParser &) = delete;
    virtual ~FrameworkGuiCommandLineParser();

    // Parses the arguments (the program path first); errors, help and version end the process.
    void process(const QStringList &arguments);
    bool isSet(const QString &name) const;
    // The option's last value with its quoted parts put back; empty when it is not set.
    QString value(const QString &name) const;
    // Mirrors the options found into "<context>.command_line..."; false without repository.
    bool writeCommandLine(
        const std::shared_ptr<const Shared::GuiContexts::ReaderInterface> &context,
        const std::shared_ptr<Bramlet::AppConfig::Interfaces::RepositoryInterface> &repository);

private:
    QString restoreQuotedParts(const QString &text) const;

    QCommandLineParser m_parser;
    // Placeholder -> the part of the command line it stands for.
    QHash<QString, QString> m_quotedParts;

    QCommandLineOption m_about;
    QCommandLineOption m_preventClose;
    QCommandLineOption m_fullScreen;
    QCommandLineOption m_maximized;
    QCommandLineOption m_logFilter;
    QCommandLineOption m_debugLevel;
    QCommandLineOption m_configDirectories;
    QCommandLineOption m_translationDirectories;
    QCommandLineOption m_workingDirectory;
    QCommandLineOption m_userDefinedOptions;
    QCommandLineOption m_layoutDirectories;
    QCommandLineOption m_unitConversionDirectories;
    QCommandLineOption m_diagramSpecificationDirectories;
    QCommandLineOption m_resourceFilesDirectories;
};
