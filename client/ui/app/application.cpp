#include "ui/app/application.h"

#include <QApplication>
#include <QMessageBox>
#include <QSettings>

#include "core/api/client_core.h"
#include "ui/app/core_jobs.h"
#include "ui/app/core_login_link.h"
#include "ui/app/demo_tour.h"
#include "ui/app/freed_memory_return.h"
#include "ui/app/login_dialog.h"
#include "ui/app/main_window.h"
#include "ui/app/startup_files.h"
#include "ui/model/core.h"
#include "ui/resources/login_pictures.h"
#include "ui/views/user_list/password_changed_prompt.h"
#include "ui/widgets/browser_profile.h"

namespace quarnel::ui {

namespace {

// Where the framework's per-user state and the "ApplicationLook" value live.
const QString kRegistryKey = QStringLiteral("应用程序向导生成的本地应用程序");

}  // namespace

int Application::Run() {
  QApplication::setWindowIcon(DrawWindowIcon());
  std::unique_ptr<DemoTour> tour = DemoTour::FromEnvironment();

  StartupFiles files = PrepareStartupFiles(where_, QApplication::applicationDirPath());
  // The program goes on without saving there; the tour only reports it.
  if (!files.unwritable.isEmpty() && !tour)
    QMessageBox::warning(nullptr, QStringLiteral("Sandrel客户端"), UnwritableMessage(files.unwritable));

  quarnel::ClientCore client(std::move(files.options));
  {
    CoreLoginLink link(client, files.settingsPath);
    LoginDialog login(link, nullptr, tour ? tour->LoginFailureReporter() : LoginDialog::FailureReporter());
    if (tour) tour->StartLogin(login);
    // Cancel: nothing is written (only Shutdown writes the settings).
    if (login.exec() != QDialog::Accepted) return tour ? tour->ExitCode() : 0;
  }

  Core core(client);
  FreedMemoryReturn freedMemory(core);
  // Shown on this thread; the worker that reports the change never waits for it.
  RegisterPasswordChangedPrompt(client, qApp);
  client.StartThreads();

  // Made before the window's pages and gone after them.
  QObject browserOwner;
  MakeBrowserProfile(BrowserCacheFolder(), &browserOwner);
  QSettings frameSettings(QSettings::NativeFormat, QSettings::UserScope, kRegistryKey, QStringLiteral("Quarnel"));
  CoreJobs jobs(client);
  MainWindow window = BuildMainWindow(core, jobs, frameSettings);
  window.frame->ShowRestored();
  if (tour) tour->StartMainWindow(*window.frame, *window.statusList, *window.strip);

  int exitCode = QApplication::exec();
  // The frame's close already ran Shutdown (threads joined, settings written).
  window.frame.reset();
  if (tour && exitCode == 0) exitCode = tour->ExitCode();
  return exitCode;
}

}  // namespace quarnel::ui
