// The floor for bugnote's start-up: a Qt Widgets program that shows one empty window of the
// wizard's size. With ORB_EXIT_WHEN_SHOWN=1 it ends as soon as the window is first on screen,
// by the same rule as bugnote. Built by bench/bugnote_startup.sh.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Quits once the first window is exposed; the expose event draws the first frame before the
// queued quit runs.
class TQuitWhenExposed : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && event->type() == QEvent::Expose) {
            auto* window = qobject_cast<QWindow*>(watched);
            if (window && window->isExposed()) {
                done_ = true;
                QTimer::singleShot(0, [] { QCoreApplication::quit(); });
            }
        }
        return false;
    }

private:
    bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TQuitWhenExposed quitWhenShown;
    if (qEnvironmentVariable("ORB_EXIT_WHEN_SHOWN") == QLatin1String("1"))
        app.installEventFilter(&quitWhenShown);
    QWidget window;
    window.setWindowTitle("Empty window");
    window.resize(661, 428);
    window.show();
    return app.exec();
}
