// Floating-point properties under a process locale whose decimal separator is a comma, as a Qt
// application sets the user's locale when it starts.

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

#include "LocaleFixture.h"
#include "TagClassBuilder.h"
#include "TagPersist.h"

namespace {

class TMeasure : public TTagPersistent {
    ORB_CLASS_INFO();

public:
    double Ratio = 0;
};
ORB_DEFINE_CLASS(TMeasure, &TTagPersistent::StaticClassInfo()) {
    c.Float("Ratio", &TMeasure::Ratio);
}

// Makes the German locale, whose decimal separator is ",", the process locale for the scope.
class TCommaLocale {
public:
    TCommaLocale() {
        // Static, so the locale is compiled once and shared by later scopes.
        static const TCompiledLocales compiled{"de_DE.UTF-8"};
        // Leaving here keeps oldLocale_ empty, which tells the destructor that nothing was
        // changed.
        if (!compiled.Has("de_DE.UTF-8")) return;
        if (const char* path = std::getenv("LOCPATH")) oldPath_ = path;
        // Copied into a string at once, because a later setlocale call may overwrite the buffer it
        // returns.
        oldLocale_ = std::setlocale(LC_ALL, nullptr);
        ::setenv("LOCPATH", compiled.Folder().c_str(), 1);
        // LOCPATH has to be set before this call, since the C library looks there for the locale.
        // The separator is checked too, as a locale that loads without a comma would prove
        // nothing.
        active_ = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr &&
                  std::string(std::localeconv()->decimal_point) == ",";
    }
    ~TCommaLocale() {
        if (oldLocale_.empty()) return;
        std::setlocale(LC_ALL, oldLocale_.c_str());
        // An unset LOCPATH differs from an empty one, so the optional records which it was and the
        // variable is removed if it did not exist before.
        if (oldPath_) ::setenv("LOCPATH", oldPath_->c_str(), 1);
        else ::unsetenv("LOCPATH");
    }
    TCommaLocale(const TCommaLocale&) = delete;
    TCommaLocale& operator=(const TCommaLocale&) = delete;

    bool Active() const { return active_; }

private:
    std::string oldLocale_;
    std::optional<std::string> oldPath_;
    bool active_ = false;
};

const TPropInfo& RatioProperty(TMeasure& measure) {
    const TPropInfoList& props = GetPropList(measure);
    return props[props.IndexOfName("Ratio")];
}

TEST(TagFloatLocale, TextUsesAPointWhateverTheProcessLocale) {
    TCommaLocale comma;
    if (!comma.Active()) GTEST_SKIP() << "no locale with a decimal comma can be made here";
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1.5, "1.5"},
        {-1234567.5, "-1234567.5"},
        {1.0 / 3, "0.333333333333333"},
        {1e20, "1E+20"},
        {1.25e-7, "1.25E-7"},
        {0, "0"},
    };
    for (const auto& c : cases) {
        TMeasure measure;
        measure.Ratio = c.value;
        std::string text;
        PropertyToText(measure, RatioProperty(measure), text);
        EXPECT_EQ(text, c.text);
        // The texts are compared, not the numbers: 0.333333333333333 reads back as a slightly
        // different double than 1.0 / 3, but must be written the same again.
        TMeasure back;
        TextToProperty(back, RatioProperty(back), c.text);
        std::string again;
        PropertyToText(back, RatioProperty(back), again);
        EXPECT_EQ(again, c.text);
    }
    TMeasure measure;
    // The comma is refused even while it is the separator of the process locale.
    EXPECT_THROW(TextToProperty(measure, RatioProperty(measure), "1,5"), EConvertError);
}

TEST(TagFloatLocale, DocumentsReadBackUnderTheCommaLocale) {
    TCommaLocale comma;
    if (!comma.Active()) GTEST_SKIP() << "no locale with a decimal comma can be made here";
    TTagPersistContext context;
    context.GetEngine().WriteHeader = false;
    TMeasure measure;
    measure.Ratio = 2.75;
    const std::string document = context.SaveToString(&measure);
    // The empty Name element comes from the base class, as TMeasure registers Ratio alone.
    EXPECT_EQ(document, "<Measure><Name></Name><Ratio>2.75</Ratio></Measure>\r\n");
    TMeasure back;
    context.LoadFromString(document, &back);
    EXPECT_EQ(back.Ratio, 2.75);
}

}  // namespace
