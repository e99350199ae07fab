#pragma once
// The frame of the pages orbreport writes: one self-contained HTML file each, its style inline,
// no script, and a content policy that lets the page fetch and run nothing.

#include <string>

// The page up to and including "<body>"; Title is HTML already escaped.
std::string HtmlPageStart(const std::string& title);
// The page from "</body>" on.
std::string HtmlPageEnd();
