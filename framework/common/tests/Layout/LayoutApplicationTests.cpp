#include <Shared/Layout/LayoutApplicationConverter.h>
#include <Shared/Layout/LayoutApplicationEntryConverter.h>

#include <Testing/LogCapture.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace LayoutTests {
namespace {

using namespace Shared::Layout;

const char *const ApplicationFile = ":/LayoutTests/ConnectionManager.layout";
const char *const SpecificationFile = ":/LayoutTests/References/ConnectionSpecification.json";
const char *const InstanceFile = ":/LayoutTests/References/ConnectionInstance.json";

QString PngBase64(const QColor &color)
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}

// The colour of an icon's first picture; invalid for a null icon.
QColor IconColor(const QIcon &icon)
{
    const QList<QSize> sizes = icon.availableSizes();
    if (icon.isNull() || sizes.isEmpty())
        return QColor();
    return icon.pixmap(sizes.first()).toImage().pixelColor(0, 0);
}

// An entry that reads without a single warning.
QJsonObject QuietEntry()
{
    return QJsonObject{{"icon", ""},
                       {"name", QJsonObject{{"default", "Entry"}}},
                       {"order", 1},
                       {"specification-file", SpecificationFile},
                       {"instance-file", InstanceFile}};
}

LayoutApplicationEntryConstPtr ReadEntry(const QString &identifier, const QJsonObject &object)
{
    return LayoutApplicationEntryConverter::ConvertJsonToLayoutApplicationEntryInstance(
        identifier, QVariant::fromValue(QJsonDocument(object)));
}

QStringList WarningTexts(const Testing::LogCapture &capture)
{
    QStringList texts;
    for (const auto &message : capture.messages())
        if (message.level == Shared::Logging::WARNING)
            texts << message.text;
    return texts;
}

QStringList Identifications(const LayoutApplication &application)
{
    QStringList identifications;
    for (const auto &entry : application.getApplicationEntries())
        identifications << entry->getIdentification();
    return identifications;
}

TEST(LayoutApplicationConverter, ReadsTheApplicationsOfALayoutFileInKeyOrder)
{
    Testing::LogCapture capture;
    const auto applications = LayoutApplicationConverter::ConvertJsonToLayoutApplications(
        QVariant::fromValue(QFileInfo(ApplicationFile)));
    EXPECT_TRUE(WarningTexts(capture).isEmpty()) << WarningTexts(capture).join('\n').toStdString();

    ASSERT_EQ(applications.size(), 2);
    const LayoutApplication &analysis = *applications.at(0);
    const LayoutApplication &manager = *applications.at(1);
    EXPECT_EQ(analysis.getIdentification(), "Analysis");
    EXPECT_EQ(manager.getIdentification(), "ConnectionManager");

    EXPECT_EQ(manager.getOrder(), 10);
    EXPECT_EQ(manager.getApplicationNameTranslation("de_DE"), "Verbindungsverwaltung");
    EXPECT_EQ(manager.getDefaultApplicationEntryIdentifier(), "ManageConnections");
    EXPECT_EQ(IconColor(manager.getIcon()), QColor(Qt::red));
    EXPECT_EQ(manager.getLogo().size(), QSize(3, 3));
    EXPECT_EQ(manager.getLogo().toImage().pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_TRUE(manager.getOptions().isEmpty());
    EXPECT_EQ(Identifications(manager), QStringList({"Configuration", "ManageConnections"}));

    // The same page inline and in referenced resource files.
    const auto configuration = manager.getApplicationEntries().at(0);
    const auto connections = manager.getApplicationEntries().at(1);
    ASSERT_TRUE(configuration->getLayout() && connections->getLayout());
    EXPECT_TRUE(connections->getLayout()->isValidLayout());
    EXPECT_EQ(*configuration->getLayout(), *connections->getLayout());
    EXPECT_EQ(connections->getNameTranslation("de_DE"), "Verbindungen");
    EXPECT_EQ(connections->getOrder(), 1);
    EXPECT_FALSE(connections->allowManualClose());
    EXPECT_FALSE(connections->isSettingsEntry());
    EXPECT_TRUE(configuration->allowManualClose());
    EXPECT_TRUE(configuration->isSettingsEntry());

    EXPECT_EQ(IconColor(analysis.getIcon()), QColor(Qt::green));
    EXPECT_EQ(analysis.getOptions().value("deviceTemplates").toArray(), QJsonArray({"Device"}));
    // "default" names the identifier, but the tagged entry is keyed by its identification.
    EXPECT_EQ(Identifications(analysis), QStringList({"Results#Debug"}));
    EXPECT_EQ(analysis.getDefaultApplicationEntryIdentifier(), "");
    const auto results = analysis.getApplicationEntries().at(0);
    EXPECT_EQ(results->getTagNameTranslation("en_US"), "Debugging");
    EXPECT_EQ(IconColor(results->getTagIcon()), QColor(Qt::red));
    EXPECT_EQ(results->getGroup(), "Views");
    EXPECT_EQ(results->getGroupNameTranslation("en_US"), "All views");
    EXPECT_EQ(IconColor(results->getGroupIcon()), QColor(Qt::green));
}

TEST(LayoutApplicationConverter, RejectedApplicationsAreLeftOutWithTheWholeFileInTheWarning)
{
    const QJsonObject file{
        {"A", QJsonObject{{"order", 1}}},
        {"B", QJsonObject{{"entries", QJsonArray{QuietEntry()}}}},
        {"C", QJsonObject{{"default", "X"}, {"entries", QJsonObject{{"Y", QuietEntry()}}}}},
        {"D", 5},
        {"E", QJsonObject{{"default", "X"}, {"entries", QJsonObject()}}},
    };
    Testing::LogCapture capture;
    const auto applications = LayoutApplicationConverter::ConvertJsonToLayoutApplications(
        QString::fromUtf8(QJsonDocument(file).toJson()));

    ASSERT_EQ(applications.size(), 2);
    EXPECT_EQ(applications.at(0)->getIdentification(), "C");
    EXPECT_EQ(Identifications(*applications.at(0)), QStringList({"Y"}));
    EXPECT_EQ(applications.at(0)->getDefaultApplicationEntryIdentifier(), "");
    EXPECT_EQ(applications.at(1)->getIdentification(), "E");
    EXPECT_TRUE(applications.at(1)->getApplicationEntries().isEmpty());
    const QString compact = QString::fromUtf8(QJsonDocument(file).toJson(QJsonDocument::Compact));
    for (const char *key : {"A", "B", "D"})
        EXPECT_TRUE(capture.contains(
            QStringLiteral("LayoutApplicationConverter::convertJsonToLayoutApplication() failed to "
                           "parse application=%1 from json=%2")
                .arg(key, compact)))
            << key;
    EXPECT_FALSE(capture.contains("failed to parse application=C"));
}

TEST(LayoutApplicationConverter, SourceWithoutTopLevelObjectGivesNothingQuietly)
{
    const QVariant sources[] = {QString("[{\"A\": {}}]"), QVariant(),
                                QVariant::fromValue(QJsonDocument(QJsonArray{1}))};
    for (const QVariant &source : sources) {
        Testing::LogCapture capture;
        EXPECT_TRUE(LayoutApplicationConverter::ConvertJsonToLayoutApplications(source).isEmpty());
        EXPECT_TRUE(capture.messages().isEmpty()) << source.typeName();
    }
}

TEST(LayoutApplication, EntriesAreKeyedByIdentificationAndDuplicatesRefused)
{
    LayoutApplication application("App", {}, QIcon(), QPixmap(), 0, "X#b", {});
    QJsonObject tagged = QuietEntry();
    tagged.insert("tag_name", QJsonObject());
    tagged.insert("tag_icon", "");
    tagged.insert("tag", "a");
    const auto first = ReadEntry("X", tagged);
    tagged.insert("tag", "b");
    EXPECT_TRUE(application.addNewLayoutApplicationEntry(first));
    EXPECT_TRUE(application.addNewLayoutApplicationEntry(ReadEntry("X", tagged)));
    EXPECT_FALSE(application.addNewLayoutApplicationEntry(ReadEntry("X#a", QuietEntry())));
    EXPECT_FALSE(application.addNewLayoutApplicationEntry(nullptr));
    EXPECT_EQ(Identifications(application), QStringList({"X#a", "X#b"}));
    EXPECT_EQ(application.getApplicationEntries().at(0), first);
    EXPECT_EQ(first->getIdentification(true), "X");
    EXPECT_EQ(application.getDefaultApplicationEntryIdentifier(), "X#b");

    // In a file the second of two colliding entries, and an entry that is no object, are
    // refused with a warning; the application keeps the rest.
    tagged.insert("tag", "a");
    const QJsonObject file{
        {"App",
         QJsonObject{{"entries", QJsonObject{{"X", tagged}, {"X#a", QuietEntry()}, {"Z", 3}}}}}};
    Testing::LogCapture capture;
    const auto applications = LayoutApplicationConverter::ConvertJsonToLayoutApplications(
        QVariant::fromValue(QJsonDocument(file)));
    ASSERT_EQ(applications.size(), 1);
    EXPECT_EQ(Identifications(*applications.first()), QStringList({"X#a"}));
    EXPECT_EQ(applications.first()->getApplicationEntries().first()->getTag(), "a");
    for (const char *key : {"X#a", "Z"})
        EXPECT_TRUE(capture.contains(
            QStringLiteral("LayoutApplicationConverter::parseMainLayoutApplication() failed to add "
                           "entries id=%1 to the layout application with id=App")
                .arg(key)))
            << key;
}

TEST(LayoutApplicationEntryConverter, IconsComeFromBase64DataOrElseFromTheirFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString blueFile = folder.filePath("blue.png");
    QImage blue(2, 2, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(blueFile));
    const QString missingIcon =
        "LayoutApplicationConverter::convertJsonToIcon() invalid json document retrieved, no icon "
        "data found for base identifier=";

    const struct
    {
        const char *name;
        QJsonObject keys;
        QColor icon;
        QColor tagIcon;
        QString warning;
        bool tagIconKey = true;
    } cases[] = {
        {"data wins over file",
         {{"icon", PngBase64(Qt::green)}, {"icon-file", blueFile}},
         Qt::green,
         Qt::green,
         {}},
        {"undecodable data, file not consulted",
         {{"icon", "not an image"}, {"icon-file", blueFile}},
         {},
         {},
         {}},
        {"data of another type", {{"icon", 5}, {"icon-file", blueFile}}, {}, {}, {}},
        {"file", {{"icon-file", blueFile}}, Qt::blue, Qt::blue, {}},
        {"missing file", {{"icon-file", folder.filePath("none.png")}}, {}, {}, {}},
        {"neither key", {}, {}, {}, missingIcon + "icon"},
        {"own tag icon",
         {{"icon", PngBase64(Qt::green)}, {"tag_icon", PngBase64(Qt::red)}},
         Qt::green,
         Qt::red,
         {}},
        {"no tag icon keys",
         {{"icon", PngBase64(Qt::green)}},
         Qt::green,
         Qt::green,
         missingIcon + "tag_icon",
         false},
    };
    for (const auto &c : cases) {
        QJsonObject entry = QuietEntry();
        entry.remove("icon");
        entry.insert("tag", "T");
        entry.insert("tag_name", QJsonObject());
        if (c.tagIconKey)
            entry.insert("tag_icon", "");
        for (auto it = c.keys.constBegin(); it != c.keys.constEnd(); ++it)
            entry.insert(it.key(), it.value());

        Testing::LogCapture capture;
        const auto read = ReadEntry("E", entry);
        EXPECT_EQ(IconColor(read->getIcon()), c.icon) << c.name;
        EXPECT_EQ(IconColor(read->getTagIcon()), c.tagIcon) << c.name;
        const QStringList expected = c.warning.isEmpty() ? QStringList() : QStringList(c.warning);
        EXPECT_EQ(WarningTexts(capture), expected) << c.name;
    }
}

TEST(LayoutApplicationEntryConverter, TagAndGroupKeysAreReadOnlyForATagOrGroup)
{
    const QString missingNames = "LayoutApplicationConverter::convertJsonToTranslations() invalid "
                                 "json document retrieved, no name translations specified";
    const struct
    {
        const char *name;
        QJsonObject keys;
        int missingNameWarnings;
    } cases[] = {
        {"no tag, no group", {{"tag", ""}, {"tag_name", 3}, {"group_name", 3}}, 0},
        {"tag without tag_name", {{"tag", "A"}, {"tag_icon", ""}}, 1},
        {"group without group_name", {{"group", "G"}, {"group_icon", ""}}, 1},
    };
    for (const auto &c : cases) {
        QJsonObject entry = QuietEntry();
        for (auto it = c.keys.constBegin(); it != c.keys.constEnd(); ++it)
            entry.insert(it.key(), it.value());
        Testing::LogCapture capture;
        ReadEntry("E", entry);
        const QStringList warnings = WarningTexts(capture);
        EXPECT_EQ(warnings.count(missingNames), c.missingNameWarnings) << c.name;
        EXPECT_EQ(warnings.size(), c.missingNameWarnings) << c.name;
    }
}

TEST(LayoutApplicationEntryConverter, OrderAndFlagsTakeOnlyTheirOwnJsonType)
{
    const struct
    {
        const char *name;
        QJsonObject keys;
        int order;
        bool allowManualClose;
        bool isSettingsEntry;
    } cases[] = {
        {"negative order", {{"order", -1}}, -1, false, false},
        {"fractional order", {{"order", 2.5}}, 0, false, false},
        {"order as text", {{"order", "3"}}, 0, false, false},
        {"flags true", {{"allow_manual_close", true}, {"is_settings_entry", true}}, 1, true, true},
        {"flags as number and text",
         {{"allow_manual_close", 1}, {"is_settings_entry", "true"}},
         1,
         false,
         false},
    };
    for (const auto &c : cases) {
        QJsonObject entry = QuietEntry();
        for (auto it = c.keys.constBegin(); it != c.keys.constEnd(); ++it)
            entry.insert(it.key(), it.value());
        Testing::LogCapture capture;
        const auto read = ReadEntry("E", entry);
        EXPECT_EQ(read->getOrder(), c.order) << c.name;
        EXPECT_EQ(read->allowManualClose(), c.allowManualClose) << c.name;
        EXPECT_EQ(read->isSettingsEntry(), c.isSettingsEntry) << c.name;
        EXPECT_TRUE(WarningTexts(capture).isEmpty()) << c.name;
    }

    QJsonObject noOrder = QuietEntry();
    noOrder.remove("order");
    Testing::LogCapture capture;
    EXPECT_EQ(ReadEntry("E", noOrder)->getOrder(), 0);
    EXPECT_EQ(WarningTexts(capture),
              QStringList("LayoutApplicationEntryConverter::parseOrder() invalid json document "
                          "retrieved, no order specified"));
}

TEST(LayoutApplicationEntry, TranslationsMatchLanguageAndCountryThenDefaultThenFallback)
{
    const QMap<QString, QString> german{{"de_DE", "Verbindungen"}, {"default", "Connections"}};
    const QMap<QString, QString> germanOnly{{"de_DE", "Verbindungen"}};
    const struct
    {
        const char *name;
        QMap<QString, QString> translations;
        const char *locale;
        QString entryText;
        QString tagText;
        QString applicationText;
    } cases[] = {
        {"matching locale", german, "de_DE", "Verbindungen", "Verbindungen", "Verbindungen"},
        {"default text", german, "fr_FR", "Connections", "Connections", "Connections"},
        {"other country", germanOnly, "de_AT", "X#a", "a", "App"},
        {"last matching key wins",
         {{"de", "Sprache"}, {"de_DE", "Land"}},
         "de_DE",
         "Land",
         "Land",
         "Land"},
        {"no translations", {}, "en_US", "X#a", "a", "App"},
    };
    for (const auto &c : cases) {
        const LayoutApplicationEntry entry("X", c.translations, nullptr, QIcon(), 0, "a",
                                           c.translations, QIcon(), false, "G", c.translations,
                                           QIcon(), false);
        const LayoutApplication application("App", c.translations, QIcon(), QPixmap(), 0, "", {});
        EXPECT_EQ(entry.getNameTranslation(c.locale), c.entryText) << c.name;
        EXPECT_EQ(entry.getGroupNameTranslation(c.locale), c.entryText) << c.name;
        EXPECT_EQ(entry.getTagNameTranslation(c.locale), c.tagText) << c.name;
        EXPECT_EQ(application.getApplicationNameTranslation(c.locale), c.applicationText) << c.name;
    }
}

TEST(LayoutApplicationEntryConverter, WritesIconOrderNamesAndLayoutOnly)
{
    QJsonObject source = QuietEntry();
    source.insert("icon", PngBase64(Qt::green));
    source.insert("order", 7);
    source.insert("tag", "Debug");
    source.insert("tag_name", QJsonObject{{"default", "Debugging"}});
    source.insert("group", "Views");
    source.insert("group_name", QJsonObject());
    source.insert("allow_manual_close", true);
    source.insert("is_settings_entry", true);
    Testing::LogCapture capture;
    const auto entry = ReadEntry("Device", source);
    capture.clear();

    const QJsonObject written =
        LayoutApplicationEntryConverter::ConvertLayoutApplicationEntryInstanceToJson(entry);
    EXPECT_EQ(written.keys(), QStringList({"icon", "instance", "name", "order", "specification"}));

    const auto reread = ReadEntry("Device", written);
    EXPECT_TRUE(WarningTexts(capture).isEmpty());
    EXPECT_EQ(reread->getIdentification(), "Device");
    EXPECT_EQ(reread->getTag(), "");
    EXPECT_EQ(reread->getGroup(), "");
    EXPECT_FALSE(reread->allowManualClose());
    EXPECT_FALSE(reread->isSettingsEntry());
    EXPECT_EQ(reread->getOrder(), 7);
    EXPECT_EQ(reread->getNameTranslations(), entry->getNameTranslations());
    EXPECT_EQ(IconColor(reread->getIcon()), QColor(Qt::green));
    EXPECT_EQ(*reread->getLayout(), *entry->getLayout());

    // A null icon is written as the empty text and reads back as a null icon, quietly.
    const QJsonObject withoutIcon =
        LayoutApplicationEntryConverter::ConvertLayoutApplicationEntryInstanceToJson(
            ReadEntry("Device", QuietEntry()));
    EXPECT_EQ(withoutIcon.value("icon"), "");
    EXPECT_TRUE(ReadEntry("Device", withoutIcon)->getIcon().isNull());
    EXPECT_TRUE(WarningTexts(capture).isEmpty());

    EXPECT_TRUE(
        LayoutApplicationEntryConverter::ConvertLayoutApplicationEntryInstanceToJson(nullptr)
            .isEmpty());
}

TEST(LayoutApplicationEntryConverter, SourceThatIsNoObjectStillGivesAnEntryWithDefaults)
{
    Testing::LogCapture capture;
    const auto entry = LayoutApplicationEntryConverter::ConvertJsonToLayoutApplicationEntryInstance(
        "E", QVariant::fromValue(QJsonDocument(QJsonArray{1, 2})));

    ASSERT_TRUE(entry);
    ASSERT_TRUE(entry->getLayout());
    EXPECT_FALSE(entry->getLayout()->isValidLayout());
    EXPECT_TRUE(entry->getNameTranslations().isEmpty());
    EXPECT_EQ(entry->getOrder(), 0);
    EXPECT_TRUE(entry->getIcon().isNull());
    const QStringList warnings = WarningTexts(capture);
    const char *const expected[] = {
        "LayoutApplicationEntryConverter::convertJsonToLayoutApplicationEntryInstance() invalid "
        "json document retrieved",
        "LayoutApplicationEntryConverter::convertJsonToLayoutSpecification() invalid json document "
        "retrieved",
        "LayoutApplicationEntryConverter::convertJsonToLayoutInstance() invalid json document "
        "retrieved",
        "no icon data found for base identifier=icon",
        "no name translations specified",
        "no order specified",
    };
    ASSERT_EQ(warnings.size(), int(std::size(expected))) << warnings.join('\n').toStdString();
    for (int i = 0; i < warnings.size(); ++i)
        EXPECT_TRUE(warnings.at(i).contains(expected[i])) << warnings.at(i).toStdString();
}

TEST(LayoutApplicationEntryConverter, PageHalvesComeInlineOrElseFromTheirFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto write = [&folder](const char *name, const QByteArray &content) {
        QFile file(folder.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return file.fileName();
    };
    const QString notJson = write("broken.json", "{ \"rows\": ");
    const QString array = write("array.json", "[1, 2]");
    const QString empty = write("empty.json", "{}");
    const QJsonObject inlineSpecification = LayoutSpecification::ConvertLayoutSpecificationToJson(
        LayoutSpecification({1}, {1}, {{"a", {QRect(0, 0, 1, 1), 0, {}}}}));

    const struct
    {
        const char *name;
        QJsonObject keys;
        bool valid;
    } cases[] = {
        {"resource file", {{"specification-file", SpecificationFile}}, true},
        {"inline wins",
         {{"specification", inlineSpecification}, {"specification-file", array}},
         true},
        {"empty inline, file not consulted",
         {{"specification", QJsonObject()}, {"specification-file", SpecificationFile}},
         false},
        {"inline no object, file not consulted",
         {{"specification", "x"}, {"specification-file", SpecificationFile}},
         false},
        {"missing file", {{"specification-file", folder.filePath("none.json")}}, false},
        {"file not json", {{"specification-file", notJson}}, false},
        {"file holds an array", {{"specification-file", array}}, false},
        {"neither key", {}, false},
    };
    const QString warning = "LayoutApplicationEntryConverter::convertJsonToLayoutSpecification() "
                            "invalid json document retrieved";
    for (const auto &c : cases) {
        QJsonObject entry = QuietEntry();
        entry.remove("specification-file");
        for (auto it = c.keys.constBegin(); it != c.keys.constEnd(); ++it)
            entry.insert(it.key(), it.value());
        Testing::LogCapture capture;
        const auto read = ReadEntry("E", entry);
        EXPECT_EQ(read->getLayout()->getLayoutSpecification().isValidLayoutSpecification(), c.valid)
            << c.name;
        EXPECT_EQ(capture.contains(warning), !c.valid) << c.name;
    }

    // The instance is read by the same rules; an empty object from a file is the instance
    // reader's own warning.
    QJsonObject entry = QuietEntry();
    entry.insert("instance-file", empty);
    Testing::LogCapture capture;
    EXPECT_FALSE(ReadEntry("E", entry)->getLayout()->getLayoutInstance().isValidLayoutInstance());
    EXPECT_TRUE(capture.contains("LayoutInstance::ConvertJsonToLayoutInstance() empty json"));
    entry.insert("instance", QJsonArray());
    capture.clear();
    ReadEntry("E", entry);
    EXPECT_TRUE(capture.contains("LayoutApplicationEntryConverter::convertJsonToLayoutInstance() "
                                 "invalid json document retrieved"));
}

// Exposes the shared field writers.
class LayoutConverterProbe : public LayoutConverter
{
public:
    using LayoutConverter::convertGroupToJson;
    using LayoutConverter::convertIconToJson;
    using LayoutConverter::convertLogoToJson;
    using LayoutConverter::convertOrderToJson;
    using LayoutConverter::convertTagToJson;
    using LayoutConverter::convertTranslationsToJson;
};

TEST(LayoutConverter, WritersRefuseAKeyPresentAlreadyAndSkipEmptyTagAndGroup)
{
    const LayoutConverterProbe converter;
    QPixmap logo(3, 3);
    logo.fill(Qt::blue);
    QJsonObject target;
    EXPECT_TRUE(converter.convertLogoToJson(logo, target));
    EXPECT_TRUE(converter.convertOrderToJson(4, target));
    EXPECT_TRUE(converter.convertTranslationsToJson({{"default", "A"}}, target));
    EXPECT_TRUE(converter.convertTagToJson("", target));
    EXPECT_TRUE(converter.convertGroupToJson("G", target));
    EXPECT_EQ(target.keys(), QStringList({"group", "logo", "name", "order"}));
    EXPECT_EQ(target.value("name").toObject(), QJsonObject({{"default", "A"}}));
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(
        QByteArray::fromBase64(target.value("logo").toString().toLatin1()), "PNG"));
    EXPECT_EQ(decoded.pixelColor(2, 2), QColor(Qt::blue));

    const QJsonObject before = target;
    EXPECT_FALSE(converter.convertLogoToJson(QPixmap(), target));
    EXPECT_FALSE(converter.convertOrderToJson(5, target));
    EXPECT_FALSE(converter.convertTranslationsToJson({}, target));
    EXPECT_FALSE(converter.convertGroupToJson("H", target));
    target.insert("icon", "kept");
    target.insert("tag", "kept");
    EXPECT_FALSE(converter.convertIconToJson(QIcon(logo), target));
    EXPECT_FALSE(converter.convertTagToJson("T", target));
    EXPECT_EQ(target.value("icon"), "kept");
    target.remove("icon");
    target.remove("tag");
    EXPECT_EQ(target, before);
}

TEST(LayoutApplicationEntry, TravelsInVariantsUnderItsPointerTypeName)
{
    const auto entry = ReadEntry("E", QuietEntry());
    const QVariant value = QVariant::fromValue(entry);
    EXPECT_STREQ(value.typeName(), "Shared::Layout::LayoutApplicationEntryConstPtr");
    EXPECT_EQ(value.value<LayoutApplicationEntryConstPtr>(), entry);
}

} // namespace
} // namespace LayoutTests
