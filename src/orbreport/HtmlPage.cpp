/*
 * Supplies the opening and closing text between which a caller puts its own body markup.
 * HtmlPageStart leaves the html and body elements open, and HtmlPageEnd closes those two, so a
 * page needs both, in that order.
 */
#include "HtmlPage.h"

namespace {

// The policy in HtmlPageStart admits inline style only, so these rules must stay in the page's
// style element: a linked sheet would not load.
const char* const kStyle =
    "body{font:14px/1.45 sans-serif;margin:24px;color:#1d2329;background:#fff}"
    "h1{font-size:22px;margin:0 0 12px}h2{font-size:17px;margin:24px 0 8px}"
    "table{border-collapse:collapse;margin:4px 0}"
    "th,td{border:1px solid #c9d1d9;padding:3px 8px;text-align:left;vertical-align:top}"
    "th{background:#eef2f6}td{white-space:pre-wrap;overflow-wrap:anywhere}"
    "pre{white-space:pre-wrap;overflow-wrap:anywhere;border:1px solid #c9d1d9;"
    "background:#f7f9fb;padding:8px;margin:4px 0}"
    ".facts th{width:110px}.items td:first-child{width:180px}"
    ".empty{color:#69737d;font-style:italic}.error{color:#a3001b}"
    ".charts{display:flex;flex-wrap:wrap;gap:16px 32px}.chart h2{margin-top:8px}"
    ".reports td{white-space:nowrap}.reports td.copies{white-space:normal;min-width:18em}"
    ".mark{background:#fff1b8}.note{color:#7a5200;font-size:12px}"
    ".legend{font-size:12px;color:#4a535c;margin:0 0 4px}";

}  // namespace

// Title goes in as it stands, so a raw "<" would become markup.
std::string HtmlPageStart(const std::string& title) {
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
           "style-src 'unsafe-inline'\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<title>" +
           title + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n";
}

std::string HtmlPageEnd() {
    return "</body>\n</html>\n";
}
