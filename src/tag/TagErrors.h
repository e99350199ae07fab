#pragma once
// The Tag library's exception class and its error codes.

#include <cstdint>
#include <string>
#include <vector>

#include "RtlErrors.h"

class ETagError : public Exception {
public:
    // Details is split into lines at CR LF, CR or LF.
    ETagError(std::string message, int32_t code, const std::string& details = {});

    int32_t Code() const { return code_; }
    const std::vector<std::string>& Details() const { return details_; }
    std::string ClassName() const override { return "ETagError"; }

private:
    int32_t code_;
    std::vector<std::string> details_;
};

// Codes the library raises.
namespace tagerr {
constexpr int32_t kEngine = 1;           // engine wrapper, general lexical error, unknown tag type
constexpr int32_t kLexicalDefault = 10;  // lexical error reported with code 0
constexpr int32_t kUnfinishedPE = 11;
constexpr int32_t kUnfinishedComment = 12;
constexpr int32_t kUnfinishedSystem = 13;
constexpr int32_t kUnfinishedEnd = 14;
constexpr int32_t kUnfinishedStart = 15;
constexpr int32_t kUnfinishedEntity = 16;
constexpr int32_t kNotAssigned = 30;
constexpr int32_t kStartNotFound = 31;
constexpr int32_t kStartMismatch = 32;
constexpr int32_t kEndNotFound = 33;
constexpr int32_t kEndMismatch = 34;
constexpr int32_t kInvalidEntity = 35;
constexpr int32_t kUnknownElement = 100;
constexpr int32_t kUnknownPropertyType = 101;
constexpr int32_t kPropertyFailure = 102;
constexpr int32_t kNoLinkName = 103;
constexpr int32_t kUnknownObjectType = 104;
}  // namespace tagerr
