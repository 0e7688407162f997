#include "qt_plugins.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QStringList>

namespace desktop {

namespace {

// Where Qt looks for platform plugins, in its order.
QStringList platformPluginFolders(const QByteArray& pluginPath) {
    QStringList folders;
    if (!pluginPath.isEmpty()) {
        folders << QString::fromLocal8Bit(pluginPath);
    }
    const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!own.isEmpty()) {
        folders << own;
    }
    for (const QString& path :
         qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
        folders << path + QStringLiteral("/platforms");
    }
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    return folders;
}

} // namespace

bool qtHasPlatformPlugin(const QByteArray& key, const QByteArray& pluginPath) {
    const QString wanted = QString::fromLatin1(key);
    for (const QString& folder : platformPluginFolders(pluginPath)) {
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
            const QJsonObject meta = QPluginLoader(file.absoluteFilePath()).metaData();
            const QJsonArray keys = meta.value(QStringLiteral("MetaData"))
                                        .toObject()
                                        .value(QStringLiteral("Keys"))
                                        .toArray();
            for (const QJsonValue& offered : keys) {
                if (offered.toString().compare(wanted, Qt::CaseInsensitive) == 0) {
                    return true;
                }
            }
        }
    }
    return false;
}

} // namespace desktop
