/*
 * Holds minimum and maximum limits for a width and a height and fits sizes to them. Each setter
 * stores its limit, settles a conflict with the opposite one and then calls OnChange if it is set.
 * Negative limits are stored as 0, and a maximum of 0 means no maximum.
 */
#include "SizeConstraints.h"

#include <algorithm>

#include "PropHelpers.h"

// A minimum above the maximum raises the maximum, a maximum below the minimum lowers the
// minimum, so that the last limit set always holds.

void TSizeConstraints::ScaleBy(const TScreenScale& scale) {
    // The fields are written directly, so OnChange is not raised; a limit of 0 stays 0.
    minWidth_ = scale.Length(minWidth_);
    minHeight_ = scale.Length(minHeight_);
    maxWidth_ = scale.Length(maxWidth_);
    maxHeight_ = scale.Length(maxHeight_);
}

void TSizeConstraints::SetMinWidth(int32_t value) {
    minWidth_ = std::max(value, 0);
    // With a maximum of 200, a new minimum of 300 makes both 300; a maximum of 0 is left alone.
    if (maxWidth_ > 0 && minWidth_ > maxWidth_) maxWidth_ = minWidth_;
    Changed();
}

void TSizeConstraints::SetMinHeight(int32_t value) {
    minHeight_ = std::max(value, 0);
    if (maxHeight_ > 0 && minHeight_ > maxHeight_) maxHeight_ = minHeight_;
    Changed();
}

void TSizeConstraints::SetMaxWidth(int32_t value) {
    maxWidth_ = std::max(value, 0);
    // Removing the maximum with 0 must not pull the minimum down to 0.
    if (maxWidth_ > 0 && minWidth_ > maxWidth_) minWidth_ = maxWidth_;
    Changed();
}

void TSizeConstraints::SetMaxHeight(int32_t value) {
    maxHeight_ = std::max(value, 0);
    if (maxHeight_ > 0 && minHeight_ > maxHeight_) minHeight_ = maxHeight_;
    Changed();
}

void TSizeConstraints::Changed() {
    if (OnChange) OnChange();
}

int32_t TSizeConstraints::ConstrainWidth(int32_t width) const {
    if (maxWidth_ > 0) width = std::min(width, maxWidth_);
    // With limits of 100 and 300, a width of 350 becomes 300 and one of 50 becomes 100.
    return std::max(width, minWidth_);
}

int32_t TSizeConstraints::ConstrainHeight(int32_t height) const {
    if (maxHeight_ > 0) height = std::min(height, maxHeight_);
    return std::max(height, minHeight_);
}

ORB_DEFINE_CLASS(TSizeConstraints, &TPersistentClassInfo()) {
    // IntegerProperty sets no default itself, so each entry is followed by its own.
    IntegerProperty(c, "MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight);
    c.Default(0);
    IntegerProperty(c, "MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth);
    c.Default(0);
    IntegerProperty(c, "MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight);
    c.Default(0);
    IntegerProperty(c, "MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth);
    c.Default(0);
}
