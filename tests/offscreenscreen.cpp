// Linked into every test program. Qt 5.15's offscreen platform plugin never deletes its screen
// (nor the cursor and data hanging from it). A reference to it that lives to the end keeps
// LeakSanitizer from reporting that leak of the toolkit, so whatever it still reports is ours.
// Only the Qt libraries' allocations are covered: the fast unwinder sees no further into them.
#include <QGuiApplication>
#include <QScreen>

namespace {

QScreen *volatile offscreenScreen = nullptr;

void keepOffscreenScreen()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        offscreenScreen = QGuiApplication::primaryScreen();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(keepOffscreenScreen)
