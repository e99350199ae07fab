#pragma once
// The size limits of a control or form: a sub-object of its definition
// ("Constraints.MinWidth = 530"); 0 sets no limit.

#include <cstdint>
#include <functional>

#include "ScreenScale.h"
#include "TagClassBuilder.h"

class TSizeConstraints : public TPersistent {
    ORB_CLASS_INFO();

public:
    int32_t MinWidth() const { return minWidth_; }
    void SetMinWidth(int32_t value);
    int32_t MinHeight() const { return minHeight_; }
    void SetMinHeight(int32_t value);
    int32_t MaxWidth() const { return maxWidth_; }
    void SetMaxWidth(int32_t value);
    int32_t MaxHeight() const { return maxHeight_; }
    void SetMaxHeight(int32_t value);

    // Width and Height brought inside the limits.
    int32_t ConstrainWidth(int32_t width) const;
    int32_t ConstrainHeight(int32_t height) const;

    // Every limit at Scale; raises no OnChange (the control applies them with its bounds).
    void ScaleBy(const TScreenScale& scale);

    // Raised after any limit changed.
    std::function<void()> OnChange;

private:
    void Changed();
    int32_t minWidth_ = 0;
    int32_t minHeight_ = 0;
    int32_t maxWidth_ = 0;
    int32_t maxHeight_ = 0;
};
