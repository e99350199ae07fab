/*
 * Builds the reading error, putting the line number before its message.
 */
#include "ComponentErrors.h"

EReadError::EReadError(int line, const std::string& message)
    : Exception("Line " + std::to_string(line) + ": " + message), line_(line) {}
