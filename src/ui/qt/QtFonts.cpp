#include "QtFonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <map>
#include <utility>

#include "QtText.h"

namespace {

// The average width of the letters a-z A-Z of the classic dialog font at a character height of
// 11 pixels; other heights scale it.
constexpr double kDesignedAverageWidth = 5.6;
constexpr int kDesignedHeight = 11;

bool IsClassicDialogFont(const QString& family) {
    for (const char* classic : {"MS Sans Serif", "Microsoft Sans Serif", "MS Shell Dlg", "Tahoma"})
        if (family.compare(QLatin1String(classic), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The first metric-alike free font the desktop has, installed under its name or known to the
// desktop's font configuration under another; none when it has none of them. Looked up once:
// asking the font database costs more than all the rest of a window's start. A family installed
// under its name is found in the database's list, without asking the configuration for aliases.
const QString& SubstituteFamily() {
    static const QString found = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* name : {"Liberation Sans", "Arial", "Nimbus Sans"}) {
            const QString family{QLatin1String(name)};
            if (installed.contains(family, Qt::CaseInsensitive) || QFontDatabase::hasFamily(family))
                return family;
        }
        return QString();
    }();
    return found;
}

double AverageLetterWidth(const QString& family, int pixelSize) {
    static const QString letters =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QFont font(family);
    font.setPixelSize(pixelSize);
    return QFontMetricsF(font).horizontalAdvance(letters) / letters.size();
}

// The horizontal stretch in percent at which Family's letters at Height are on average no
// wider than the designed font's; 100 when they are not wider anyway.
int FittingStretch(const QString& family, int height) {
    static std::map<std::pair<QString, int>, int> known;
    const auto key = std::make_pair(family, height);
    if (auto found = known.find(key); found != known.end()) return found->second;
    const double designed = kDesignedAverageWidth * height / kDesignedHeight;
    const double average = AverageLetterWidth(family, height);
    const int stretch =
        average > designed ? std::max(50, static_cast<int>(100 * designed / average)) : 100;
    known.emplace(key, stretch);
    return stretch;
}

}  // namespace

QFont QtFontOf(const TFontLook& look) {
    QString family = ToQString(look.Name);
    const int height = look.PixelHeight > 0 ? look.PixelHeight : kDesignedHeight;
    int stretch = 100;
    if (IsClassicDialogFont(family)) {
        if (const QString& substitute = SubstituteFamily(); !substitute.isEmpty()) {
            family = substitute;
            stretch = FittingStretch(family, height);
        }
    }
    QFont font(family);
    font.setPixelSize(height);
    if (stretch != 100) font.setStretch(stretch);
    font.setBold(look.Style & 1u);
    font.setItalic(look.Style & 2u);
    font.setUnderline(look.Style & 4u);
    font.setStrikeOut(look.Style & 8u);
    return font;
}

// QGuiApplication's own setFont: QApplication's would also tell every widget of the change and
// drop the fonts the desktop gives classes of widgets.
TQtApplicationFontScope::TQtApplicationFontScope(const QFont& font)
    : previous_(QGuiApplication::font()) {
    QGuiApplication::setFont(font);
}

TQtApplicationFontScope::~TQtApplicationFontScope() { QGuiApplication::setFont(previous_); }
