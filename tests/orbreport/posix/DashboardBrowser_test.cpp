// The dashboard opened in a real browser: headless Chromium takes a screenshot, and the picture
// must show a rendered page with the charts' bars.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "AnsiCodePage.h"
#include "ReportFolder.h"

namespace {

// The browser program on the search path; empty when there is none.
std::string FindChromium() {
    // An unset PATH gives a null pointer, which must not reach the string stream; an empty text
    // leaves the loop without a turn and the result empty.
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');)
        for (const char* name : {"chromium", "chromium-browser"}) {
            const std::filesystem::path candidate = std::filesystem::path(dir) / name;
            std::error_code ec;
            // The error_code form keeps an unreadable or missing folder from throwing, so the
            // search goes on with the next one. Empty elements of PATH are passed over.
            if (!dir.empty() && std::filesystem::is_regular_file(candidate, ec)) return candidate;
        }
    return {};
}

struct Image {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgb;  // three bytes a pixel, rows top to bottom
};

// The caller makes sure that four bytes follow the position. The cast to an unsigned byte keeps
// values from 0x80 up from extending their sign over the higher bytes: 00 00 04 B0 gives 1200.
uint32_t BigEndian(const std::string& bytes, std::size_t at) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// Picks the neighbour nearest to a + b - c, with ties going to a, then b. For a = 10, b = 20, c =
// 15 the estimate is 15, the distances are 5, 5 and 0, and the result is c. The order of the ties
// is part of the PNG format; another order would spoil the rest of the picture.
int Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Decodes an 8-bit RGB or RGBA PNG without interlacing, the form Chromium writes; false with a
// test failure for anything else.
bool DecodePng(const std::string& png, Image& image) {
    if (png.size() < 8 || png.compare(0, 8, "\x89PNG\r\n\x1A\n") != 0) {
        ADD_FAILURE() << "not a PNG file";
        return false;
    }
    int channels = 0;
    std::string compressed;
    // A chunk is a four-byte length, a four-byte type, the data and a four-byte checksum, so 12
    // bytes beside its data. The loop condition guarantees that length and type can be read.
    // Checksums are not compared.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = BigEndian(png, at);
        const std::string type = png.substr(at + 4, 4);
        // A chunk that runs past the end stops the scan. What was gathered so far must still
        // inflate to the full size below.
        if (at + 12 + length > png.size()) break;
        if (type == "IHDR") {
            image.width = BigEndian(png, at + 8);
            image.height = BigEndian(png, at + 12);
            const int depth = static_cast<uint8_t>(png[at + 16]);
            const int colour = static_cast<uint8_t>(png[at + 17]);
            const int interlace = static_cast<uint8_t>(png[at + 20]);
            // Colour type 2 is RGB and 6 is RGBA; zero marks the forms that are refused.
            channels = colour == 2 ? 3 : colour == 6 ? 4 : 0;
            if (depth != 8 || channels == 0 || interlace != 0) {
                ADD_FAILURE() << "PNG form not handled: depth " << depth << ", colour " << colour;
                return false;
            }
        } else if (type == "IDAT") {
            // The IDAT chunks are pieces of one zlib stream and may be cut anywhere, so they are
            // joined before inflating.
            compressed += png.substr(at + 8, length);
        }
        at += 12 + length;
    }
    const std::size_t stride = static_cast<std::size_t>(image.width) * channels;
    // Each row has one filter byte before its pixels. At 1200 by 900 in RGBA the stride is 4800
    // and the buffer 4801 * 900 = 4320900 bytes.
    std::vector<uint8_t> raw((stride + 1) * image.height);
    uLongf rawSize = raw.size();
    // No channels at this point means that no IHDR chunk was met. The size must match exactly,
    // because the loops below index the buffer by the header's width and height.
    if (channels == 0 ||
        uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(compressed.data()),
                   compressed.size()) != Z_OK ||
        rawSize != raw.size()) {
        ADD_FAILURE() << "PNG data does not inflate to " << raw.size() << " bytes";
        return false;
    }
    // The filters take the row above the first one as zeros.
    std::vector<uint8_t> previous(stride, 0), row(stride);
    image.rgb.clear();
    image.rgb.reserve(static_cast<std::size_t>(image.width) * image.height * 3);
    for (uint32_t y = 0; y < image.height; ++y) {
        const uint8_t* line = &raw[y * (stride + 1)];
        const int filter = line[0];
        for (std::size_t x = 0; x < stride; ++x) {
            // The neighbours are bytes of the same channel: a one pixel to the left, b above, c
            // above left. Left of the first pixel they count as zero.
            const int a = x >= static_cast<std::size_t>(channels) ? row[x - channels] : 0;
            const int b = previous[x];
            const int c = x >= static_cast<std::size_t>(channels) ? previous[x - channels] : 0;
            // The sum for filter 3 is an int, so it does not wrap: 200 and 100 average to 150.
            const int predictor = filter == 1   ? a
                                  : filter == 2 ? b
                                  : filter == 3 ? (a + b) / 2
                                  : filter == 4 ? Paeth(a, b, c)
                                                : 0;
            // The addition is meant modulo 256: 250 with a predictor of 10 gives 4.
            row[x] = static_cast<uint8_t>(line[1 + x] + predictor);
        }
        // Copies three bytes of each pixel and so drops the alpha of RGBA.
        for (std::size_t x = 0; x < stride; x += channels)
            image.rgb.insert(image.rgb.end(), &row[x], &row[x] + 3);
        // The finished row becomes the one above. The old buffer can be reused uncleared, as each
        // byte is written before the next pixel reads it.
        previous.swap(row);
    }
    return true;
}

// Makes one shell word of the text, which must not hold a single quote itself.
std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

TEST(DashboardInBrowser, ScreenshotShowsTheRenderedChartsBars) {
    const std::string chromium = FindChromium();
    if (chromium.empty()) GTEST_SKIP() << "chromium is not installed";

    TAnsiCodePageOverride codePage(1252);
    TempFolder folder;
    folder.Write("in/1.xml", SystemMadeReport("AAAA1", "R1.2 build 34", "Windows 10"));
    folder.Write("in/2.xml", SystemMadeReport("BBBB2", "R1.2 build 34", "Windows 10"));
    folder.Write("in/3.xml", SystemMadeReport("CCCC3", "R1.3 build 2", "Windows 11"));
    folder.Write("in/4.xml", "<FeedbackReport><RID>1</RID");
    const std::string dashboard = folder / "index.html";
    // The report cut off in its end tag accounts for exit 1; the dashboard is written from the
    // other three all the same.
    ASSERT_EQ(RunCommand({"dashboard", folder / "in", "-o", dashboard}).code, 1);

    std::filesystem::create_directories(folder.Path() / "profile");
    const std::string screenshot = folder / "shot.png";
    // The time limit turns a browser that hangs into a failed status. The fresh profile keeps the
    // user's own out of the run, and the window size is the picture size checked below.
    const std::string command =
        "timeout 120 " + Quoted(chromium) +
        " --headless --no-sandbox --disable-gpu --disable-quic --no-first-run"
        " --disable-background-networking --disable-component-update --disable-sync"
        " --user-data-dir=" +
        Quoted(folder / "profile") + " --screenshot=" + Quoted(screenshot) +
        " --window-size=1200,900 " + Quoted("file://" + dashboard) + " >" +
        Quoted(folder / "chromium.log") + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_EQ(status, 0) << command << "\n" << ReadWholeFile(folder / "chromium.log");

    Image image;
    ASSERT_TRUE(DecodePng(ReadWholeFile(screenshot), image));
    ASSERT_EQ(image.width, 1200u);
    ASSERT_EQ(image.height, 900u);
    std::size_t inked = 0;
    std::vector<uint32_t> barPixelsInRow(image.height, 0);
    std::size_t machinePixels = 0;
    const auto near = [](const uint8_t* p, int r, int g, int b) {
        // With room for the rasteriser's rounding.
        return std::abs(p[0] - r) <= 8 && std::abs(p[1] - g) <= 8 && std::abs(p[2] - b) <= 8;
    };
    for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x) {
            const uint8_t* p = &image.rgb[(static_cast<std::size_t>(y) * image.width + x) * 3];
            // A pixel counts as inked when one of its channels is clearly below white. The page
            // needs more than 1200 * 900 / 50 = 21600 of them.
            if (p[0] < 235 || p[1] < 235 || p[2] < 235) ++inked;
            // The reports' bars, #2f6db5, and the machines' bars, #e08a1e.
            if (near(p, 0x2f, 0x6d, 0xb5)) ++barPixelsInRow[y];
            if (near(p, 0xe0, 0x8a, 0x1e)) ++machinePixels;
        }
    EXPECT_GT(inked, image.width * image.height / 50) << "the page looks blank";
    // The type chart's bars are 16 pixels high, the largest 260 pixels long; each of the four
    // group charts has a largest reports bar of 260 by 8 pixels.
    std::size_t barRows = 0;
    // The count covers the whole width of a row, so bars side by side add up. The bound of 250
    // leaves 10 of the 260 pixels for blurred ends.
    for (uint32_t count : barPixelsInRow)
        if (count >= 250) ++barRows;
    // Asks for the 16 rows of the type chart and 8 more, since group charts standing side by side
    // share their rows.
    EXPECT_GE(barRows, 16u + 8u) << "the largest bars of the charts are missing";
    std::size_t barPixels = 0;
    for (uint32_t count : barPixelsInRow) barPixels += count;
    // The bars named above cover 4160 + 8320 = 12480 pixels; nine tenths of that, 11232, must be
    // found.
    EXPECT_GE(barPixels, (260u * 16u + 4u * 260u * 8u) * 9u / 10u);
    // One machine sent all three: its bar in each group chart is a third of the largest or more.
    EXPECT_GE(machinePixels, 4u * 80u * 8u) << "the machines' bars are missing";
}

}  // namespace
