#pragma once
// Classes that read through the general path, one character at a time: the library's own engine,
// lexer and in-memory stream take larger steps where the result is the same, and only for their
// exact classes. A document loaded with these gives what the general path gives, so the two can
// be checked against each other.

#include <memory>

#include "TagLib.h"

// An input-mode in-memory stream that is read one character at a time.
class TTagCharByCharStream : public TTagStrStream {
public:
    TTagCharByCharStream() : TTagStrStream(0) {}
};

// A lexer that reads every token through the scanners.
class TTagGeneralLexer : public TTagLexer {};

// An engine with a general-path lexer that reads every element token by token.
class TTagGeneralEngine : public TTagEngine {
public:
    using TTagEngine::TTagEngine;
    std::unique_ptr<TTagLexer> CreateLexer() override {
        auto lexer = std::make_unique<TTagGeneralLexer>();
        lexer->OnError = [this](TTagLexer& sender) { LexerError(sender); };
        return lexer;
    }
};
