#pragma once
// The program's browser profile. Qt WebEngine's default profile is
// off-the-record: it keeps every map tile the operator has seen in the
// program's memory for the whole run (tens of megabytes after a day of
// panning). This profile keeps them on disk instead, bounded, where they also
// outlast the run and show the base map at once the next morning. It stores
// no cookies.
#include <QString>

class QObject;
class QWebEngineProfile;

namespace quarnel::ui {

inline constexpr int kBrowserCacheBytes = 200 * 1024 * 1024;

// Makes the profile, owned by `owner`, which must outlive every page; later
// pages use it. Call once, before the first page.
QWebEngineProfile* MakeBrowserProfile(const QString& cacheFolder, QObject* owner);

// The profile made, or Qt WebEngine's default one (before, and in tests).
QWebEngineProfile* BrowserProfile();

// $XDG_CACHE_HOME/quarnel/browser (~/.cache/quarnel/browser).
QString BrowserCacheFolder();

}  // namespace quarnel::ui
