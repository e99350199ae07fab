#pragma once
// What the Qt back end reports to a control, recorded for the back end's tests, and the native
// objects made through the process's back end with their widgets.

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "NativeApplication.h"
#include "QtNativeWidget.h"
#include "TestApp.h"

struct TRecordingEvents : INativeEvents {
    int Clicks = 0;
    int TextChanges = 0;
    std::vector<int32_t> Chosen;
    std::vector<TRect> Moves;
    int CloseQueries = 0;
    bool AllowClose = true;
    std::vector<TKeyPress> Keys;
    // Which offered keys are consumed; none without it.
    std::function<bool(const TKeyPress&)> Consume;
    int Destroyed = 0;
    // What a pane paints.
    std::function<void(INativePainter&)> Painting;

    void NativeClicked() override { ++Clicks; }
    void NativeTextChanged() override { ++TextChanges; }
    void NativeItemChosen(int32_t index) override { Chosen.push_back(index); }
    void NativeWindowMoved(const TRect& client) override { Moves.push_back(client); }
    bool NativeCloseQuery() override {
        ++CloseQueries;
        return AllowClose;
    }
    void NativePaint(INativePainter& painter) override {
        if (Painting) Painting(painter);
    }
    bool NativeKey(const TKeyPress& key) override {
        Keys.push_back(key);
        return Consume && Consume(key);
    }
    void NativeDestroyed() override { ++Destroyed; }
};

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
