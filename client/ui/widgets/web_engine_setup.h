#pragma once
// What Qt WebEngine needs before the application object exists: a shared
// OpenGL context for the browser controls, and the "app:" URL scheme of
// HtmlControl's commands. When the browser is told to draw in software
// (--disable-gpu in QTWEBENGINE_CHROMIUM_FLAGS, as without a display with a
// graphics processor), the program draws without OpenGL too. The browser
// runs in Chromium's low-end device mode and without the zygote of
// unsandboxed helpers (see WithProgramFlags). Call first thing in main.
#include <QByteArray>

namespace quarnel::ui {

void PrepareWebEngine();

// Whether these Chromium flags make the browser draw in software.
bool DrawsInSoftware(const QByteArray& chromiumFlags);

// The Chromium flags with the program's own added where they are missing.
QByteArray WithProgramFlags(const QByteArray& chromiumFlags);

}  // namespace quarnel::ui
