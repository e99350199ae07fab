/*
 * Builds the library's exception and stores its details text as separate lines.
 */
#include "TagErrors.h"

#include "TagGenUtils.h"

ETagError::ETagError(std::string message, int32_t code, const std::string& details)
    : Exception(std::move(message)), code_(code) {
    taglib::SplitLines(details, details_);
}
