#pragma once
// What a back end reports to a control, recorded for the back ends' own tests.

#include <cstdint>
#include <functional>
#include <vector>

#include "NativeWidget.h"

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
