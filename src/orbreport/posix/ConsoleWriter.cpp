/*
 * Returns an empty writer for any stream, so main keeps std::cerr.
 */
#include "ConsoleText.h"

TConsoleWrite ConsoleWriterOf(std::FILE*) {
    return {};
}
