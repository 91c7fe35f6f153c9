/*
 * MakeBrowserProfile builds a named profile with a bounded disk cache and no persistent cookies,
 * then records it for BrowserProfile. BrowserProfile returns that profile, or Qt WebEngine's
 * default one when none was made or it has been destroyed.
 */
#include "ui/widgets/browser_profile.h"

#include <QDir>
#include <QPointer>
#include <QStandardPaths>
#include <QWebEngineProfile>

namespace quarnel::ui {
namespace {

// A QPointer becomes null when the owner deletes the profile, so BrowserProfile then falls back to
// the default profile instead of returning a dangling pointer.
QPointer<QWebEngineProfile> g_profile;

}  // namespace

QWebEngineProfile* MakeBrowserProfile(const QString& cacheFolder, QObject* owner) {
  auto* profile = new QWebEngineProfile(QStringLiteral("quarnel"), owner);
  profile->setCachePath(cacheFolder);
  profile->setPersistentStoragePath(cacheFolder);
  profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
  // 200 × 1024 × 1024 bytes, that is 200 MiB.
  profile->setHttpCacheMaximumSize(kBrowserCacheBytes);
  profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
  g_profile = profile;
  return profile;
}

QWebEngineProfile* BrowserProfile() { return g_profile ? g_profile.data() : QWebEngineProfile::defaultProfile(); }

QString BrowserCacheFolder() {
  // The folder is only named here, not created.
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
      .filePath(QStringLiteral("quarnel/browser"));
}

}  // namespace quarnel::ui
