#pragma once
// What Qt WebEngine needs before the application object exists: a shared
// OpenGL context for the browser controls, and the "app:" URL scheme of
// HtmlControl's commands. Call first thing in main.

namespace quarnel::ui {

void PrepareWebEngine();

}  // namespace quarnel::ui
