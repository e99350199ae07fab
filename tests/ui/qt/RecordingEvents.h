#pragma once
// What the Qt back end reports to a control, recorded for the back end's tests, and the native
// objects made through the process's back end with their widgets.

#include <QWidget>
#include <memory>
#include <vector>

#include "NativeApplication.h"
#include "NativeEventsRecorder.h"
#include "QtNativeWidget.h"
#include "TestApp.h"


// The process's back end, the Qt one of the tests.
inline INativeApplication& QtBackEnd() {
    TestApp();
    return NativeApp();
}

// A native object of Kind with its recorder; the recorder outlives the object.
struct TRecordedNative {
    explicit TRecordedNative(TNativeKind kind)
        : Events(std::make_unique<TRecordingEvents>()),
          Native(QtBackEnd().Create(kind, *Events)) {}

    QWidget* Widget() const { return QtWidgetOf(Native.get()); }
    template <class W>
    W* As() const {
        return qobject_cast<W*>(Widget());
    }

    std::unique_ptr<TRecordingEvents> Events;
    std::unique_ptr<INativeWidget> Native;
};
