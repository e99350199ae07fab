/*
 * Serves what the core asks of the desktop as a whole: widgets, text sizes, screen geometry,
 * dialogs, clipboard, cursor and the event loop. The constructor makes the QApplication, unless
 * one exists, and hooks the key filter and the accessibility factory into it; the other methods
 * rely on that application. Text and check box sizes are measured once and then answered from two
 * caches. Short-lived jobs, such as dropping input or quitting after the first frame, are done by
 * event filters on the application.
 */
#include "QtNativeApplication.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QWindow>
#include <climits>
#include <utility>

#include "Application.h"
#include "Graphics.h"
#include "QtAccessible.h"
#include "QtApplication.h"
#include "QtFonts.h"
#include "QtGraphics.h"
#include "QtMessageBox.h"
#include "QtNativeWidget.h"
#include "QtSaveDialog.h"
#include "QtText.h"
#include "ScreenScale.h"

namespace {

// Ends the program once its first window is exposed. The expose event draws the window's first
// frame before the queued Terminate runs, so the program ends with the window on screen.
class TQuitWhenExposed : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // As a filter on the application this sees the events of every object; done_ keeps later
        // exposures from queuing a second end.
        if (!done_ && event->type() == QEvent::Expose) {
            auto* window = qobject_cast<QWindow*>(watched);
            // Expose goes to the QWindow, not to its widget, and is also sent when a window stops
            // being visible, so isExposed() must confirm it.
            if (window && window->isExposed()) {
                done_ = true;
                QTimer::singleShot(0, [] {
                    if (TApplication* application = Application()) application->Terminate();
                    else QCoreApplication::quit();
                });
            }
        }
        return false;
    }

private:
    bool done_ = false;
};

TRect FromQRect(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

// Keeps Size under Key; a cache grown past a few hundred texts (captions that keep changing) is
// started afresh.
template <class Key>
TSize Remember(std::map<Key, TSize>& known, Key key, TSize size) {
    constexpr size_t kMostKept = 512;
    // The map is emptied before the insert, so the 513th text leaves just itself. Callers look the
    // key up first, so emplace never meets an existing one.
    if (known.size() >= kMostKept) known.clear();
    known.emplace(std::move(key), size);
    return size;
}

}  // namespace

// argc and argv must stay valid as long as the QApplication lives, since Qt keeps referring to
// them.
QtNativeApplication::QtNativeApplication(int& argc, char** argv) {
    if (!QApplication::instance()) {
        // Read when the application starts; the programs this one starts keep the user's setting.
        const bool own = !qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING");
        // With Qt's own scaling off, its coordinates are device pixels, and FrameMetrics does its
        // scaling from the screen's DPI. A value the user has set is left alone.
        if (own) qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        ownApplication_ = std::make_unique<TQtApplication>(argc, argv);
        if (own) qunsetenv("QT_ENABLE_HIGHDPI_SCALING");
    }
    qApp->installEventFilter(&keyFilter_);
    InstallAccessibleFactory();
}

QtNativeApplication::~QtNativeApplication() {
    // An application this object does not own may already be gone, hence the test.
    if (qApp) qApp->removeEventFilter(&keyFilter_);
    quitWhenShown_.reset();
}

std::unique_ptr<INativeWidget> QtNativeApplication::Create(TNativeKind kind,
                                                           INativeEvents& events) {
    return std::make_unique<QtNativeWidget>(kind, events);
}

TSize QtNativeApplication::MeasureText(const TFontLook& font, const std::string& text,
                                       int32_t wrapWidth) {
    // Zero and negative widths both mean no wrapping; made equal before the key is built, they
    // share one cache entry.
    if (wrapWidth < 0) wrapWidth = 0;
    TMeasureKey key{font.Name, font.PixelHeight, font.Style, text, wrapWidth};
    if (auto known = textSizes_.find(key); known != textSizes_.end()) return known->second;
    const QFontMetrics metrics(QtFontOf(font));
    const QString shown = ToQStringLines(text);
    QSize size;
    // The wrapping rectangle is in effect without a bottom; half of INT_MAX leaves Qt room to add
    // to it without overflow. Without a width, only the text's own line breaks start new lines.
    if (wrapWidth > 0)
        size = metrics
                   .boundingRect(QRect(0, 0, wrapWidth, INT_MAX / 2),
                                 Qt::TextWordWrap | Qt::TextExpandTabs, shown)
                   .size();
    else
        size = metrics.size(Qt::TextExpandTabs, shown);
    return Remember(textSizes_, std::move(key), {size.width(), size.height()});
}

// The style's size of a check box around the text; radio buttons measure alike in the styles
// in use.
TSize QtNativeApplication::MeasureCheck(const TFontLook& font, const std::string& text) {
    // The key equals that of the same text measured unwrapped, so check box sizes need a map of
    // their own.
    TMeasureKey key{font.Name, font.PixelHeight, font.Style, text, 0};
    if (auto known = checkSizes_.find(key); known != checkSizes_.end()) return known->second;
    QStyleOptionButton option;
    option.fontMetrics = QFontMetrics(QtFontOf(font));
    option.text = ToQString(text);
    QStyle* style = QApplication::style();
    // The bare text is measured first, with the '&' of a mnemonic not counted, because
    // sizeFromContents only adds the indicator and spacing to the size it is given.
    const QSize textSize =
        style->itemTextRect(option.fontMetrics, QRect(), Qt::TextShowMnemonic, false, option.text)
            .size();
    const QSize size = style->sizeFromContents(QStyle::CT_CheckBox, &option, textSize, nullptr);
    return Remember(checkSizes_, std::move(key), {size.width(), size.height()});
}

TFrameMetrics QtNativeApplication::FrameMetrics(bool sizable, bool toolWindow, bool frameless) {
    if (frameless) return {};
    // Fixed widths at 96 DPI in the order left, top, right, bottom, not those of the desktop's
    // real frames. A sizable frame is one pixel thicker on each side, and a tool window's top is
    // four pixels lower: 19 instead of 23.
    const TFrameMetrics frame =
        toolWindow ? (sizable ? TFrameMetrics{4, 19, 4, 4} : TFrameMetrics{3, 18, 3, 3})
                   : (sizable ? TFrameMetrics{4, 23, 4, 4} : TFrameMetrics{3, 22, 3, 3});
    const TScreenScale scale{ScreenPixelsPerInch(), 96};
    return {scale.Length(frame.Left), scale.Length(frame.Top), scale.Length(frame.Right),
            scale.Length(frame.Bottom)};
}

TRect QtNativeApplication::ScreenRect() {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? FromQRect(screen->geometry()) : TRect{};
}

TRect QtNativeApplication::WorkArea() {
    QScreen* screen = QGuiApplication::primaryScreen();
    // The available geometry leaves out the space that panels and docks reserve; without a screen
    // the rectangle is empty.
    return screen ? FromQRect(screen->availableGeometry()) : TRect{};
}

int32_t QtNativeApplication::ScreenPixelsPerInch() {
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen, 96 equals the base of FrameMetrics, so its sizes are not enlarged.
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

TRect QtNativeApplication::DesktopRect() {
    QScreen* screen = QGuiApplication::primaryScreen();
    // This spans all screens of the virtual desktop, so its origin can be negative when one lies
    // left of or above the primary screen.
    return screen ? FromQRect(screen->virtualGeometry()) : TRect{};
}

TColor QtNativeApplication::SystemColor(int32_t index) {
    const QColor color = ColorToQColor(kSystemColor | (index & 0xFFFF));
    // Packs the bytes as ColorToQColor unpacks them, red lowest; an index the table lacks comes
    // back as black, 0.
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

int QtNativeApplication::MessageBox(const std::string& text, const std::string& caption,
                                    unsigned flags) {
    // The temporary box lives until the whole expression ends, so it outlasts its modal run.
    return RunMessageBox(*BuildMessageBox(text, caption, flags));
}

std::optional<std::string> QtNativeApplication::SaveDialog(const TSaveDialogRequest& request) {
    return RunSaveDialog(*BuildSaveDialog(request));
}

void QtNativeApplication::SetClipboardText(const std::string& text) {
    QGuiApplication::clipboard()->setText(ToQString(text));
}

std::string QtNativeApplication::ClipboardText() {
    return FromQString(QGuiApplication::clipboard()->text());
}

// Only the hourglass replaces the cursors of the windows; any other value restores them.
void QtNativeApplication::SetScreenCursor(int32_t cursor) {
    if (cursor != crHourGlass) cursor = crDefault;
    // Qt stacks override cursors, and each one set needs its own restore. Ignoring a repeated
    // value keeps the stack at most one deep here, so a single restore brings the windows' cursors
    // back.
    if (cursor == screenCursor_) return;
    if (screenCursor_ != crDefault) QGuiApplication::restoreOverrideCursor();
    screenCursor_ = cursor;
    if (cursor == crHourGlass) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void QtNativeApplication::Run() { QApplication::exec(); }

void QtNativeApplication::Quit() { QCoreApplication::quit(); }

void QtNativeApplication::ProcessEvents() { QCoreApplication::processEvents(); }

namespace {

// Eats the user's keys, clicks and wheel turns while it is installed.
class TInputDropper : public QObject {
protected:
    // The filter installed last runs first, so this one stops keys before keyFilter_ can offer
    // them to the core. Paints, timers and other events go on as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel: return true;
            default: return QObject::eventFilter(watched, event);
        }
    }
};

}  // namespace

void QtNativeApplication::DiscardPendingInput() {
    TInputDropper dropper;
    QCoreApplication::instance()->installEventFilter(&dropper);
    // One pass over the waiting events with the dropper in place; input that arrives after the
    // call is handled normally.
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(&dropper);
}

void QtNativeApplication::QuitWhenFirstShown() {
    // A second call changes nothing. The filter has to be in place before the first window shows,
    // or that window's first exposure goes unnoticed.
    if (quitWhenShown_) return;
    quitWhenShown_ = std::make_unique<TQuitWhenExposed>();
    qApp->installEventFilter(quitWhenShown_.get());
}

std::unique_ptr<INativeApplication> MakeNativeApplication(int& argc, char** argv) {
    return std::make_unique<QtNativeApplication>(argc, argv);
}
